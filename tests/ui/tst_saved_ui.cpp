/*
 * Checks the saved films page by saving films through the feed's controller and removing them
 * through the cards or the page's own controller, comparing the visible entries with the store
 * each time. The store is the shared state: eight films are saved early on, each later removal
 * shortens the list, and the last test empties it. Tests also hand over the window, so those that
 * leave the page return to it, and the one that scrolls by dragging puts the list back at its top
 * for the next.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "screens/home/home_feed_controller.h"
#include "screens/saved/saved_films_controller.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <algorithm>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownItem;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::slideLeft;
using kinelo::test::trashOf;
using kinelo::test::uncovered;
using kinelo::test::notClearlyDarker;
using kinelo::test::saveScreenshot;

// Page 4 of the home route against the development service's catalogue: the empty picture, the
// saved films' cards as the feed saves them, the trash action a card slides to, and the list's
// place kept. The tests run in order on one store.
class SavedUiTest : public QObject
{
    Q_OBJECT

public:
    explicit SavedUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    // Filled by startAtHome in initTestCase; the accessors below need it. Its place after the
    // service means it is destroyed first.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    SavedFilmsController* saved() { return m_app->shell().registry().find<SavedFilmsController>(); }
    HomeFeedController* feed() { return m_app->shell().registry().find<HomeFeedController>(); }
    // Null while the empty picture or another page is on show. Fetch it again after a page change
    // instead of keeping the old pointer.
    QQuickItem* list() const { return shown(QStringLiteral("savedList")); }
    // Reads the store, not the screen. The tests count on its order matching the cards from top to
    // bottom, so the first id belongs to the first entry when the list is at its top.
    QList<qint64> savedIds()
    {
        QList<qint64> ids;
        for (const Movie& film : m_app->store().savedFilms().all())
            ids.append(film.id);
        return ids;
    }
    // The shown entries of the list from top to bottom.
    QList<QQuickItem*> shownEntries()
    {
        // Needs the list to be on show. The order in the item tree need not follow the screen, so
        // hidden entries are dropped and the rest sorted by the scene position of their top edge.
        QList<QQuickItem*> entries = itemsNamed(list(), QStringLiteral("savedEntry"));
        entries.removeIf([](QQuickItem* entry) { return !isShown(entry); });
        std::sort(entries.begin(), entries.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return entries;
    }
    // Covers the entries on show only, and is true when there are none.
    bool allClosed()
    {
        const QList<QQuickItem*> entries = shownEntries();
        return std::all_of(entries.cbegin(), entries.cend(), closed);
    }
    // A swipe position of exactly 0 is the card at rest. One still sliding back counts as open, so
    // callers retry.
    static bool closed(QQuickItem* entry) { return entry->property("swipe").value<QObject*>()->property("position").toReal() == 0; }

private slots:
    void initTestCase()
    {
        kinelo::test::startAtHome(m_service, m_app, m_home);
        navigation()->switchPage(Navigation::Saved);
    }
    void cleanupTestCase() { m_app.reset(); }

    void withoutSavedFilmsThePictureShows()
    {
        QTRY_VERIFY(shown(QStringLiteral("savedEmpty")));
        QVERIFY(findShownText(content(), QStringLiteral("فیلمی تا کنون ذخیره نکرده اید")));
        QVERIFY(!list());
        saveScreenshot(window(), QStringLiteral("saved-empty-light"));
        m_app->theme().setDark(true);
        QQuickItem* text = findShownText(content(), QStringLiteral("فیلمی تا کنون ذخیره نکرده اید"));
        // White at 54 percent opacity. Comparing the names in ARGB form, here #8affffff, rounds
        // both colours to 8 bits a channel before they are matched.
        QCOMPARE(text->property("color").value<QColor>().name(QColor::HexArgb), QColor::fromRgbF(1, 1, 1, 0.54).name(QColor::HexArgb));
        saveScreenshot(window(), QStringLiteral("saved-empty-dark"));
        m_app->theme().setDark(false);
    }

    // Films saved in the feed show here at once, by ascending id, whatever the order of saving.
    void filmsSavedInTheFeedShowByAscendingId()
    {
        QList<Movie> films = feed()->feedMovies()->films().mid(0, 8);
        QCOMPARE(films.size(), 8);
        // Saved from the highest id to the lowest, the reverse of what the list must show, so a
        // list that merely kept the order of saving would fail.
        std::sort(films.begin(), films.end(), [](const Movie& a, const Movie& b) { return a.id > b.id; });
        for (const Movie& film : films)
            feed()->toggleSavedFilm(film.id);
        QTRY_VERIFY(list());
        QVERIFY(!shown(QStringLiteral("savedEmpty")));
        std::sort(films.begin(), films.end(), [](const Movie& a, const Movie& b) { return a.id < b.id; });
        const QList<QQuickItem*> entries = shownEntries();
        // Only the entries that fit the window can be compared, and at least two are needed to
        // tell an order at all. Row 0 must then show the lowest id's English name, row 1 the next.
        QVERIFY(entries.size() >= 2);
        for (qsizetype row = 0; row < entries.size(); ++row)
            QVERIFY2(findShownText(entries.at(row), films.at(row).name_en), qPrintable(films.at(row).name_en));
        const auto category = m_app->store().categories().byId(films.first().cat_id);
        // A film whose category is not in the store is expected to start its line with this
        // fallback word.
        const QString genre = category ? category->name : QStringLiteral("نامشخص");
        QVERIFY(entries.first()->findChild<QQuickItem*>(QStringLiteral("factLine"))->property("text").toString().startsWith(genre));

        const QImage light = saveScreenshot(window(), QStringLiteral("saved-full-light"), 1500);
        m_app->theme().setDark(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("saved-full-dark"), 1500);
        m_app->theme().setDark(false);
        QCOMPARE(notClearlyDarker(dark, light), QString());
    }

    // The uncovered action is a fifth of the entry wide and closes when the list moves.
    void aSlidUncoversTheTrashWhichClosesOnScroll()
    {
        QQuickItem* entry = shownEntries().first();
        slideLeft(window(), entry);
        QTRY_VERIFY(uncovered(entry));
        QQuickItem* trash = trashOf(entry);
        QVERIFY(isShown(trash));
        // An entry 400 pixels wide, for example, uncovers 80 pixels of trash.
        QCOMPARE(trash->width(), entry->width() / 5);
        // At the entry's right edge.
        QVERIFY(trash->mapToScene({}).x() > entry->mapToScene({}).x() + entry->width() / 2);
        saveScreenshot(window(), QStringLiteral("saved-trash-revealed"));

        QQuickItem* view = list();
        // Starts 60 pixels above the list's lower edge and a third of the way across, left of the
        // fifth the trash takes. Ten moves of 8 pixels then drag the list up by 80.
        const QPoint start = view->mapToScene(QPointF(view->width() / 3, view->height() - 60)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window(), start - QPoint(0, step * 8), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start - QPoint(0, 80));
        QTRY_VERIFY(closed(entry));
        // The list may still glide after the release, and would move on from a position set too
        // early.
        QTRY_VERIFY(!view->property("moving").toBool());
        // The content's top lies at originY, which need not be 0 in a list view. The next test
        // needs the first film on show again.
        view->setProperty("contentY", view->property("originY").toReal());
    }

    void pressingTheTrashRemovesTheFilm()
    {
        const QList<qint64> before = savedIds();
        QQuickItem* entry = shownEntries().first();
        slideLeft(window(), entry);
        QTRY_VERIFY(uncovered(entry));
        QQuickItem* trash = trashOf(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, trash->mapToScene(QPointF(trash->width() / 2, trash->height() / 2)).toPoint());
        // With ids 3, 5 and 9, removing the first card must leave 5 and 9. The feed's copy of the
        // film has to lose its saved mark as well.
        QTRY_COMPARE(savedIds(), before.mid(1));
        QVERIFY(!feed()->feedMovies()->filmWithId(before.first()).value_or(Movie()).isSaved);
        // The cards that move up must all be at rest, none left slid open in place of the removed
        // one.
        QTRY_VERIFY(allClosed());
    }

    // The list stays where it was when another page shows and when a film leaves it.
    void theListKeepsItsPlace()
    {
        QQuickItem* view = list();
        // The furthest the list can scroll: with 1400 of content, a height of 600 and an origin of
        // 0, that is 800. It has to exceed 100, or the position set next would be out of reach.
        const qreal bottom = view->property("contentHeight").toReal() - view->height() + view->property("originY").toReal();
        QVERIFY(bottom > 100);
        view->setProperty("contentY", 100 + view->property("originY").toReal());
        navigation()->switchPage(Navigation::Feed);
        QTRY_VERIFY(!list());
        navigation()->switchPage(Navigation::Saved);
        QTRY_VERIFY(list());
        QCOMPARE(list()->property("contentY").toReal() - list()->property("originY").toReal(), 100.0);
        // Removes the film at the far end, so the cards above it have no reason to move and the
        // offset must still be 100 once the rebuild is over.
        saved()->unsave(savedIds().last());
        QTRY_VERIFY(!list()->property("rebuilding").toBool());
        QCOMPARE(list()->property("contentY").toReal() - list()->property("originY").toReal(), 100.0);
    }

    void aTapOnACardOpensTheFilm()
    {
        list()->setProperty("contentY", list()->property("originY"));
        // Gives null instead of failing on an empty list, and the next line turns that into a test
        // failure.
        QQuickItem* entry = shownEntries().value(0);
        QVERIFY(entry);
        // Read before the click, since the entry may be gone once the details page shows.
        const QString name = entry->property("model").value<QObject*>()->property("nameEn").toString();
        QTest::mouseClick(window(), Qt::LeftButton, {}, entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Details);
        QCOMPARE(m_app->store().movieCache().activeFilm().value_or(Movie()).name_en, name);
        navigation()->switchPage(Navigation::Saved);
        QTRY_VERIFY(list());
    }

    void backReturnsToTheHomePage()
    {
        m_app->shell().goBack();
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Feed);
        navigation()->switchPage(Navigation::Saved);
        QTRY_VERIFY(list());
    }

    void removingTheLastFilmShowsThePicture()
    {
        const QList<qint64> ids = savedIds();
        // Leaves just the first film, so that the last removal goes through the card's trash like
        // a user's would.
        for (qsizetype i = 1; i < ids.size(); ++i)
            saved()->unsave(ids.at(i));
        QTRY_COMPARE(shownEntries().size(), 1);
        QQuickItem* entry = shownEntries().first();
        slideLeft(window(), entry);
        QTRY_VERIFY(uncovered(entry));
        QQuickItem* trash = trashOf(entry);
        QTest::mouseClick(window(), Qt::LeftButton, {}, trash->mapToScene(QPointF(trash->width() / 2, trash->height() / 2)).toPoint());
        // The picture has to take the list's place as soon as the last card goes, and the store
        // must be empty too.
        QTRY_VERIFY(shown(QStringLiteral("savedEmpty")));
        QVERIFY(!list());
        QVERIFY(savedIds().isEmpty());
    }
};

// The home folder reaches the test through runScreenTest, which constructs the object. The moc
// include after it serves the Q_OBJECT class defined in this file.
int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<SavedUiTest>(argc, argv);
}

#include "tst_saved_ui.moc"
