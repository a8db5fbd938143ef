/*
 * Submits searches from the home feed's field and follows the dialog through waiting, results,
 * nothing found and failure, reading both the controller's state and the items on show. Most tests
 * begin with showFeed, directly or through submit, which undoes what the test before left behind:
 * another route or page, a message, an open dialog or old text. Faults set on the service's search
 * path hold or break the answer. The controller closes the dialog at once while its items fade out
 * later, so their disappearance is waited for separately.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "screens/home/search_controller.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QQuickItem>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findShownItem;
using kinelo::test::findShownText;
using kinelo::test::missingText;
using kinelo::test::saveScreenshot;
using Status = SearchController::SearchStatus;

// The search dialog over the home window, from the home feed's search field: busy, the films
// found, the no-result panel, opening a film, the way to the outside search and a failure.
class SearchUiTest : public QObject
{
    Q_OBJECT

public:
    explicit SearchUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    // Filled by startAtHome; everything below reaches the window and the controllers through it.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Null when nothing of that name is on show, so it serves for checks in both directions.
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    SearchController* search() { return m_app->shell().registry().find<SearchController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    // The empty object clears the faults and lets a held answer through. Each test that sets one
    // clears it again, as the service is shared by all of them.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // The home feed on show, its search field emptied and focused, no dialog over it.
    void showFeed()
    {
        // A route slides in and out; the stack takes the next change once it is in place.
        QObject* stack = window()->findChild<QObject*>(QStringLiteral("routeStack"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        // A test may have ended on another route, such as the outside search. The route is popped
        // only when needed, and the stack must be at rest again before the page is switched.
        if (m_app->shell().router()->currentRoute() != QStringLiteral("/home"))
            m_app->shell().router()->popToFirst();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        navigation()->switchPage(Navigation::Feed);
        m_app->shell().messageBar()->dismiss();
        search()->closeSearchDialog();
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = shown(QStringLiteral("homeSearchField"))));
        // The field may still hold the last search; without clearing it the new text would be
        // added to the old.
        field->setProperty("text", QString());
        // Key events go to the item with the focus, so typing depends on this.
        field->forceActiveFocus();
    }
    // Types text into the search field and submits it with Enter.
    void submit(const QString& text)
    {
        showFeed();
        // The whole text goes in as one key event without a key code, so Persian needs no keyboard
        // layout.
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, text, Qt::NoModifier);
        QTest::keyClick(window(), Qt::Key_Return);
    }
    // Returns at once when no search is running, so it belongs after the submit. Ten seconds is
    // more than the default wait.
    void waitForAnswer() { QTRY_VERIFY_WITH_TIMEOUT(!search()->searching(), 10000); }
    // A light and a dark picture of what shows now.
    void saveBothThemes(const QString& name)
    {
        saveScreenshot(window(), name + QStringLiteral("-light"), 800);
        m_app->theme().setDark(true);
        saveScreenshot(window(), name + QStringLiteral("-dark"), 800);
        // Ends in the light theme, which the other pictures and tests start from.
        m_app->theme().setDark(false);
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }
    void cleanupTestCase() { m_app.reset(); }

    void enterShowsTheSearchThenTheFilmsFound()
    {
        // With the answer held back the busy state lasts until the fault is cleared, so it can be
        // checked and pictured without racing the service.
        faults({{"stall_headers", QJsonObject{{"path", "/api/search"}}}});
        submit(QStringLiteral("Train"));
        QTRY_VERIFY(search()->dialogOpen());
        QTRY_VERIFY(shown(QStringLiteral("searchBusy")));
        QTRY_VERIFY(findShownText(content(), QStringLiteral(" ... در حال جست و جو")));
        // No close button is offered while the search is still running.
        QVERIFY(!shown(QStringLiteral("searchClose")));
        saveScreenshot(window(), QStringLiteral("search-busy"), 1200);

        faults({});
        waitForAnswer();
        QCOMPARE(search()->status(), Status::show_result);
        QTRY_VERIFY(shown(QStringLiteral("searchResults")));
        QVERIFY(shown(QStringLiteral("searchClose")));
        QVERIFY(!shown(QStringLiteral("searchNoResult")));
        // The controller's first film must be found by its English name inside the results on
        // show, which ties the screen to the answer.
        const Movie first = search()->results()->films().first();
        QTRY_VERIFY(findShownText(shown(QStringLiteral("searchResults")), first.name_en));
        saveBothThemes(QStringLiteral("search-results"));

        QVERIFY(clickItem(window(), QStringLiteral("searchClose")));
        // The first wait is for the controller's state, the second for the items, which stay
        // visible while the dialog fades.
        QTRY_VERIFY(!search()->dialogOpen());
        QTRY_VERIFY(!shown(QStringLiteral("searchResults")));
    }

    // The search icon of the field submits it too; nothing found shows the panel.
    void nothingFoundShowsThePanel()
    {
        showFeed();
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QStringLiteral("هیچ فیلمی چنین نامی ندارد"),
                            Qt::NoModifier);
        // The icon is looked up inside the field, and clicking it takes the place of Enter here.
        QQuickItem* icon = shown(QStringLiteral("homeSearchField"))->findChild<QQuickItem*>(QStringLiteral("fieldIcon"));
        QVERIFY(icon);
        QTest::mouseClick(window(), Qt::LeftButton, {}, icon->mapToScene({icon->width() / 2, icon->height() / 2}).toPoint());
        QTRY_VERIFY(search()->dialogOpen());
        waitForAnswer();
        // An answer without films ends in this state, not in show_result, and the panel takes the
        // place of the list.
        QCOMPARE(search()->status(), Status::none);
        QTRY_VERIFY(shown(QStringLiteral("searchNoResult")));
        QVERIFY(!shown(QStringLiteral("searchResults")));
        QCOMPARE(missingText(content(), {QStringLiteral("متاسفانه فیلم مورد نظر یافت نشد"), QStringLiteral("برو به دروانه")}),
                 QString());
        saveBothThemes(QStringLiteral("search-no-result"));
    }

    void openingAFilmClosesTheDialogAndShowsIt()
    {
        submit(QStringLiteral("Tehran"));
        waitForAnswer();
        QQuickItem* results = nullptr;
        QTRY_VERIFY((results = shown(QStringLiteral("searchResults"))));
        const Movie first = search()->results()->films().first();
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = findShownText(results, first.name_en)));
        // Clicks the film's name in the list. That must close the dialog, switch to the details
        // page and make this very film the active one.
        QTest::mouseClick(window(), Qt::LeftButton, {}, name->mapToScene({name->width() / 2, name->height() / 2}).toPoint());
        QTRY_VERIFY(!search()->dialogOpen());
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Details);
        QCOMPARE(m_app->store().movieCache().activeFilm()->id, first.id);
        QTRY_VERIFY(!shown(QStringLiteral("searchResults")));
    }

    void theOutsideSearchOpensWithItsMenuEntry()
    {
        submit(QStringLiteral("هیچ فیلمی چنین نامی ندارد"));
        waitForAnswer();
        QTRY_VERIFY(shown(QStringLiteral("goToDrovane")));
        QVERIFY(clickItem(window(), QStringLiteral("goToDrovane")));
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/drovane"));
        // The panel's button does more than change the route: the menu has to mark the matching
        // entry, and the dialog may not stay over the new screen.
        QCOMPARE(navigation()->selectedMenuEntry(), int(Navigation::Drovane));
        QTRY_VERIFY(!search()->dialogOpen());
        QTRY_VERIFY(!shown(QStringLiteral("searchNoResult")));
    }

    // Closed and opened again before its fade-out ends, the dialog shows whole, not at the
    // opacity the fade had reached.
    void reopeningWhileItFadesOutShowsItWhole()
    {
        submit(QStringLiteral("هیچ فیلمی چنین نامی ندارد"));
        waitForAnswer();
        QTRY_VERIFY(shown(QStringLiteral("goToDrovane")));
        // Found by name whether visible or not, because its opacity is read while it fades and
        // possibly after it has gone.
        QObject* dialog = window()->findChild<QObject*>(QStringLiteral("searchDialog"));
        QVERIFY(dialog);
        search()->closeSearchDialog();
        // On a busy machine the whole fade may pass between two looks; it then opens anew.
        QTRY_VERIFY(dialog->property("opacity").toReal() < 1 || !dialog->property("visible").toBool());
        // Opened without waiting for the fade to end, so the opening must stop the fade and bring
        // the opacity back to 1.
        search()->openSearchDialog();
        QTRY_VERIFY(shown(QStringLiteral("goToDrovane")));
        QTRY_COMPARE(dialog->property("opacity").toReal(), 1.0);
        // Past the 300 ms the cut-short fade would have taken: nothing hides the dialog late.
        QTest::qWait(400);
        QVERIFY(search()->dialogOpen());
        QCOMPARE(dialog->property("opacity").toReal(), 1.0);
    }

    void aFailureClosesTheDialogWithTheMessage()
    {
        faults({{"http_500", QJsonObject{{"path", "/api/search"}}}});
        // submit dismisses any earlier message first, so the one awaited next comes from this
        // search.
        submit(QStringLiteral("Train"));
        QTRY_VERIFY(m_app->shell().messageBar()->showing());
        // Not retried: by the time the message shows, the dialog must already count as closed.
        // Only its items are given time to fade, further down.
        QVERIFY(!search()->dialogOpen());
        faults({});
        QCOMPARE(m_app->shell().messageBar()->title(), QStringLiteral("خطا"));
        QCOMPARE(m_app->shell().messageBar()->message(), QStringLiteral("ارتباط با سرور برقرار نشد"));
        QTRY_VERIFY(!shown(QStringLiteral("searchBusy")));
        saveScreenshot(window(), QStringLiteral("search-failed"));
    }
};

// runScreenTest builds the object and hands it the home folder; the moc include that follows
// belongs to the class defined here.
int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<SearchUiTest>(argc, argv);
}

#include "tst_search_ui.moc"
