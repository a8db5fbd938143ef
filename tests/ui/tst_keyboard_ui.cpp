// The home window driven from the keyboard and read by a screen reader: every control has a name,
// Tab walks the controls as the page reads, Enter opens a film, Ctrl+F and F1 do their jobs, and
// Escape walks back to the feed and then offers to leave. The tests run in order on one program.
// Pictures go to build/screenshots/keyboard-*.png.

#include "app/application.h"
#include "app/dialog_host.h"
#include "app/navigation.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "screens/home/home_feed_controller.h"
#include "support/ui_harness.h"
#include "ui/film_values.h"

#include <QAccessible>
#include <QQuickItem>
#include <functional>
#include <QRegularExpression>

#include <functional>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::accessibleName;
using kinelo::test::controlNames;
using kinelo::test::findShownItem;
using kinelo::test::saveScreenshot;
using kinelo::test::tabRound;
using kinelo::test::tabWalk;
using kinelo::test::unnamedControls;

namespace {

const QString kSearchHint = QStringLiteral("جست و جو کنید ...");
const QStringList kMenuTop{QStringLiteral("حالت شب"), QStringLiteral("صفحه اصلی")};
const QStringList kBottomBar{QStringLiteral("اکسپلور"), QStringLiteral("تلوزیون"), QStringLiteral("خانه"),
                             QStringLiteral("دانلود ها"), QStringLiteral("ذخیره شده ها")};

// Whether wanted appears in names in its order, other names allowed between.
bool inOrder(const QStringList& names, const QStringList& wanted)
{
    qsizetype from = 0;
    for (const QString& name : wanted) {
        from = names.indexOf(name, from);
        if (from < 0)
            return false;
        ++from;
    }
    return true;
}

// A picture's name: prefix and the tag of the row under test, its spaces as dashes.
QString tagged(const char* prefix)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
}

} // namespace

class KeyboardUiTest : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    HomeFeedController* feed() { return m_app->shell().registry().find<HomeFeedController>(); }
    DownloadsController* downloads() { return m_app->shell().registry().find<DownloadsController>(); }

    void openFirstCachedFilm()
    {
        const QList<Movie> films = m_app->store().movieCache().all();
        QVERIFY(!films.isEmpty());
        navigation()->openFilm(films.first());
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(),
                                  FilmDetailsController::StatusFullInformationMovie::show_link, 15000);
    }

    // Saved films and finished downloads, so that their pages show lists to walk.
    void fillSavedAndDownloads()
    {
        const QList<Movie> films = feed()->feedMovies()->films().mid(0, 10);
        for (const Movie& film : films)
            feed()->toggleSavedFilm(film.id);
        openFirstCachedFilm();
        details()->requestPartDownload(0, true);
        downloads()->downloadOffered();
        QTRY_VERIFY_WITH_TIMEOUT(downloads()->unfinishedCount() == 0, 20000);
        clearMessageBars();
    }

    void showPage(Navigation::Page page)
    {
        navigation()->switchPage(page);
        QTRY_COMPARE(navigation()->currentPage(), int(page));
        content()->forceActiveFocus();
    }

    // Tabs from the top of the page until an item named name has the focus; false after limit presses.
    bool tabTo(const QString& name, int limit = 80)
    {
        for (int press = 0; press < limit; ++press) {
            QTest::keyClick(window(), Qt::Key_Tab);
            if (accessibleName(window()->activeFocusItem()) == name)
                return true;
        }
        return false;
    }

    // Sends away the bar that shows and those waiting, and waits until the last has slid out.
    void clearMessageBars()
    {
        MessageBar* bar = m_app->shell().messageBar();
        QTRY_VERIFY_WITH_TIMEOUT(
            [bar] {
                bar->dismiss();
                return !bar->showing() && bar->title().isEmpty();
            }(),
            15000);
    }

    // Back (as Escape does) until the home route shows; a message bar takes a back of its own.
    void backToHome()
    {
        for (int step = 0; step < 5 && m_app->shell().router()->currentRoute() != QStringLiteral("/home"); ++step) {
            m_app->shell().goBack();
            QTest::qWait(100);
        }
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
    }

    // Shows a page of the main window (page >= 0), or else the route of a side menu entry.
    void arrive(int page, int entry)
    {
        if (page >= 0) {
            showPage(Navigation::Page(page));
            return;
        }
        navigation()->selectMenuEntry(entry);
        QTRY_VERIFY(m_app->shell().router()->currentRoute() != QStringLiteral("/home"));
        // Once the route has covered the home window, which it then hides.
        QTRY_VERIFY(!findShownItem(content(), QStringLiteral("bottomNavBar")));
        // The film list's entries take the keyboard once its first page has come.
        QTRY_VERIFY_WITH_TIMEOUT(!findShownItem(content(), QStringLiteral("movieListSkeleton")), 10000);
        content()->forceActiveFocus();
    }

    // From the first tab, chosen, Left chooses the second tab, to its left, and keeps the keyboard
    // on it; Right comes back. chosen gives the index of the tab chosen.
    void arrowsChooseBeside(const QString& first, const QString& second, const std::function<int()>& chosen)
    {
        QVERIFY(tabTo(first));
        QTest::keyClick(window(), Qt::Key_Left);
        QTRY_COMPARE(chosen(), 1);
        QCOMPARE(accessibleName(window()->activeFocusItem()), second);
        QTest::keyClick(window(), Qt::Key_Right);
        QTRY_COMPARE(chosen(), 0);
        QCOMPARE(accessibleName(window()->activeFocusItem()), first);
    }

    // The film of the centred card of the first carousel of the feed.
    QString firstFeedFilmName()
    {
        const QList<QQuickItem*> cards = kinelo::test::itemsNamed(content(), QStringLiteral("feedCardButton"));
        for (QQuickItem* card : cards) {
            if (kinelo::test::isShown(card) && card->activeFocusOnTab())
                return accessibleName(card);
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // As with a screen reader running: the controls then name themselves by their texts.
        QAccessible::setActive(true);
        kinelo::test::startAtHome(m_service, m_app, m_home);
        showPage(Navigation::Feed);
        QTRY_VERIFY_WITH_TIMEOUT(!firstFeedFilmName().isEmpty(), 15000);
        fillSavedAndDownloads();
        showPage(Navigation::Feed);
    }

    void cleanupTestCase() { m_app.reset(); }

    void everyControlOfAPageHasAName_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("feed") << int(Navigation::Feed);
        QTest::newRow("explore") << int(Navigation::Explore);
        QTest::newRow("downloads") << int(Navigation::Downloads);
        QTest::newRow("saved") << int(Navigation::Saved);
        QTest::newRow("details") << int(Navigation::Details);
    }

    void everyControlOfAPageHasAName()
    {
        QFETCH(int, page);
        if (page == Navigation::Details)
            openFirstCachedFilm();
        showPage(Navigation::Page(page));
        saveScreenshot(window(), tagged("keyboard-names-"));
        const QStringList unnamed = unnamedControls(content());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void everyControlOfARouteHasAName_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("route");
        QTest::newRow("movie list") << int(Navigation::MovieList) << QStringLiteral("/movie_list");
        QTest::newRow("requests") << int(Navigation::Requests) << QStringLiteral("/request_movie");
        QTest::newRow("my comments") << int(Navigation::MyComments) << QStringLiteral("/my_comments");
        QTest::newRow("settings") << int(Navigation::Settings) << QStringLiteral("/setting");
        QTest::newRow("outside index") << int(Navigation::Drovane) << QStringLiteral("/drovane");
    }

    void everyControlOfARouteHasAName()
    {
        QFETCH(int, entry);
        QFETCH(QString, route);
        navigation()->selectMenuEntry(entry);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), route);
        saveScreenshot(window(), tagged("keyboard-names-"), 800);
        const QStringList unnamed = unnamedControls(content());
        backToHome();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // Each screen, walked with Tab alone: one round reaches every control shown at its start, with
    // no stop unnamed, in the order the screen reads: the side menu from its top, the screen's own
    // controls, and the bottom bar of the main window's pages.
    void tabReachesEveryControlInOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("order");
        // The list whose first control comes after those of order, when there is one.
        QTest::addColumn<QString>("list");
        const int onRoute = -1;
        const int onPage = -1;
        QTest::newRow("explore") << int(Navigation::Explore) << onPage
                                 << QStringList{QStringLiteral("تصویر فیلم"), QStringLiteral("بلندی صدا"),
                                                QStringLiteral("ذخیره فیلم راز قصر")}
                                 << QString();
        QTest::newRow("downloads") << int(Navigation::Downloads) << onPage << QStringList{}
                                   << QStringLiteral("downloadsList");
        QTest::newRow("saved") << int(Navigation::Saved) << onPage << QStringList{} << QStringLiteral("savedList");
        QTest::newRow("movie list") << onRoute << int(Navigation::MovieList)
                                    << QStringList{QStringLiteral("انتخاب سال"), QStringLiteral("انتخاب ژانر"),
                                                   QStringLiteral("انتخاب کشور سازنده"), QStringLiteral("مرتب بر اساس")}
                                    << QStringLiteral("movieList");
        QTest::newRow("requests") << onRoute << int(Navigation::Requests)
                                  << QStringList{QStringLiteral("نام فیلم به همراه سال ساخت"), QStringLiteral("ثبت درخواست"),
                                                 QStringLiteral("مشاهده لیست درخواست ها")}
                                  << QString();
        QTest::newRow("my comments") << onRoute << int(Navigation::MyComments) << QStringList{} << QString();
        QTest::newRow("settings") << onRoute << int(Navigation::Settings)
                                  << QStringList{QStringLiteral("تریلر اتومات"), QStringLiteral("پخش زیر نویس فارسی اتومات"),
                                                 QStringLiteral("بازگشت به حالت اولیه"), QStringLiteral("فعال سازی")}
                                  << QString();
        QTest::newRow("outside index") << onRoute << int(Navigation::Drovane)
                                       << QStringList{QStringLiteral("بنر تبلیغاتی، 127.0.0.1/site/black-code"),
                                                      QStringLiteral("راهنما")}
                                       << QString();
    }

    void tabReachesEveryControlInOrder()
    {
        QFETCH(int, page);
        QFETCH(int, entry);
        QFETCH(QStringList, order);
        QFETCH(QString, list);
        arrive(page, entry);
        if (!list.isEmpty()) {
            QQuickItem* shownList = findShownItem(content(), list);
            QVERIFY(shownList);
            const QStringList entries = controlNames(shownList);
            QVERIFY(!entries.isEmpty());
            order.append(entries.first());
        }
        order = kMenuTop + order + (page >= 0 ? kBottomBar : QStringList{});
        const QStringList controls = controlNames(content());
        QStringList round = tabRound(window());
        if (page < 0)
            backToHome();
        // From the top of the side menu.
        std::rotate(round.begin(), std::find(round.begin(), round.end(), kMenuTop.first()), round.end());
        const QString walked = round.join(QStringLiteral(" | "));
        for (const QString& control : controls)
            QVERIFY2(round.contains(control), qPrintable(control + QStringLiteral(" not reached in ") + walked));
        QVERIFY2(round.filter(QRegularExpression(QStringLiteral("^<"))).isEmpty(), qPrintable(walked));
        QVERIFY2(inOrder(round, order), qPrintable(walked));
    }

    // Down goes where Tab goes from an entry, Up comes back, and a walk down scrolls the list with
    // the keyboard always on a shown entry.
    void arrowsWalkTheEntriesOfAList_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("list");
        QTest::newRow("saved") << int(Navigation::Saved) << -1 << QStringLiteral("savedList");
        QTest::newRow("movie list") << -1 << int(Navigation::MovieList) << QStringLiteral("movieList");
    }

    void arrowsWalkTheEntriesOfAList()
    {
        QFETCH(int, page);
        QFETCH(int, entry);
        QFETCH(QString, list);
        // The film list comes back where an earlier row left it; this walk starts from its top,
        // over entries made in the order of the list.
        QVERIFY(m_app->store().settings().setLastScrollMovieList(0.0).ok());
        arrive(page, entry);
        QQuickItem* view = findShownItem(content(), list);
        QVERIFY(view);
        const QString first = controlNames(view).value(0);
        QVERIFY(tabTo(first));
        const QString second = tabWalk(window(), 1).value(0);
        tabWalk(window(), 1, Qt::ShiftModifier);
        QTest::keyClick(window(), Qt::Key_Down);
        QCOMPARE(accessibleName(window()->activeFocusItem()), second);
        QTest::keyClick(window(), Qt::Key_Up);
        QCOMPARE(accessibleName(window()->activeFocusItem()), first);
        for (int press = 0; press < 8; ++press)
            QTest::keyClick(window(), Qt::Key_Down);
        QTRY_VERIFY(view->property("contentY").toReal() > view->property("originY").toReal());
        QTRY_VERIFY(kinelo::test::isWhollyShown(window()->activeFocusItem()));
        saveScreenshot(window(), tagged("keyboard-list-"), 200);
        if (page < 0)
            backToHome();
    }

    // The film list reuses its cards for the films scrolled to: the keyboard stays with the film
    // it was on. While that film's card is out of the view, Enter opens nothing; back in view, the
    // card has the keyboard again and Enter opens its film.
    void theKeyboardStaysWithItsFilmWhileTheListScrolls()
    {
        arrive(-1, Navigation::MovieList);
        QQuickItem* view = findShownItem(content(), QStringLiteral("movieList"));
        QVERIFY(view);
        const QPointF middle = view->mapToScene({view->width() / 2, view->height() / 2});
        const auto wheelUntil = [&](int delta, const std::function<bool()>& reached) {
            for (int turn = 0; turn < 40 && !reached(); ++turn) {
                for (int click = 0; click < 5; ++click)
                    kinelo::test::turnWheel(window(), middle, delta);
                if (!QTest::qWaitFor([&] { return !view->property("moving").toBool(); }))
                    return false;
            }
            return reached();
        };
        const auto atTop = [&] { return view->property("atYBeginning").toBool(); };
        // The list comes back where an earlier visit left it.
        QVERIFY(wheelUntil(120, atTop));
        // The second film: the view keeps the entry of its current row, the first, at all times.
        const auto onFilm = [this] { return accessibleName(window()->activeFocusItem()).contains(QStringLiteral("، سال ")); };
        for (int press = 0; press < 40 && !onFilm(); ++press)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(onFilm());
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(onFilm());
        const QString film = accessibleName(window()->activeFocusItem());
        // Past the cards kept beside the view: the second film's card is reused for another film.
        QVERIFY(wheelUntil(-120, [&] { return view->property("contentY").toReal() > view->height() + 1500; }));
        const QString focused = accessibleName(window()->activeFocusItem());
        QVERIFY2(focused == film || !focused.contains(QStringLiteral("، سال ")), qPrintable(focused));
        QTest::keyClick(window(), Qt::Key_Return);
        QTest::qWait(300);
        QCOMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));

        QVERIFY(wheelUntil(120, atTop));
        QTRY_COMPARE(accessibleName(window()->activeFocusItem()), film);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(navigation()->currentPage(), int(Navigation::Details));
        QTRY_VERIFY_WITH_TIMEOUT(film.startsWith(details()->film().nameFa + QStringLiteral("، ")), 10000);
        // Back goes to the list the film was opened from.
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));
        backToHome();
        showPage(Navigation::Feed);
    }

    // On a series, the arrows choose the season beside the focused tab, as the tabs read: the
    // first season at the right edge, the next to its left.
    void arrowsChooseTheSeason()
    {
        const QList<Movie> films = m_app->store().movieCache().all();
        bool opened = false;
        for (const Movie& film : films) {
            if (!film.is_serial)
                continue;
            navigation()->openFilm(film);
            QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(),
                                      FilmDetailsController::StatusFullInformationMovie::show_link, 15000);
            if ((opened = details()->seasonList().size() >= 2))
                break;
        }
        QVERIFY2(opened, "no series of two seasons in the catalogue");
        const QString firstSeason = details()->seasonList().at(0).season_title;
        const QString secondSeason = details()->seasonList().at(1).season_title;
        content()->forceActiveFocus();
        arrowsChooseBeside(firstSeason, secondSeason, [this] { return details()->selectedSeason(); });
    }

    void arrowsChooseTheFeedTab()
    {
        showPage(Navigation::Feed);
        const QStringList tabs = feed()->feedTabNames();
        QVERIFY(tabs.size() >= 2);
        feed()->chooseFeedTab(0);
        arrowsChooseBeside(tabs.at(0), tabs.at(1), [this] { return feed()->feedTab(); });
    }

    void filmCardsSayNameYearAndRate()
    {
        showPage(Navigation::Feed);
        const QString spoken = firstFeedFilmName();
        QVERIFY2(spoken.contains(QStringLiteral("سال ")) && spoken.contains(QStringLiteral("امتیاز IMDb")),
                 qPrintable(spoken));
    }

    // Right to left and top to bottom: the side menu, the search field, the feed, the bottom bar;
    // Shift+Tab walks the same way back.
    void tabWalksTheFeedAsItReads()
    {
        showPage(Navigation::Feed);
        const QStringList forward = tabWalk(window(), 200);
        QVERIFY2(inOrder(forward, QStringList{QStringLiteral("حالت شب"), QStringLiteral("صفحه اصلی"), kSearchHint, QStringLiteral("جستجو"),
                                              firstFeedFilmName()} + kBottomBar),
                 qPrintable(forward.join(QStringLiteral(" | "))));
        const QStringList unnamed = forward.filter(QRegularExpression(QStringLiteral("^<")));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(" | "))));
        saveScreenshot(window(), QStringLiteral("keyboard-focus-ring-feed"), 200);

        showPage(Navigation::Feed);
        QStringList backward = tabWalk(window(), 200, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        QVERIFY2(inOrder(backward, QStringList{kSearchHint, QStringLiteral("جستجو")} + kBottomBar),
                 qPrintable(backward.join(QStringLiteral(" | "))));
    }

    void arrowsMoveAlongTheBottomBar()
    {
        showPage(Navigation::Feed);
        QVERIFY(tabTo(QStringLiteral("اکسپلور")));
        QTest::keyClick(window(), Qt::Key_Left);
        QCOMPARE(accessibleName(window()->activeFocusItem()), QStringLiteral("تلوزیون"));
        QTest::keyClick(window(), Qt::Key_Right);
        QCOMPARE(accessibleName(window()->activeFocusItem()), QStringLiteral("اکسپلور"));
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_COMPARE(navigation()->currentPage(), int(Navigation::Explore));
    }

    void enterOnAFilmCardOpensTheFilm()
    {
        showPage(Navigation::Feed);
        const QString film = firstFeedFilmName();
        QVERIFY(tabTo(film));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(navigation()->currentPage(), int(Navigation::Details));
        QTRY_VERIFY_WITH_TIMEOUT(film.startsWith(details()->film().nameFa + QStringLiteral("، ")), 10000);
        QVERIFY(tabTo(QStringLiteral("ذخیره فیلم ") + details()->film().nameFa));
        saveScreenshot(window(), QStringLiteral("keyboard-focus-ring-details"), 200);

        // A file's row reads from its play button at the start edge to its downloads.
        const QStringList walk = tabWalk(window(), 40);
        const QString playFirst = QStringLiteral("پخش ");
        const auto play = std::find_if(walk.cbegin(), walk.cend(), [&](const QString& name) { return name.startsWith(playFirst); });
        QVERIFY2(play != walk.cend(), qPrintable(walk.join(QStringLiteral(" | "))));
        const QString file = play->mid(playFirst.size());
        QVERIFY2(inOrder(walk, {QStringLiteral("نظرات"), playFirst + file, QStringLiteral("دانلود ") + file}),
                 qPrintable(walk.join(QStringLiteral(" | "))));
    }

    void ctrlFPutsTheKeyboardInTheSearchField()
    {
        showPage(Navigation::Saved);
        QTest::keyClick(window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(navigation()->currentPage(), int(Navigation::Feed));
        QTRY_COMPARE(accessibleName(window()->activeFocusItem()), kSearchHint);
    }

    void f1ShowsTheProgramKeys()
    {
        QTest::keyClick(window(), Qt::Key_F1);
        auto* help = window()->findChild<QObject*>(QStringLiteral("programKeyHelp"));
        QVERIFY(help);
        QTRY_VERIFY(help->property("opened").toBool());
        for (const QString& text : {QStringLiteral("Ctrl+F"), QStringLiteral("جستجو"), QStringLiteral("بازگشت")})
            QVERIFY2(kinelo::test::findShownText(content(), text), qPrintable(text));
        saveScreenshot(window(), QStringLiteral("keyboard-program-keys"));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!help->property("visible").toBool());
    }

    // The bar is an alert that screen readers read out as it shows: its title and its text.
    void theMessageBarIsAnAlertWithItsTexts()
    {
        clearMessageBars();
        m_app->shell().messageBar()->show(QStringLiteral("لینک کپی شد"), QStringLiteral("لینک دانلود در کلیپبورد شما کپی شد"));
        auto* panel = window()->findChild<QQuickItem*>(QStringLiteral("messageBarPanel"));
        QVERIFY(panel);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(panel);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::AlertMessage);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("لینک کپی شد، لینک دانلود در کلیپبورد شما کپی شد"));
        QTest::keyClick(window(), Qt::Key_Escape);
        clearMessageBars();
    }

    // From a route over the home window, Escape comes back to the feed, and there offers to leave.
    // The dialog holds the keyboard while open and gives it back when it closes.
    void escapeWalksBackToTheFeedThenOffersToLeave()
    {
        clearMessageBars();
        showPage(Navigation::Feed);
        QVERIFY(tabTo(QStringLiteral("لیست فیلم ها")));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QVERIFY(tabTo(kSearchHint));
        QQuickItem* before = window()->activeFocusItem();
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(m_app->shell().dialogs()->isOpen());
        QCOMPARE(m_app->shell().dialogs()->title(), QStringLiteral("خروج از اپلیکیشن"));
        QTRY_COMPARE(accessibleName(window()->activeFocusItem()), QStringLiteral("بله"));
        QCOMPARE(tabWalk(window(), 2), (QStringList{QStringLiteral("خیر"), QStringLiteral("بله")}));
        QCOMPARE(tabWalk(window(), 1, Qt::ShiftModifier), QStringList{QStringLiteral("خیر")});
        saveScreenshot(window(), QStringLiteral("keyboard-focus-ring-dialog"));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_app->shell().dialogs()->isOpen());
        QCOMPARE(window()->activeFocusItem(), before);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<KeyboardUiTest>(argc, argv);
}

#include "tst_keyboard_ui.moc"
