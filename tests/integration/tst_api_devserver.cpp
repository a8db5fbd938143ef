/*
 * Runs ApiClient against the development service, started anew in each test, and not against fixed
 * replies. discover() turns the service's discovery file into a client that holds the service's
 * address; the tests then send their requests through it and read the answers as envelopes. init()
 * replaces only the store: starting the service is left to each test and has to come before
 * discover().
 */
#include "support/devserver_fixture.h"
#include "support/run_task.h"

#include "net/api_client.h"
#include "net/crypto.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "store/local_store.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kinelo;
using namespace kinelo::net;
using kinelo::test::runTask;

namespace {

const QString kVersion = QStringLiteral("1.2.0");

} // namespace

class ApiDevServerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::LocalStore> m_store;
    QList<QStringList> m_shown;

    store::SettingsStore settings() const { return m_store->settings(); }

    // A client holding the service's address, found through its discovery file.
    std::unique_ptr<ApiClient> discover(const DevServer& service)
    {
        auto client = std::make_unique<ApiClient>(service.discoveryUrl(), settings());
        const auto show = [this](const QString& title, const QString& text) { m_shown << QStringList{title, text}; };
        // An empty value, left by a task that ended with an exception, also differs from true, so
        // both kinds of failure give a null client.
        if (runTask(client->discoverServerAddress(service.key(), show)).value != true)
            return nullptr;
        return client;
    }

private slots:
    void init()
    {
        m_store.reset();
        // The old store is gone by now, so its folder is not deleted under it.
        QDir(m_dir.path() + "/store").removeRecursively();
        QDir().mkpath(m_dir.path() + "/store");
        m_store = std::make_unique<store::LocalStore>(m_dir.path() + "/store", QString());
        QVERIFY(settings().setVersion(kVersion).ok());
        m_shown.clear();
    }

    void discoversTheServiceAndReadsItsStartUpData()
    {
        DevServer service;
        QVERIFY(service.start());
        QVERIFY(service.discoveryUrl().startsWith("http://127.0.0.1:"));
        const auto client = discover(service);
        // value(0) gives an empty list when nothing was shown, so the failure text can be built
        // either way.
        QVERIFY2(client, qPrintable(m_shown.value(0).join(": ")));
        QCOMPARE(settings().baseUrl(), client->baseAddress());

        const QString path = endpoints::basicData(kVersion);
        const auto answer = runTask(client->get(path));
        QCOMPARE(answer.error, QString());
        const Envelope envelope(*answer.value, path);
        QVERIFY(envelope.succeeded());
        const QJsonObject config = envelope.resultObject().value("config").toObject();
        // The start-up data carries the place of the discovery file, encrypted under the same key,
        // and it must lead back to the file this client began with.
        QCOMPARE(decryptServerText(config.value("git_url").toString(), service.key()), service.discoveryUrl());
    }

    void anEncryptedIdArrivesWhole()
    {
        DevServer service;
        QVERIFY(service.start());
        const auto client = discover(service);
        QVERIFY(client);
        const auto startUp = runTask(client->get(endpoints::basicData(kVersion)));
        QVERIFY(startUp.value);
        const qint64 filmId =
            Envelope(*startUp.value, endpoints::kBasicData).resultObject().value("movies")[0]["id"].toInteger();

        // Base64 of random bytes: "+", "/" and "=" turn up in most ids.
        for (int i = 0; i < 8; ++i) {
            // Each round writes a comment of its own, since the deletion below uses it up.
            const auto sent = runTask(client->post(endpoints::kSendComment,
                                                   endpoints::sendCommentBody("", "نظر آزمایشی", filmId)));
            QVERIFY2(sent.value, qPrintable(sent.error));
            const Envelope comment(*sent.value, endpoints::kSendComment);
            QVERIFY2(comment.succeeded(), qPrintable(comment.message()));
            const QString id = QString::number(comment.resultObject().value("id").toInteger());

            // The 16-byte vector and one block make 32 bytes, so 44 Base64 characters with one "="
            // at the end. About a quarter of such ids hold neither "+" nor "/"; that all eight
            // rounds miss them has a chance of about 1 in 40,000.
            const QString path = endpoints::deleteComment(kVersion, encryptServerText(id, service.key()));
            const auto deleted = runTask(client->get(path));
            QVERIFY2(deleted.value, qPrintable(deleted.error));
            const Envelope envelope(*deleted.value, path);
            QVERIFY2(envelope.succeeded(), qPrintable(path + ": " + envelope.message()));
        }
    }

    void anOldVersionIsAskedToUpdate()
    {
        DevServer service;
        QVERIFY(service.start({"--min-version", "9.0.0"}));
        const auto client = discover(service);
        QVERIFY(client);

        const QString path = endpoints::basicData(kVersion);
        const auto answer = runTask(client->get(path));
        // The refusal comes as a normal HTTP answer; it is the envelope that reports the failure
        // and carries the address for the update.
        QVERIFY2(answer.value, qPrintable(answer.error));
        const Envelope envelope(*answer.value, path);
        QVERIFY(!envelope.succeeded());
        QVERIFY(!envelope.message().isEmpty());
        QVERIFY(envelope.forcedUpdateAddress().has_value());
    }
};

QTEST_GUILESS_MAIN(ApiDevServerTest)
#include "tst_api_devserver.moc"
