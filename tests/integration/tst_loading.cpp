/*
 * Runs the app's startup against two canned HTTP servers: one hands out the encrypted address of
 * the service, the other plays the service and returns the startup data. Tests set the replies,
 * mostly through serve(), let run() carry the start to its end, and then look at the route, the
 * message bars and the store. The replies must be in place before run(), which does not return
 * until the start has succeeded or failed. Several tests run two starts in one shell to see what
 * the second leaves of the first.
 */
#include "app/navigation.h"
#include "net/crypto.h"
#include "net/failure_messages.h"
#include "screens/details/film_details_controller.h"
#include "screens/loading/loading_controller.h"
#include "support/canned_http_server.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::CannedHttpServer;

namespace {

// Used on both sides: the replies are encrypted with it and the shell gets it as its shared key.
// If the two differed, no address in the replies would decrypt.
const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";

// Builds a complete film record in which the id and the country vary. The rest follows from them
// or is fixed: id 1 gives the year 2021, and is_irani is true for just the one country name
// compared here. The server address is encrypted, so a test can check that the store ends up with
// the plain one.
QJsonObject filmObject(qint64 id, const QString& country)
{
    return QJsonObject{{"id", id}, {"cat_id", 1}, {"country_creator", country}, {"description", "خلاصه"},
                       {"has_duble", false}, {"has_subtitle", true}, {"image", "p.jpg"}, {"imdb_rate", "7.5"},
                       {"is_anime", false}, {"is_irani", country == QStringLiteral("ایران")}, {"is_serial", false},
                       {"name_en", "Film"}, {"name_fa", "فیلم"}, {"seen", 10}, {"time", 90}, {"trailer", "t.mp4"},
                       {"year_created", 2020 + id}, {"server_address", net::encryptServerText("https://files.example", kKey)}};
}

// The HTTP status is 200 even for an error answer; such an answer is told apart by the "status"
// field in its body.
CannedHttpServer::Reply json(const QJsonObject& object)
{
    return {200, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

} // namespace

class LoadingTest : public QObject
{
    Q_OBJECT

private:
    // Both servers are made anew in init(), so their lists of requests start empty. They are
    // declared before the shell and are therefore destroyed after it when the test object goes.
    std::unique_ptr<CannedHttpServer> m_discovery;
    std::unique_ptr<CannedHttpServer> m_service;
    kinelo::test::ShellFixture m_core;

    LoadingController* loading() { return m_core.controller<LoadingController>(); }

    // The default argument supplies one banner. Passing an undefined value leaves the "ads" key
    // out altogether, which is not the same as passing an empty array.
    QJsonObject startupData(const QJsonValue& ads = QJsonArray{QJsonObject{
                                {"id", 3}, {"image", "b.jpg"}, {"image_large", "bl.jpg"}, {"link", "https://x"}}})
    {
        // Of the three addresses in "config" only git_url is encrypted. The film inside the news
        // entry is a full film record too, with its own encrypted address.
        QJsonObject data{
            {"config", QJsonObject{{"git_url", net::encryptServerText(m_discovery->address() + "/d.txt", kKey)},
                                   {"telegram_url", "tg://resolve?domain=kinelo"},
                                   {"instagram_url", "https://instagram.example/kinelo"}}},
            {"cat", QJsonArray{QJsonObject{{"id", 1}, {"name", "درام"}, {"count_movie", 2}}}},
            {"movies", QJsonArray{filmObject(1, "ایران"), filmObject(2, "کره جنوبی")}},
            {"notification_serial", QJsonArray{QJsonObject{{"title", "فصل دوم"}, {"time_created", "دیروز"},
                                                           {"movie", filmObject(2, "کره جنوبی")}}}},
            {"country", QJsonArray{"ایران", "کره جنوبی"}},
            {"years", QJsonArray{2024, 2019}}};
        // The check is needed to keep the key out: an absent key and an empty list have different
        // meanings for the banners.
        if (!ads.isUndefined())
            data.insert("ads", ads);
        return data;
    }

    void serve(const QJsonObject& result)
    {
        m_service->setReply(json(QJsonObject{{"status", "ok"}, {"result", result}}));
    }

    void run()
    {
        // Starts on the loading route, so a failed start can be recognised by the route staying
        // there.
        m_core.router().replaceAll(QStringLiteral("/loadin"));
        // waitFor() keeps the event loop turning until the coroutine has finished. That lets the
        // servers in this same process answer, and the tests can compare directly afterwards
        // without polling.
        QCoro::waitFor(loading()->startup());
    }

private slots:
    void init()
    {
        // The shell lets go of the old servers before they are replaced by the next two lines.
        m_core.close();
        m_discovery = std::make_unique<CannedHttpServer>();
        m_service = std::make_unique<CannedHttpServer>();
        // The service's address is known only once its server exists, so the discovery reply is
        // written after both have been made and before the shell opens.
        m_discovery->setReply({200, "text/plain", net::encryptServerText(m_service->address(), kKey).toLatin1()});
        m_core.open({m_discovery->address() + QStringLiteral("/discovery.txt"), SharedKey(kKey), QStringLiteral("bot")});
        // Stands in for opening links: it reports success and does nothing, so no test can start a
        // browser.
        m_core.shell().setLinkHandler([](const QUrl&) { return true; });
    }

    void cleanup() { m_core.close(); }

    void aStartFillsTheStoreAndGoesHome()
    {
        // Leftovers of an earlier session that a start has to clear: page 6 must go back to 1, the
        // type filter must be unset, and the old country must give way to the two in the answer.
        kinelo::test::seed(m_core.store().settings().setLastPageCounterMovieList(6));
        kinelo::test::seed(m_core.store().listFilters().setType(QStringLiteral("series")));
        kinelo::test::seed(m_core.store().countries().add(QStringLiteral("قدیمی")));
        serve(startupData());
        run();

        // The whole stack is compared, so the loading page must have been replaced and not left
        // underneath, where going back would reach it.
        QCOMPARE(m_core.router().stackNames(), QStringList{QStringLiteral("/home")});
        QVERIFY(m_core.bars().isEmpty());
        const store::SettingsStore settings = m_core.store().settings();
        QCOMPARE(settings.baseUrl(), m_service->address());
        QCOMPARE(settings.gitUrl(), m_discovery->address() + QStringLiteral("/d.txt"));
        QCOMPARE(settings.telegramUrl(), QStringLiteral("tg://resolve?domain=kinelo"));
        QCOMPARE(settings.instagramUrl(), QStringLiteral("https://instagram.example/kinelo"));
        QCOMPARE(settings.lastPageCounterMovieList(), 1);
        QVERIFY(!m_core.store().listFilters().type().has_value());
        QCOMPARE(m_core.store().countries().all(), (QStringList{QStringLiteral("ایران"), QStringLiteral("کره جنوبی")}));
        QCOMPARE(m_core.store().years().all(), (QList<qint64>{2024, 2019}));
        QCOMPARE(m_core.store().categories().all().size(), 1);
        QCOMPARE(m_core.store().banners().all().size(), 1);
        QCOMPARE(m_core.store().movieCache().all().size(), 2);
        // Sent encrypted by filmObject() and stored in plain form, so decryption takes place
        // during the start.
        QCOMPARE(m_core.store().movieCache().all().first().server_address, QStringLiteral("https://files.example"));
        QCOMPARE(m_core.store().seriesNews().all().first().movie.id, 2);
        // The client's version goes along in the query, which is what lets a service refuse an old
        // one.
        QVERIFY(m_service->requests().last().target.startsWith("/api/basic_data?version=1.0.0"));
    }

    void bannersFollowTheAnswer_data()
    {
        QTest::addColumn<QJsonValue>("ads");
        QTest::addColumn<int>("banners");
        // Both rows begin with one seeded banner. Without the key the answer says nothing about
        // banners and the old one stays, giving 1; an empty array says there are none, giving 0.
        QTest::newRow("no ads key keeps the old banners") << QJsonValue(QJsonValue::Undefined) << 1;
        QTest::newRow("an empty list removes them") << QJsonValue(QJsonArray{}) << 0;
    }

    void bannersFollowTheAnswer()
    {
        QFETCH(QJsonValue, ads);
        QFETCH(int, banners);
        kinelo::test::seed(m_core.store().banners().replaceAllBanners({{9, "old.jpg", "old-large.jpg", "https://old"}}));
        serve(startupData(ads));
        run();
        QCOMPARE(m_core.store().banners().all().size(), banners);
    }

    // Film 77 is put in the cache and among the saved films, and the answer lists just films 1 and
    // 2. The cache must match the answer afterwards, while the saved copy belongs to the user and
    // stays.
    void aFilmGoneFromTheAnswerLeavesTheCacheButNotTheSavedFilms()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies({kinelo::test::film(77)}));
        kinelo::test::seed(m_core.store().savedFilms().toggleSavedFilm(kinelo::test::film(77)));
        serve(startupData());
        run();
        QCOMPARE(m_core.store().movieCache().all().size(), 2);
        const QList<Movie> cached = m_core.store().movieCache().all();
        QVERIFY(std::none_of(cached.cbegin(), cached.cend(), [](const Movie& m) { return m.id == 77; }));
        QCOMPARE(m_core.store().savedFilms().all().first().id, 77);
    }

    void anUnsupportedVersionShowsTheMessageAndTheUpdateDialog()
    {
        // Here "msg" is an object and not a plain text: its inner "msg" goes to the bar, and
        // force_update is what brings up the dialog.
        m_service->setReply(json(QJsonObject{
            {"status", "error"},
            {"msg", QJsonObject{{"msg", "این نسخه پشتیبانی نمیشود"}, {"force_update", true},
                                {"windows_update", "https://service.example/kinelo.exe"}}}}));
        run();
        QVERIFY(loading()->failed());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("خطا | این نسخه پشتیبانی نمیشود")});
        QCOMPARE(m_core.shell().dialogs()->title(), QStringLiteral("اپلیکیشن نیاز به آپدیت دارد"));
        // The dialog names the running version, the same 1.0.0 that is sent with the startup
        // request.
        QCOMPARE(m_core.shell().dialogs()->message(), QStringLiteral("شما از نسخه 1.0.0 استفاده میکنید که دیگر پشتیبانی نمیشود"));
        QCOMPARE(m_core.shell().dialogs()->actions().first().toMap().value("label").toString(), QStringLiteral("آپدیت کن"));
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/loadin"));
    }

    void anErrorWithoutForcedUpdateShowsOnlyTheMessage()
    {
        // The same nested message but without force_update: a missing flag counts as false, so the
        // bar appears and no dialog opens.
        m_service->setReply(json(QJsonObject{{"status", "error"}, {"msg", QJsonObject{{"msg", "سرور در دسترس نیست"}}}}));
        run();
        QVERIFY(loading()->failed());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("خطا | سرور در دسترس نیست")});
        QVERIFY(!m_core.shell().dialogs()->isOpen());
    }

    void aStartupAnswerOfTheWrongShapeFails()
    {
        QJsonObject data = startupData();
        // Unlike "ads", the categories are required. Without them the answer counts as unreadable,
        // and the general connection message is shown, as the service sent no text of its own.
        data.remove("cat");
        serve(data);
        run();
        QVERIFY(loading()->failed());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("ارتباط با سرور برقرار نشد | لطفا مجدد تلاش کنید")});
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/loadin"));
    }

    // Nothing of the last successful start is replaced until a new answer has been read whole:
    // a failure at the very end of the answer leaves it as it was.
    void aStartThatFailsKeepsTheLastCatalogue_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("service down") << "discovery";
        QTest::newRow("last value of the answer wrong") << "years";
        QTest::newRow("a film that does not decrypt") << "film address";
    }

    void aStartThatFailsKeepsTheLastCatalogue()
    {
        QFETCH(QString, fault);
        // The first start succeeds and sets the baseline that the checks at the end expect to find
        // again.
        serve(startupData());
        run();
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/home"));
        const QString gitUrl = m_core.store().settings().gitUrl();

        // The second answer differs from the first in banners, countries and categories, so a part
        // of it written before the failure would show: an empty "ads" list, for one, would remove
        // the stored banner.
        QJsonObject data = startupData(QJsonArray{});
        data["country"] = QJsonArray{"فرانسه"};
        data["cat"] = QJsonArray{};
        if (fault == QLatin1String("discovery")) {
            m_discovery->setReply({500, "text/plain", "down"});
        } else if (fault == QLatin1String("years")) {
            // A text where a number belongs.
            data["years"] = QJsonArray{"دو هزار"};
        } else {
            // The record is well formed except for its address. If it were stored in spite of
            // that, the cache would hold one film and not two.
            QJsonObject film = filmObject(3, "ایران");
            film["server_address"] = "not encrypted";
            data["movies"] = QJsonArray{film};
        }
        // Set for the discovery fault as well, although that start already fails on the address.
        serve(data);
        run();

        QVERIFY(loading()->failed());
        QCOMPARE(m_core.store().countries().all(), (QStringList{QStringLiteral("ایران"), QStringLiteral("کره جنوبی")}));
        QCOMPARE(m_core.store().years().all(), (QList<qint64>{2024, 2019}));
        QCOMPARE(m_core.store().categories().all().size(), 1);
        QCOMPARE(m_core.store().banners().all().size(), 1);
        QCOMPARE(m_core.store().movieCache().all().size(), 2);
        QCOMPARE(m_core.store().seriesNews().all().size(), 1);
        QCOMPARE(m_core.store().settings().gitUrl(), gitUrl);
    }

    void aFailedStartGoesOnWithoutTheServiceUntilTheNextStart()
    {
        serve(startupData());
        run();
        m_discovery->setReply({500, "text/plain", "down"});
        run();
        // Going on offline is offered because the first start left a catalogue to work with.
        QVERIFY(loading()->canGoOffline());
        m_core.clearBars();
        // Remembered so that the check further down can prove that opening a film offline sent no
        // request to the service.
        const qsizetype served = m_service->requests().size();

        loading()->goOffline();
        QCOMPARE(m_core.router().stackNames(), QStringList{QStringLiteral("/home")});
        QVERIFY(m_core.shell().workingOffline());
        m_core.controller<Navigation>()->openFilm(m_core.store().movieCache().all().first());
        auto* details = m_core.controller<FilmDetailsController>();
        QTRY_VERIFY(details->linksFailed());
        // The bar of the failed start may still be on screen: the one saying why waits behind it.
        QVERIFY(m_core.shell().messageBar()->holds(net::messages::kWorkingOffline.title, net::messages::kWorkingOffline.text));
        // One bar on screen plus one waiting makes 2: the offline notice has joined the queue and
        // has not pushed out the earlier bar.
        QCOMPARE(m_core.shell().messageBar()->pending() + (m_core.shell().messageBar()->showing() ? 1 : 0), 2);
        QCOMPARE(m_service->requests().size(), served);

        m_discovery->setReply({200, "text/plain", net::encryptServerText(m_service->address(), kKey).toLatin1()});
        // Leads back to the loading route; the test then runs startup() itself, and its success is
        // what ends offline work.
        m_core.shell().tryServiceAgain();
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/loadin"));
        QCoro::waitFor(loading()->startup());
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/home"));
        QVERIFY(!m_core.shell().workingOffline());
    }

    void aFirstStartThatFailsHasNothingToGoOnWith()
    {
        m_discovery->setReply({500, "text/plain", "down"});
        run();
        QVERIFY(loading()->failed());
        QVERIFY(!loading()->canGoOffline());
        // Called although it is not on offer: with an empty store it must change neither the route
        // nor the offline state.
        loading()->goOffline();
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/loadin"));
        QVERIFY(!m_core.shell().workingOffline());
    }

    void aServiceThatIsDownKeepsTheAddressAndARetryGoesHome()
    {
        // An address from an earlier session. A failed discovery must not clear or replace it.
        kinelo::test::seed(m_core.store().settings().setBaseUrl(QStringLiteral("https://last.example")));
        m_discovery->setReply({500, "text/plain", "down"});
        run();
        QVERIFY(loading()->failed());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("دریافت آدرس | دریافت آدرس بدون فیلتر با خطا مواجه شد")});
        QCOMPARE(m_core.store().settings().baseUrl(), QStringLiteral("https://last.example"));

        m_discovery->setReply({200, "text/plain", net::encryptServerText(m_service->address(), kKey).toLatin1()});
        serve(startupData());
        // Calls startup() directly and not run(), as a retry from the page would: the route is
        // still the loading one after the failure.
        QCoro::waitFor(loading()->startup());
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/home"));
    }
};

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
