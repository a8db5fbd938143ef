/*
 * Starts the whole program on a home prepared here, whose discovery location accepts a connection
 * and stays silent, and checks the start, the routes, the side menu, the dialogs, the message bar
 * and a page popup. initTestCase() lays out the install file and an old store before it makes the
 * one Application the tests share. The order matters: the loading route is seen only until a later
 * test replaces it, and loadingRouteWaitsThenOffersARetry() closes the silent server, so that the
 * pages after it run without a service. From then on the tests work from "/home", and those that
 * turn the theme dark turn it back.
 */
#include "app/app_controller.h"
#include "app/application.h"
#include "app/startup.h"
#include "main/composition.h"
#include "screens/loading/loading_controller.h"
#include "store/store_error.h"
#include "support/ui_harness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::isWhollyShown;
using kinelo::test::missingText;
using kinelo::test::notClearlyDarker;
using kinelo::test::saveScreenshot;

namespace {

// The loading screen shows one of these two at a time: the waiting text until the call fails, the
// retry label afterwards.
const QString kWaitingText = QStringLiteral("در حال دریافت اطلاعات اندکی صبر کنید...");
const QString kRetryLabel = QStringLiteral("ارتباط مجدد");

// A page popup of its own over the window.
const char* const kPopupSheet = R"(
import QtQuick
import Kinelo
Item {
    property alias popup: popup
    AppPopup {
        id: popup
        anchors.centerIn: parent
        Text { text: "پنجره آزمایشی" }
    }
}
)";

} // namespace

class ShellUiTest : public QObject
{
    Q_OBJECT

public:
    explicit ShellUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    QString m_documents;
    // Kept for aSecondStartFindsTheBoxesHeld(), which starts another application from the same
    // file.
    QString m_installFile;
    std::unique_ptr<Application> m_app;
    // A discovery location that accepts connections and never answers, so that the loading
    // screen can be seen waiting.
    QTcpServer m_silentServer;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    Router* router() const { return m_app->shell().router(); }
    AppController* appController() { return m_app->shell().registry().find<AppController>(); }

    // The page of the top route once it has come in.
    QQuickItem* currentPage() const
    {
        auto* stack = window()->findChild<QQuickItem*>(QStringLiteral("routeStack"));
        auto* page = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
        // Null while the stack is missing, a transition runs or the page is hidden. Tests wait for
        // it with QTRY_VERIFY first and then use the result without a check, so that wait must not
        // be dropped.
        return page && !stack->property("busy").toBool() && isShown(page) ? page : nullptr;
    }

    // The controllers the route lists that its page on show does not hold as the live ones, by
    // class name; empty when it holds them all.
    QString controllersNotHeld(const QString& route)
    {
        // Walks the route table and, for each controller type of the route, compares the object in
        // the page's property with the one in the registry. The page must be on show, and a route
        // that the table lacks gives an empty result.
        QStringList missing;
        for (const RouteSpec& spec : routeTable()) {
            if (spec.name != route)
                continue;
            for (const QMetaObject* type : spec.controllers) {
                const QVariant held = currentPage()->property(qPrintable(Router::pagePropertyName(type)));
                // Compared by address: another object of the same class counts as not held.
                if (held.value<QObject*>() != m_app->shell().registry().find(type))
                    missing.append(ControllerRegistry::typeName(type));
            }
        }
        return missing.join(QLatin1Char(' '));
    }

    // The message bar has slid in: wholly inside the window.
    bool messageBarIsIn() const
    {
        return isWhollyShown(window()->findChild<QQuickItem*>(QStringLiteral("messageBarPanel")));
    }

private slots:
    void initTestCase()
    {
        // No port is given, so the system picks a free one; serverPort() below is valid only after
        // this call.
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
        // The key has 32 characters, the length that aBrokenInstallFileEndsTheStart() shows to be
        // required.
        m_installFile = kinelo::test::writeInstallFile(
            m_home, QStringLiteral("http://127.0.0.1:%1/discovery.txt").arg(m_silentServer.serverPort()),
            "0123456789abcdef0123456789ABCDEF", "kinelo_test_bot");
        QVERIFY(!m_installFile.isEmpty());
        m_documents = QDir(m_home).filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(m_documents));
        {
            // A store left by an older version of the program.
            store::LocalStore old(m_documents, QString());
            // The old version number is there to be replaced, which startUpFilledTheStore()
            // checks. The block ends the old store before the application starts, since boxes
            // still held would make that start fail.
            QVERIFY(old.settings().setVersion(QStringLiteral("0.9.0")).ok());
        }
        m_app = std::make_unique<Application>(QStringList{m_installFile}, kinelo::app::composition());
        // A failed start prints the application's own error text.
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(window());
        // The tests look at what is drawn and take pictures of it, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase() { m_app.reset(); }

    void startUpFilledTheStore()
    {
        QCOMPARE(QDir(m_documents).entryList({QStringLiteral("*.box")}, QDir::Files).size(), 16);
        const store::SettingsStore settings = m_app->store().settings();
        // No longer the 0.9.0 written in initTestCase(): the start has brought the store to the
        // running version.
        QCOMPARE(settings.version(), QCoreApplication::applicationVersion());
        QVERIFY(!settings.version().isEmpty());
        // A code is "im-" and six capitals or digits: "im-7K2QZ9" matches, "im-7k2qz9" and
        // "im-7K2QZ" do not.
        QVERIFY(QRegularExpression(QStringLiteral("^im-[A-Z0-9]{6}$")).match(settings.vrfCode()).hasMatch());
        // The address comes from the install file, whose port differs from run to run, so only its
        // end is compared.
        QVERIFY(settings.gitUrl().endsWith(QStringLiteral("/discovery.txt")));
        QCOMPARE(window()->minimumSize(), QSize(1200, 600));
        QCOMPARE(QQuickStyle::name(), QString::fromLatin1(kControlsStyle));
    }

    void aSecondStartFindsTheBoxesHeld()
    {
        // m_app still holds the boxes in the same home, so this second application cannot open
        // them.
        Application second(QStringList{m_installFile}, composition());
        // Has to come before the start that logs the message; the test also fails if the message
        // does not appear.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("already open")));
        QVERIFY(!second.start());
        // The error names the box that could not be opened, not just that the start failed.
        QVERIFY(second.error().contains(QStringLiteral("filter_movie_list")));
    }

    void aBrokenInstallFileEndsTheStart()
    {
        const QString broken = QDir(m_home).filePath(QStringLiteral("broken.ini"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The key is the entry at fault: "short" has 5 characters where 32 are asked for.
        file.write("[install]\ndiscovery_url=http://127.0.0.1:9/d.txt\nshared_key=short\ntelegram_bot=b\n");
        // Closed before the start, so that the text has been written out when the application
        // reads it.
        file.close();
        Application second(QStringList{broken}, composition());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("shared_key must be 32")));
        QVERIFY(!second.start());
    }

    void loadingRouteWaitsThenOffersARetry()
    {
        // True only as long as no other test has moved the router: the program starts on this
        // route alone.
        QCOMPARE(router()->stackNames(), QStringList{QStringLiteral("/loadin")});
        auto* loading = m_app->shell().registry().find<LoadingController>();
        QVERIFY(loading && !loading->failed());
        QTRY_VERIFY(findShownText(content(), kWaitingText));
        QTRY_VERIFY(currentPage());
        QCOMPARE(controllersNotHeld(QStringLiteral("/loadin")), QString());
        QVERIFY(!findShownText(content(), kRetryLabel));
        saveScreenshot(window(), QStringLiteral("route-loadin-waiting"), 1500);

        // A connection here means that the program has sent its call and is now waiting for the
        // answer.
        QTRY_VERIFY(m_silentServer.hasPendingConnections());
        // Stopping the server and dropping its connection breaks the call off, so that the loading
        // fails now instead of after a timeout.
        m_silentServer.close();
        delete m_silentServer.nextPendingConnection();
        QTRY_VERIFY(loading->failed());
        QCOMPARE(m_app->shell().messageBar()->title(), QStringLiteral("دریافت آدرس"));
        QTRY_VERIFY(messageBarIsIn());
        QCOMPARE(missingText(content(), {kRetryLabel, QStringLiteral("دریافت آدرس"),
                                         QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد")}),
                 QString());
        QVERIFY(!findShownText(content(), kWaitingText));
        saveScreenshot(window(), QStringLiteral("route-loadin-retry"), 1300);
        // Waits until the message has left by itself, so that the next tests do not start with a
        // bar over the page.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->shell().messageBar()->title().isEmpty(), 10000);
    }

    // The routes of the side menu over "/home", each with a title its page shows.
    void everyRouteShows_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::newRow("/movie_list") << "/movie_list" << "انتخاب سال";
        QTest::newRow("/request_movie") << "/request_movie" << "درخواست ها";
        // No comment has been made in this home, so the text looked for is the one the page shows
        // for an empty list.
        QTest::newRow("/my_comments") << "/my_comments" << "درحال حاضر نظری ثبت نکرده اید";
        QTest::newRow("/setting") << "/setting" << "فیلم / سریال";
        QTest::newRow("/drovane") << "/drovane" << "دروانه";
    }

    void everyRouteShows()
    {
        QFETCH(QString, route);
        QFETCH(QString, title);
        // The first row comes from the loading route and replaces it; the rows after it find
        // "/home" already current.
        if (router()->currentRoute() != QLatin1String("/home"))
            QVERIFY(router()->replaceAll(QStringLiteral("/home")));
        // Put on top of "/home" rather than in its place, which is why back ends there below.
        QVERIFY(router()->goTo(route));
        QTRY_VERIFY(currentPage());
        QCOMPARE(controllersNotHeld(route), QString());
        QCOMPARE(currentPage()->size(), content()->size());
        // Searched within the page and not the whole window, so that a text of the page underneath
        // cannot pass for its title.
        QVERIFY(findShownText(currentPage(), title));
        // mid(1) drops the slash: "/setting" is saved as "route-setting".
        saveScreenshot(window(), QStringLiteral("route-") + route.mid(1));
        // Without the service (these tests never found it) a page whose first call failed shows
        // a message, which back would dismiss first.
        m_app->shell().messageBar()->dismiss();
        m_app->shell().goBack();
        QCOMPARE(router()->currentRoute(), QStringLiteral("/home"));
    }

    void homeInBothThemes()
    {
        router()->replaceAll(QStringLiteral("/home"));
        QTRY_VERIFY(currentPage());
        QCOMPARE(controllersNotHeld(QStringLiteral("/home")), QString());
        // The ground colour is checked as a literal in each theme, and after the switch without
        // waiting: it must follow at once.
        QCOMPARE(currentPage()->property("color").value<QColor>(), QColor(QStringLiteral("#F3F3F3")));
        const QImage light = saveScreenshot(window(), QStringLiteral("route-home-light"));
        m_app->theme().setDark(true);
        QCOMPARE(currentPage()->property("color").value<QColor>(), QColor(QStringLiteral("#151515")));
        const QImage dark = saveScreenshot(window(), QStringLiteral("route-home-dark"));
        QCOMPARE(notClearlyDarker(dark, light), QString());
        // The tests that follow expect the light theme.
        m_app->theme().setDark(false);
    }

    // Each page's backdrop is a picture blurred ahead of time, one for each blur a page asks for,
    // in each theme: a blur with no picture would leave the page bare.
    void theBackdropShowsInBothThemes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("dark");
        // Three routes in two themes make six rows, named like "/home dark".
        for (const QString& route : {QStringLiteral("/home"), QStringLiteral("/movie_list"), QStringLiteral("/request_movie")}) {
            QTest::addRow("%s light", qPrintable(route)) << route << false;
            QTest::addRow("%s dark", qPrintable(route)) << route << true;
        }
    }

    void theBackdropShowsInBothThemes()
    {
        QFETCH(QString, route);
        QFETCH(bool, dark);
        router()->replaceAll(QStringLiteral("/home"));
        // "/home" is already current after replaceAll(), so only the other routes are put on top
        // of it.
        if (route != QLatin1String("/home"))
            QVERIFY(router()->goTo(route));
        QTRY_COMPARE(router()->currentRoute(), route);
        QTRY_VERIFY(currentPage());
        m_app->theme().setDark(dark);
        QQuickItem* backdrop = nullptr;
        // The inner parentheses hold an assignment: the search is repeated until the item shows,
        // and the item found is kept for the lines below.
        QTRY_VERIFY((backdrop = kinelo::test::findShownItem(currentPage(), QStringLiteral("themeBackdrop"))));
        const QString picture = backdrop->property("source").toUrl().fileName();
        // The rest of the name varies, so only its beginning is compared. Neither beginning is
        // contained in the other at the start, so the wrong theme's picture cannot pass.
        QVERIFY2(picture.startsWith(dark ? QStringLiteral("bgdarkhome-") : QStringLiteral("bghome-")), qPrintable(picture));
        // The name alone does not show that the picture exists; it has to have been loaded as
        // well.
        QTRY_COMPARE(backdrop->property("status").toInt(), 1); // Image.Ready
        m_app->theme().setDark(false);
        // A page whose call failed may have put up a message, which would stay for the next test.
        m_app->shell().messageBar()->dismiss();
    }

    void homeDrawerAndExitDialog()
    {
        router()->replaceAll(QStringLiteral("/home"));
        // A "/home" replaced earlier may still have its drawer for a moment. Waiting for exactly
        // one makes sure that findChild() below takes the drawer of the current page.
        QTRY_COMPARE(window()->findChildren<QObject*>(QStringLiteral("sideDrawer")).size(), 1);
        QObject* drawer = window()->findChild<QObject*>(QStringLiteral("sideDrawer"));
        QMetaObject::invokeMethod(drawer, "open");
        // Position 1 is fully open; before that the entries are still sliding in.
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
        // The expected texts are the label of the day mode, the version and the title of each menu
        // entry, taken from the same list the controller offers.
        QStringList entries{QStringLiteral("حالت روز"), QStringLiteral("version : ") + appController()->version()};
        for (const QVariant& entry : AppController::menuEntries())
            entries.append(entry.toMap().value(QStringLiteral("title")).toString());
        // The search starts at the drawer's own content, as a popup's items do not lie under its
        // page.
        QCOMPARE(missingText(drawer->property("contentItem").value<QQuickItem*>(), entries), QString());
        saveScreenshot(window(), QStringLiteral("home-drawer"), 700);
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_VERIFY(!drawer->property("visible").toBool());

        // Nothing lies under "/home", so back asks whether to leave instead of closing a page.
        m_app->shell().goBack();
        QVERIFY(m_app->shell().dialogs()->isOpen());
        QTRY_COMPARE(missingText(content(), {QStringLiteral("خروج از اپلیکیشن"),
                                             QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
                                             QStringLiteral("بله"), QStringLiteral("خیر")}),
                     QString());
        saveScreenshot(window(), QStringLiteral("home-exit-dialog"), 500);
        // Buttons count from 0, so 1 is the second, "خیر": the dialog closes and the program
        // stays.
        m_app->shell().dialogs()->trigger(1);
        QVERIFY(!m_app->shell().dialogs()->isOpen());
    }

    // The side menu's badge reveals its three words letter by letter, the colour of each word
    // sweeping from its first colour to its last as the letters come.
    void theMenuBadgeSweepsItsColours()
    {
        router()->replaceAll(QStringLiteral("/home"));
        QTRY_VERIFY(currentPage());
        QQuickItem* word = nullptr;
        QTRY_VERIFY((word = kinelo::test::findShownItem(currentPage(), QStringLiteral("newBadgeWord"))));

        // What one word of the badge should do: start near the first colour and end exactly on the
        // last. A colour built from a plain number such as 0xF44336 is opaque.
        struct Word
        {
            QString text;
            QColor from;
            QColor to;
        };
        const QList<Word> words = {{QStringLiteral("جدید"), QColor(0xF44336), QColor(Qt::black)},
                                   {QStringLiteral("حرفه ای"), QColor(0xF44336), QColor(0x2196F3)},
                                   {QStringLiteral("خفن"), QColor(0xFFEB3B), QColor(0xE91E63)}};
        // The colours of each whole reveal seen, from its first letter, by the word revealed.
        QHash<QString, QList<QColor>> reveals;
        // The colours of the reveal now running, one for each new text; a text of one letter
        // starts it anew.
        QList<QColor> reveal;
        // The test may join in the middle of a word. Starting at two letters of "جدید", it gathers
        // only 2 colours for 4 letters, and the count below rejects that reveal.
        QString shown = word->property("text").toString();
        // Between words the badge has no letter to show: its box is hidden then, never drawn empty.
        QQuickItem* box = word->parentItem();
        QCOMPARE(box->objectName(), QStringLiteral("newBadgeBox"));
        int emptyMoments = 0;
        int emptyBoxesShown = 0;
        // Declared after everything its handler refers to, so it is destroyed first and cannot
        // fire on variables that are gone.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            const QString text = word->property("text").toString();
            if (text.isEmpty()) {
                ++emptyMoments;
                emptyBoxesShown += box->isVisible() ? 1 : 0;
            }
            // The badge is sampled more often than it changes, so a text seen before adds no
            // second colour.
            if (text == shown)
                return;
            shown = text;
            if (text.size() == 1)
                reveal.clear();
            reveal.append(word->property("color").value<QColor>());
            const bool whole = std::any_of(words.cbegin(), words.cend(), [&](const Word& w) { return w.text == text; });
            // A sample that skipped a letter leaves fewer colours than letters. Such a reveal is
            // not kept, and the word is caught when it comes round again.
            if (whole && reveal.size() == text.size())
                reveals.insert(text, reveal);
        });
        watch.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(reveals.size() == words.size(), 20000);
        // Without an empty moment seen, the zero below would prove nothing.
        QVERIFY(emptyMoments > 0);
        QCOMPARE(emptyBoxesShown, 0);

        // The sum of the differences in red, green and blue: from 0xF44336 to black it is 244 + 67
        // + 54 = 365.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        for (const Word& expected : words) {
            const QList<QColor> colours = reveals.value(expected.text);
            QCOMPARE(colours.size(), expected.text.size());
            // The last colour has to be exact, while the first has only to be nearer to the
            // beginning than to the end, since the sweep may already have begun with the first
            // letter.
            QCOMPARE(colours.last(), expected.to);
            QVERIFY2(distance(colours.first(), expected.from) < distance(colours.first(), expected.to),
                     qPrintable(expected.text));
            // With each letter the colour must come strictly nearer to the last one; standing
            // still fails as well as turning back.
            for (qsizetype i = 1; i < colours.size(); ++i)
                QVERIFY2(distance(colours.at(i), expected.to) < distance(colours.at(i - 1), expected.to),
                         qPrintable(expected.text));
        }
    }

    void messageBarAndDialog()
    {
        m_app->shell().showMessageBar(QStringLiteral("دریافت آدرس"),
                                      QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد"));
        QTRY_VERIFY(messageBarIsIn());
        QCOMPARE(missingText(content(), {QStringLiteral("دریافت آدرس"),
                                         QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد")}),
                 QString());
        saveScreenshot(window(), QStringLiteral("message-bar"), 1300);
        // With a message up, back dismisses the message.
        m_app->shell().goBack();
        QTRY_VERIFY(m_app->shell().messageBar()->title().isEmpty());

        // The buttons carry empty actions: this test looks at how the dialog shows and closes, not
        // at what an answer does.
        m_app->shell().dialogs()->showAppDialog(
            QStringLiteral("خروج از اپلیکیشن"), QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
            {{QStringLiteral("بله"), true, {}}, {QStringLiteral("خیر"), false, {}}});
        QTRY_COMPARE(missingText(content(), {QStringLiteral("خروج از اپلیکیشن"),
                                             QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
                                             QStringLiteral("بله"), QStringLiteral("خیر")}),
                     QString());
        saveScreenshot(window(), QStringLiteral("app-dialog"), 500);
        // Found while the dialog is open and kept, so that its text can be read again during the
        // fade out.
        QQuickItem* title = findShownText(content(), QStringLiteral("خروج از اپلیکیشن"));
        m_app->shell().goBack();
        // The dialog counts as closed at once, although its panel is still fading; the text
        // therefore goes only after the wait at the end.
        QVERIFY(!m_app->shell().dialogs()->isOpen());
        // It fades out showing what it showed, not as an empty panel.
        QCOMPARE(title->property("text").toString(), QStringLiteral("خروج از اپلیکیشن"));
        QTRY_VERIFY(!findShownText(content(), QStringLiteral("خروج از اپلیکیشن")));
    }

    // The bar floats over the navigation bar, inside the window, on a frosted copy of what lies
    // under it that exists only while the bar shows; its text reads against it in both themes.
    void theMessageBarIsFrostedOverTheNavigationBar_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("light") << false << QStringLiteral("message-bar-light");
        QTest::newRow("dark") << true << QStringLiteral("message-bar-dark");
    }

    void theMessageBarIsFrostedOverTheNavigationBar()
    {
        QFETCH(bool, dark);
        QFETCH(QString, screenshot);
        router()->replaceAll(QStringLiteral("/home"));
        QTRY_VERIFY(currentPage());
        m_app->theme().setDark(dark);
        auto* panel = window()->findChild<QQuickItem*>(QStringLiteral("messageBarPanel"));
        auto* backdrop = window()->findChild<QQuickItem*>(QStringLiteral("messageBarBackdrop"));
        QQuickItem* navigationBar = kinelo::test::findShownItem(currentPage(), QStringLiteral("bottomNavBar"));
        QVERIFY(panel && backdrop && navigationBar);
        // With no message there is no frosted copy yet; the item appears with the bar and has to
        // be gone again at the end.
        QVERIFY(!backdrop->property("item").value<QQuickItem*>());

        m_app->shell().showMessageBar(QStringLiteral("دریافت آدرس"),
                                      QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد"));
        QTRY_VERIFY(messageBarIsIn());
        // The bar can be wholly inside the window and still be moving. Its rectangle is measured
        // only after it has reached its resting place.
        QTRY_COMPARE(panel->y(), panel->property("restingRect").toRectF().y());
        QVERIFY(backdrop->property("item").value<QQuickItem*>());
        // Both rectangles are taken in the scene's coordinates, as the two items have different
        // parents.
        const QRectF bar = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const QRectF navigation =
            navigationBar->mapRectToScene(QRectF(0, 0, navigationBar->width(), navigationBar->height()));
        QVERIFY2(bar.intersects(navigation) && bar.bottom() > navigation.top(), "the bar is not over the navigation bar");

        const QImage picture = saveScreenshot(window(), screenshot, 300);
        auto* title = kinelo::test::findShownText(panel, QStringLiteral("دریافت آدرس"));
        QVERIFY(title);
        // Greys run from 0 to 255 and must lie more than 100 apart: white text (255) passes on a
        // panel of 140, but not on one of 160.
        const int textGray = qGray(title->property("color").value<QColor>().rgb());
        const int panelGray = kinelo::test::meanGray(picture.copy(bar.toRect()));
        QVERIFY2(std::abs(textGray - panelGray) > 100,
                 qPrintable(QStringLiteral("text grey %1 on a panel of grey %2").arg(textGray).arg(panelGray)));

        m_app->shell().messageBar()->dismiss();
        QTRY_VERIFY(m_app->shell().messageBar()->title().isEmpty());
        // The copy may outlast the title while the bar slides out, so it gets a wait of its own.
        QTRY_VERIFY(!backdrop->property("item").value<QQuickItem*>());
        m_app->theme().setDark(false);
    }

    void openLinkOfAnEmptyTextShowsTheError()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open link")));
        m_app->shell().openLink(QString());
        // The message is set within the call; only the bar's way in has to be waited for.
        QCOMPARE(m_app->shell().messageBar()->message(), QStringLiteral("نمیتوان لینک را باز کرد!"));
        QTRY_VERIFY(messageBarIsIn());
        QCOMPARE(missingText(content(), {QStringLiteral("خطایی رخ داد"), QStringLiteral("نمیتوان لینک را باز کرد!")}),
                 QString());
        saveScreenshot(window(), QStringLiteral("open-link-error"), 1300);
        // Spent on the message bar, so the route stays as it was.
        m_app->shell().goBack();
    }

    // A page popup fades in and out in 300 ms as the dialogs do; back closes it from the moment
    // it starts to show, before anything else happens.
    void aPagePopupFadesInAndOut()
    {
        router()->replaceAll(QStringLiteral("/home"));
        // Made with the window's own engine, so that the popup shares the theme and the other
        // singletons with the pages.
        QQmlComponent component(qmlEngine(window()));
        component.setData(kPopupSheet, QUrl(QStringLiteral("qrc:/Kinelo/PopupTestSheet.qml")));
        // create() hands the object to its caller. The visual parent set below does not own it, so
        // this pointer removes it when the test ends.
        std::unique_ptr<QQuickItem> sheet(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(sheet, qPrintable(component.errorString()));
        sheet->setParentItem(content());
        sheet->setSize(content()->size());
        QObject* popup = sheet->property("popup").value<QObject*>();
        QVERIFY(popup);
        const auto opacity = [popup] { return popup->property("opacity").toReal(); };
        const auto visible = [popup] { return popup->property("visible").toBool(); };

        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // Visible at once but with opacity 0: the fade in has begun and nothing of it is drawn
        // yet.
        QVERIFY(visible());
        QCOMPARE(opacity(), 0.0);
        QTRY_VERIFY(popup->property("opened").toBool());
        QCOMPARE(opacity(), 1.0);
        QTRY_VERIFY(findShownText(content(), QStringLiteral("پنجره آزمایشی")));

        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        // Still visible right after the call, which is the fade out at work.
        QVERIFY2(visible(), "the popup went without fading out");
        QTRY_VERIFY(!visible());

        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // Opened again and not yet opaque, so the back below meets the popup in the middle of its
        // fade in.
        QVERIFY(opacity() < 1);
        m_app->shell().goBack();
        QTRY_VERIFY(!visible());
        // Back was used up by the popup: on "/home" it would otherwise have asked about leaving.
        QVERIFY(!m_app->shell().dialogs()->isOpen());
        QCOMPARE(router()->currentRoute(), QStringLiteral("/home"));
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<ShellUiTest>(argc, argv);
}

#include "tst_shell_ui.moc"
