#include "app/startup.h"
#include "screens/setting/settings_controller.h"
#include "support/canned_http_server.h"
#include "support/devserver_fixture.h"
#include "support/shell_fixture.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;

namespace {
const QString kFailed = QStringLiteral("خطا در ارتباط با سرور | لطفا اینترنت خود را چک کرده و یا بعدا تلاش کنید");
const QString kNotSentYet = QStringLiteral("خطا | این کد هنوز برای ربات تلگرام کینلو ارسال نشده است");
const QString kNotLinked = QStringLiteral("خطا | ابتدا حساب تلگرام خود را متصل کنید");
}

// The Telegram link and the bot's notifications against the development service, whose admin
// call plays the bot receiving the verification code.
class TelegramLinkTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;

    store::SettingsStore settings() { return m_core.store().settings(); }
    SettingsController* page() { return m_core.controller<SettingsController>(); }
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    void botReceivesTheCode(const QString& username)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/bot_code"),
                                 {{"code", settings().vrfCode()}, {"username", username}})
                     .status,
                 200);
    }
    // Opens the settings route on a store that talks to baseUrl: a new store, or the one of the
    // last opening with what the test stored in it.
    void openSettings(const QString& baseUrl, bool keepStore = false)
    {
        m_core.open({m_service.discoveryUrl(), SharedKey(m_service.key()), QStringLiteral("bot")}, baseUrl, keepStore);
        ensureVerificationCode(settings());
        m_core.router().replaceAll(QStringLiteral("/setting"));
    }
    // The switch the service keeps for username, or none.
    QJsonValue notifyingOnService(const QString& username)
    {
        return m_service.adminState().value("notifications").toObject().value(username);
    }

private slots:
    void initTestCase()
    {
        // The page's debug line of a dropped answer, off by default, is what one test counts.
        QLoggingCategory::setFilterRules(QStringLiteral("kinelo.settings.debug=true"));
        QVERIFY(m_service.start());
    }

    void init()
    {
        faults({});
        openSettings(m_service.baseUrl());
    }

    void cleanup() { m_core.close(); }

    // Before the bot has the code the service says so and the dialog stays; once it has, the
    // user name arrives encrypted, is stored decrypted, shows in the row and closes the dialog.
    void aLinkedCodeGivesTheUserName()
    {
        page()->showLinkDialog();
        page()->fetchUserName();
        QTRY_COMPARE(m_core.bars(), QStringList{kNotSentYet});
        QVERIFY(page()->linkDialogOpen());
        QCOMPARE(page()->userName(), QString());
        QVERIFY(!settings().box().contains("username_user"));

        botReceivesTheCode(QStringLiteral("کاربر_کینلو"));
        QSignalSpy shown(page(), &SettingsController::userNameChanged);
        page()->fetchUserName();
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(page()->userName(), QStringLiteral("کاربر_کینلو"));
        QCOMPARE(settings().usernameUser(), QStringLiteral("کاربر_کینلو"));
        QVERIFY(!page()->linkDialogOpen());
        QCOMPARE(m_core.bars(), QStringList{kNotSentYet});

        // The code never changes: asking again gives whatever the bot linked it to since.
        botReceivesTheCode(QStringLiteral("another_name"));
        page()->fetchUserName();
        QTRY_COMPARE(page()->userName(), QStringLiteral("another_name"));
        QCOMPARE(settings().usernameUser(), QStringLiteral("another_name"));
    }

    void aFailedCallKeepsTheUserNameAndTheDialog_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/getUsername"}}}};
        QTest::newRow("not JSON") << QJsonObject{{"not_json", QJsonObject{{"path", "/api/getUsername"}}}};
    }

    void aFailedCallKeepsTheUserNameAndTheDialog()
    {
        QFETCH(QJsonObject, switches);
        kinelo::test::seed(settings().setUsernameUser(QStringLiteral("earlier_name")));
        openSettings(m_service.baseUrl(), true);
        botReceivesTheCode(QStringLiteral("new_name"));
        faults(switches);
        page()->showLinkDialog();
        page()->fetchUserName();
        QTRY_COMPARE(m_core.bars(), QStringList{kFailed});
        QVERIFY(page()->linkDialogOpen());
        QCOMPARE(page()->userName(), QStringLiteral("earlier_name"));
        QCOMPARE(settings().usernameUser(), QStringLiteral("earlier_name"));
    }

    void anAnswerWithoutAUserNameIsNotStored_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not an encrypted text") << QByteArray(R"({"status": "success", "result": "not*base64"})");
        QTest::newRow("a number") << QByteArray(R"({"status": "success", "result": 12})");
        QTest::newRow("no result") << QByteArray(R"({"status": "success"})");
    }

    // An answer that gives no user name fails like no answer at all.
    void anAnswerWithoutAUserNameIsNotStored()
    {
        QFETCH(QByteArray, answer);
        kinelo::test::CannedHttpServer peer;
        peer.setReply({200, "application/json", answer});
        openSettings(peer.address());
        page()->showLinkDialog();
        page()->fetchUserName();
        QTRY_COMPARE(m_core.bars(), QStringList{kFailed});
        QVERIFY(page()->linkDialogOpen());
        QVERIFY(!settings().box().contains("username_user"));
    }

    void notificationsOfALinkedAccount()
    {
        botReceivesTheCode(QStringLiteral("linked_user"));
        page()->fetchUserName();
        QTRY_COMPARE(page()->userName(), QStringLiteral("linked_user"));
        for (const bool on : {true, false}) {
            page()->setNotifications(on);
            QCOMPARE(page()->notifications(), on);
            QTRY_COMPARE(notifyingOnService(QStringLiteral("linked_user")), QJsonValue(on));
            QTRY_COMPARE(settings().activeNotifyTelegram(), on);
        }
        QVERIFY(m_core.bars().isEmpty());
    }

    // Without a linked account the service refuses; its message shows, and the switch and the
    // stored value keep what the service last accepted.
    void aRefusalTurnsTheSwitchBack()
    {
        QSignalSpy moved(page(), &SettingsController::notificationsChanged);
        page()->setNotifications(true);
        QVERIFY(page()->notifications());
        QTRY_COMPARE(m_core.bars(), QStringList{kNotLinked});
        QVERIFY(!page()->notifications());
        QCOMPARE(moved.count(), 2);
        QVERIFY(!settings().activeNotifyTelegram());
    }

    void aFailedCallTurnsTheSwitchBack_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<bool>("serviceDown");
        QTest::newRow("service down") << QJsonObject() << true;
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/setActiveNotify"}}}} << false;
    }

    void aFailedCallTurnsTheSwitchBack()
    {
        QFETCH(QJsonObject, switches);
        QFETCH(bool, serviceDown);
        kinelo::test::seed(settings().setActiveNotifyTelegram(true));
        kinelo::test::seed(settings().setUsernameUser(QStringLiteral("linked_user")));
        // Port 9 (discard) on the loopback interface: nothing listens there.
        openSettings(serviceDown ? QStringLiteral("http://127.0.0.1:9") : m_service.baseUrl(), true);
        faults(switches);
        QVERIFY(page()->notifications());
        QSignalSpy moved(page(), &SettingsController::notificationsChanged);
        page()->setNotifications(false);
        QVERIFY(!page()->notifications());
        QTRY_COMPARE(m_core.bars(), QStringList{kFailed});
        QVERIFY(page()->notifications());
        QCOMPARE(moved.count(), 2);
        QVERIFY(settings().activeNotifyTelegram());
    }

    // The switch moved twice before any answer: the second call decides, whichever answer
    // comes first.
    void theLastMoveOfTheSwitchDecides()
    {
        static int dropped = 0;
        dropped = 0;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& message) {
                if (QLatin1String(context.category) == QLatin1String("kinelo.settings") &&
                    message.contains(QLatin1String("superseded")))
                    ++dropped;
            });
        faults({{"slow_body", QJsonObject{{"path", "/api/setActiveNotify"}, {"ms", 300}}}});
        page()->setNotifications(true);
        page()->setNotifications(false);
        QTRY_VERIFY(dropped == 1 && m_core.bars().size() == 1);
        qInstallMessageHandler(previous);
        QCOMPARE(m_core.bars(), QStringList{kNotLinked});
        QVERIFY(!page()->notifications());
        QVERIFY(!settings().activeNotifyTelegram());
    }
};

QTEST_MAIN(TelegramLinkTest)
#include "tst_telegram_link.moc"
