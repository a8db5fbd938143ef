/*
 * Tests AppShell with its router, controller registry, message bar, dialogs, popups and link
 * opening. Each controller type in the route table gets a factory that makes a counting probe, so
 * the tests see when controllers are made, started and closed without running the real ones. A
 * fresh shell is built for each test and the factories are added before a route is entered. Back
 * presses are checked by order: the message bar goes first, then page popups, then dialogs, then
 * the route.
 */
#include "app/app_controller.h"
#include "app/app_shell.h"
#include "app/navigation.h"
#include "main/composition.h"
#include "screens/details/comments_controller.h"
#include "screens/movie_list/movie_list_controller.h"
#include "screens/setting/settings_controller.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;

namespace {

// Counts what the registry does to the controllers it makes.
struct Lifecycle
{
    // The maps are keyed by type name, so the counts add up over successive instances of one type
    // and outlast the controllers themselves.
    QMap<QString, int> made;
    QMap<QString, int> started;
    QMap<QString, int> closed;
};

// A page popup: closing reports back to the shell, as the QML popups do.
class ClosablePopup : public QObject
{
    Q_OBJECT

public:
    explicit ClosablePopup(kinelo::app::AppShell& shell) : m_shell(shell) {}
    Q_INVOKABLE void close()
    {
        // The count goes up before the shell is told, so a second close by the shell would show as
        // 2.
        ++closes;
        m_shell.popupClosed(this);
    }
    int closes = 0;

private:
    kinelo::app::AppShell& m_shell;
};

// One class stands for all controller types. It has no Q_OBJECT, so its meta-object is that of
// Controller and cannot tell the types apart; the name passed in does that in the log.
class ProbeController : public Controller
{
public:
    ProbeController(QString type, Lifecycle& log) : m_type(std::move(type)), m_log(log) {}
    void onStart() override { ++m_log.started[m_type]; }
    void onClose() override { ++m_log.closed[m_type]; }

private:
    QString m_type;
    Lifecycle& m_log;
};

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppShell> m_shell;
    Lifecycle m_log;
    QList<QUrl> m_opened;

    // The live stand-in for controller type T.
    template <class T>
    Controller* controller()
    {
        // The lookup goes by meta-object. It returns the living instance, or makes one when the
        // type is registered for a route entry but not alive.
        return m_shell->registry().find(&T::staticMetaObject);
    }

private slots:
    void init()
    {
        // The counts are cleared before the new shell exists, so whatever the probes report from
        // here on belongs to this test.
        m_log = {};
        m_opened.clear();
        m_shell = std::make_unique<AppShell>(routeTable(), nullptr);
        for (const RouteSpec& route : routeTable()) {
            for (const QMetaObject* type : route.controllers) {
                // The name is copied into the lambda because the factory runs long after the loop
                // has ended. The registry calls it again whenever the type is needed anew, which
                // is why made can go above 1.
                m_shell->registry().addFactory(type, [this, name = ControllerRegistry::typeName(type)] {
                    ++m_log.made[name];
                    return new ProbeController(name, m_log);
                });
            }
        }
        m_shell->setLinkHandler([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    // The probes keep a reference to m_log, and members are destroyed in reverse order, m_log
    // before m_shell. Resetting the shell here ends the probes while the log still exists.
    void cleanup() { m_shell.reset(); }

    void controllerOfAPoppedRouteIsDisposedAndMadeAfreshLater()
    {
        Router& router = *m_shell->router();
        QVERIFY(router.goTo(QStringLiteral("/loadin")));
        QVERIFY(router.replaceAll(QStringLiteral("/home")));
        // This instance belongs to the home entry, which stays on the stack, so the pushes and the
        // pop that follow must leave it alone.
        Controller* app = controller<AppController>();

        QVERIFY(router.goTo(QStringLiteral("/movie_list"), {{QStringLiteral("cat"), 4}}));
        QCOMPARE(router.arguments().value(QStringLiteral("cat")).toInt(), 4);
        // A QPointer turns null when its object is deleted, so it can show the disposal further
        // down without touching freed memory.
        QPointer<Controller> list = controller<MovieListController>();
        QCOMPARE(list->objectName(), QStringLiteral("MovieListController"));
        QCOMPARE(controller<MovieListController>(), list.data());
        QCOMPARE(controller<AppController>(), app);
        QCOMPARE(m_log.started.value(QStringLiteral("MovieListController")), 1);

        QVERIFY(router.pop());
        // onClose has run by the time pop returns, but the object itself may be deleted later from
        // the event loop; hence the plain comparison here and the retrying one for the pointer.
        QCOMPARE(m_log.closed.value(QStringLiteral("MovieListController")), 1);
        QTRY_VERIFY(list.isNull());
        QCOMPARE(controller<AppController>(), app);

        QVERIFY(router.goTo(QStringLiteral("/movie_list")));
        // The second visit makes and starts a new instance, so nothing kept in the first one
        // carries over.
        QCOMPARE(m_log.made.value(QStringLiteral("MovieListController")), 2);
        QCOMPARE(m_log.started.value(QStringLiteral("MovieListController")), 2);
    }

    void appControllerIsMadeAnewWhenLoadingIsReplacedByHome()
    {
        Router& router = *m_shell->router();
        QVERIFY(router.goTo(QStringLiteral("/loadin")));
        // Both routes list AppController. Replacing the stack must still close the loading route's
        // instance and not hand it on to home.
        QPointer<Controller> first = controller<AppController>();

        QSignalSpy replaced(&router, &Router::replaced);
        QVERIFY(router.replaceAll(QStringLiteral("/home")));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(router.stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(m_log.closed.value(QStringLiteral("AppController")), 1);
        QCOMPARE(m_log.closed.value(QStringLiteral("LoadingController")), 1);

        Controller* second = controller<AppController>();
        // If the first object is already deleted, its pointer reads null and there is nothing to
        // compare with. The counts of 2 below settle the matter in either case.
        QVERIFY(second != first.data() || first.isNull());
        QCOMPARE(m_log.made.value(QStringLiteral("AppController")), 2);
        QCOMPARE(m_log.started.value(QStringLiteral("AppController")), 2);
    }

    // The route entries 1 and 2 both register CommentsController and 2 makes it: disposing 2
    // disposes the instance, and entry 1 can still look it up afresh.
    void aControllerRegisteredBelowOutlivesTheRouteThatMadeIt()
    {
        ControllerRegistry& registry = m_shell->registry();
        const QMetaObject* comments = &CommentsController::staticMetaObject;
        registry.registerFor(comments, 1);
        registry.registerFor(comments, 2);
        // The first find makes the instance. Entry 2 registered last, so the instance belongs to
        // it and goes when entry 2 is disposed.
        QVERIFY(registry.find(comments));
        registry.disposeOwnedBy(2);
        QCOMPARE(m_log.closed.value(QStringLiteral("CommentsController")), 1);
        // isAlive does not make anything, so it can show the gap between the two instances; the
        // find after it fills that gap from the registration of entry 1.
        QVERIFY(!registry.isAlive(comments));
        QVERIFY(registry.find(comments));
        QCOMPARE(m_log.made.value(QStringLiteral("CommentsController")), 2);
        // The closed count goes from 1 to 2, which shows that the second instance belongs to entry
        // 1.
        registry.disposeOwnedBy(1);
        QCOMPARE(m_log.closed.value(QStringLiteral("CommentsController")), 2);
    }

    // The page of a route gets its arguments, its entry, and every controller the route lists
    // under the name of its class with a small first letter.
    void aRoutesPageGetsItsControllers()
    {
        Router& router = *m_shell->router();
        QSignalSpy pushed(&router, &Router::pushed);
        router.replaceAll(QStringLiteral("/home"));
        QVERIFY(router.goTo(QStringLiteral("/setting"), {{QStringLiteral("tab"), 2}}));
        // The spy was already listening when replaceAll ran, so a count of 1 shows that replacing
        // the stack does not also emit pushed.
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("SettingsPage.qml"));
        const QVariantMap properties = pushed.first().at(1).toMap();
        QCOMPARE(properties.value(QStringLiteral("routeArguments")).toMap(),
                 (QVariantMap{{QStringLiteral("tab"), 2}}));
        QVERIFY(properties.value(QStringLiteral("routeEntry")).toInt() > 0);
        // These lookups return the living instances, so comparing pointers proves that the page
        // received the same objects the registry holds.
        const QMap<QString, QObject*> expected = {
            {QStringLiteral("appController"), controller<AppController>()},
            {QStringLiteral("navigation"), controller<Navigation>()},
            {QStringLiteral("settingsController"), controller<SettingsController>()}};
        // The 2 stands for routeArguments and routeEntry. With the three controllers that makes 5
        // properties, and a surplus one would fail here.
        QCOMPARE(properties.size(), expected.size() + 2);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(properties.value(it.key()).value<QObject*>(), it.value());
    }

    void unknownRoutesAndTheLastRouteStay()
    {
        Router& router = *m_shell->router();
        // The expected warning has to be announced before the call that prints it. Qt Test also
        // fails the function if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no route named")));
        QVERIFY(!router.goTo(QStringLiteral("/nowhere")));
        router.replaceAll(QStringLiteral("/home"));
        // pop refuses to remove the last entry, so the stack is not left empty.
        QVERIFY(!router.pop());
        QCOMPARE(router.currentRoute(), QStringLiteral("/home"));
    }

    // Each bar slides in, stays its display time, slides out, and only then does the next start.
    void messageBarsShowInOrderOneAfterAnother()
    {
        MessageBar& bar = *m_shell->messageBar();
        QSignalSpy shown(&bar, &MessageBar::shown);
        QElapsedTimer clock;
        clock.start();
        // -1 means that the bar has not left yet; the lambda stores only the first moment at which
        // it is no longer showing.
        qint64 leavingAfter = -1;
        // The connection ends with this object. It is declared after the locals that the lambda
        // captures, so it is destroyed before them and the lambda cannot run on dead variables.
        QObject watch;
        connect(&bar, &MessageBar::currentChanged, &watch, [&] {
            if (!bar.showing() && leavingAfter < 0)
                leavingAfter = clock.elapsed();
        });
        m_shell->showMessageBar(QStringLiteral("اول"), QStringLiteral("پیام اول"));
        m_shell->showMessageBar(QStringLiteral("دوم"), QStringLiteral("پیام دوم"));
        // The second bar waits in the queue: shown has been emitted once and the title is still
        // the first one's.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(bar.title(), QStringLiteral("اول"));

        // The wait is longer than the 8000 allowed below, so a bar that is somewhat late fails
        // there with its measured time.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 12000);
        const qint64 gap = clock.elapsed();
        // The first bar leaves after one slide and its display time; the next can start only after
        // a second slide, hence the factor 2 in the following check. The clock started before the
        // first bar, so the measured times can be slightly long but not short.
        QVERIFY2(leavingAfter >= MessageBar::kSlideMs + MessageBar::kDisplayMs, qPrintable(QString::number(leavingAfter)));
        QVERIFY2(gap >= 2 * MessageBar::kSlideMs + MessageBar::kDisplayMs && gap <= 8000, qPrintable(QString::number(gap)));
        QCOMPARE(bar.title(), QStringLiteral("دوم"));
        QCOMPARE(bar.message(), QStringLiteral("پیام دوم"));
    }

    void backWhileABarShowsClosesOnlyTheBar()
    {
        Router& router = *m_shell->router();
        router.replaceAll(QStringLiteral("/home"));
        router.goTo(QStringLiteral("/setting"));
        m_shell->showMessageBar(QStringLiteral("عنوان"), QStringLiteral("متن"));

        // The first back is used up by the bar, and the route needs a second one.
        m_shell->goBack();
        QVERIFY(!m_shell->messageBar()->showing());
        QCOMPARE(router.currentRoute(), QStringLiteral("/setting"));
        m_shell->goBack();
        QCOMPARE(router.currentRoute(), QStringLiteral("/home"));
    }

    void backClosesPagePopupsLastOpenedFirstBeforeDialogs()
    {
        m_shell->router()->replaceAll(QStringLiteral("/home"));
        // The dialog is opened before the popups, yet back has to reach it last: popups go first
        // whatever the order of opening.
        m_shell->dialogs()->showAppDialog(QStringLiteral("خروج"), QString(), {{QStringLiteral("خیر"), false, {}}});
        ClosablePopup sheet(*m_shell), dialog(*m_shell);
        auto gone = std::make_unique<ClosablePopup>(*m_shell);
        m_shell->popupOpened(&sheet);
        m_shell->popupOpened(gone.get());
        m_shell->popupOpened(&dialog);
        // This popup is destroyed without reporting that it closed. It lay between the other two,
        // so the second back must pass over it and reach the sheet.
        gone.reset();

        m_shell->goBack();
        QCOMPARE(dialog.closes, 1);
        QCOMPARE(sheet.closes, 0);
        m_shell->goBack();
        QCOMPARE(sheet.closes, 1);
        QVERIFY(m_shell->dialogs()->isOpen());
        m_shell->goBack();
        QVERIFY(!m_shell->dialogs()->isOpen());
        // The third back went to the dialog, so each popup has still been closed just once.
        QCOMPARE(dialog.closes + sheet.closes, 2);
    }

    void backClosesTheTopDialogBeforeTheRoute()
    {
        Router& router = *m_shell->router();
        router.replaceAll(QStringLiteral("/home"));
        router.goTo(QStringLiteral("/drovane"));
        bool confirmed = false;
        m_shell->dialogs()->showAppDialog(QStringLiteral("خروج"), QStringLiteral("متن"),
                                          {{QStringLiteral("بله"), true, [&] { confirmed = true; }},
                                           {QStringLiteral("خیر"), false, {}}});
        QCOMPARE(m_shell->dialogs()->actions().size(), 2);
        // Back closes the dialog without running an action, and the route underneath stays.
        m_shell->goBack();
        QVERIFY(!m_shell->dialogs()->isOpen());
        QCOMPARE(router.currentRoute(), QStringLiteral("/drovane"));

        m_shell->dialogs()->showAppDialog(QStringLiteral("خروج"), QString(),
                                          {{QStringLiteral("بله"), true, [&] { confirmed = true; }},
                                           {QStringLiteral("خیر"), false, {}}});
        // Action 1 has an empty callback, which is allowed: triggering it just closes the dialog.
        // The check of confirmed covers the earlier dismissal by back as well.
        m_shell->dialogs()->trigger(1);
        QVERIFY(!m_shell->dialogs()->isOpen());
        QVERIFY(!confirmed);
        m_shell->dialogs()->showAppDialog(QStringLiteral("خروج"), QString(),
                                          {{QStringLiteral("بله"), true, [&] { confirmed = true; }}});
        m_shell->dialogs()->trigger(0);
        QVERIFY(confirmed);
    }

    void openLinkHandsOnlyWebAndTelegramAddressesToTheSystem_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/page?a=1" << true;
        QTest::newRow("http") << "http://127.0.0.1:8765/" << true;
        QTest::newRow("telegram") << "tg://resolve?domain=kinelo_bot" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("windows program") << "C:\\Windows\\system32\\cmd.exe" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The scheme is an accepted one here, but the address has no host, so the scheme alone
        // does not decide.
        QTest::newRow("web address without a host") << "https://" << false;
    }

    void openLinkHandsOnlyWebAndTelegramAddressesToTheSystem()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Announced for refused addresses only, because an announced warning that never comes
        // would fail the rows that open.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open link")));
        m_shell->openLink(address);
        // The handler is called for accepted addresses only; for the others the list stays empty
        // and the error bar shows instead.
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        QCOMPARE(m_shell->messageBar()->showing(), !opened);
        if (!opened) {
            QCOMPARE(m_shell->messageBar()->title(), QStringLiteral("خطایی رخ داد"));
            QCOMPARE(m_shell->messageBar()->message(), QStringLiteral("نمیتوان لینک را باز کرد!"));
        }
    }

    void aFailingSystemHandlerShowsTheError()
    {
        // The address itself is accepted here. A handler that returns false leads to the same
        // warning and message as a refused address.
        m_shell->setLinkHandler([](const QUrl&) { return false; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open link")));
        m_shell->openLink(QStringLiteral("https://example.org"));
        QCOMPARE(m_shell->messageBar()->message(), QStringLiteral("نمیتوان لینک را باز کرد!"));
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
