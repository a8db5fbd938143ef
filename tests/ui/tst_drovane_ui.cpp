/*
 * Walks one window through an outside index's page: membership check, search, details sheet, saved
 * links and playback. To see a loading state, a slot stalls one address of the service, looks at
 * the page and then lifts the stall with an empty set of faults. The order of the slots matters:
 * the username stored before the retry opens the search for the later ones, and the two links
 * saved from a film's sheet are the ones later deleted and played. Items are looked up by object
 * name and by whether they show, popups through their own properties.
 */
#include "app/application.h"
#include "app/message_bar.h"
#include "app/navigation.h"
#include "player/player.h"
#include "screens/drovane/drovane_controller.h"
#include "support/ui_harness.h"

#include <QPointer>
#include <QQuickItem>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::expectMessageBar;
using kinelo::test::findShownItem;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::missingText;
using kinelo::test::saveScreenshot;
using kinelo::test::slideLeft;
using kinelo::test::trashOf;
using kinelo::test::uncovered;

// The outside film index's route against the development service, which hands the index's
// addresses to the members of its channel and serves the index. The tests run in order on one
// window: the links saved from the details sheet are the saved links later on.
class DrovaneUiTest : public QObject
{
    Q_OBJECT

public:
    explicit DrovaneUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    // Destroyed after m_app because it is declared before it, so the application does not outlive
    // its service.
    DevServer m_service;
    // Empty until startAtHome fills it; the helpers below dereference it and work only from then
    // on.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Null when no item of that name shows, so its result serves directly as a check for presence
    // or absence.
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    DrovaneController* drovane() { return m_app->shell().registry().find<DrovaneController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    MessageBar* messageBar() { return m_app->shell().messageBar(); }
    // Clicks the centre of the item at its position at that moment. A null item fails here and is
    // not dereferenced.
    void clickAt(QQuickItem* item)
    {
        QVERIFY(item);
        QTest::mouseClick(window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // A name that is not on screen reaches clickAt as null and fails there.
    void click(const char* name) { clickAt(shown(QLatin1String(name))); }
    // Whether the popup of that name shows; a popup is no item of the window's tree.
    bool popupOpen(const char* name)
    {
        const QObject* popup = window()->findChild<QObject*>(QLatin1String(name));
        // A Qt Quick popup counts as opened only when its enter transition has ended, so waiting
        // on this also waits for the animation.
        return popup && popup->property("opened").toBool();
    }
    // Not the opposite of popupOpen: a popup stays visible while it is animating out, and during
    // that time both are false. Both are also false when no popup has the name.
    bool popupClosed(const char* name)
    {
        const QObject* popup = window()->findChild<QObject*>(QLatin1String(name));
        return popup && !popup->property("visible").toBool();
    }
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // Holds back the answer for one path, which keeps the page in its loading state until the slot
    // calls faults with an empty object.
    void stall(const char* path) { faults({{"stall_headers", QJsonObject{{"path", path}}}}); }
    // Goes straight to the stored settings, past any screen; the page learns of it with its next
    // membership check.
    void setUsername(const QString& username)
    {
        QVERIFY(m_app->store().settings().setUsernameUser(username).ok());
    }
    void searchFor(const QString& text)
    {
        QQuickItem* field = shown(QStringLiteral("drovaneSearchField"));
        QVERIFY(field);
        field->setProperty("text", text);
        // The key goes to whichever item has the active focus, so the field needs it before Return
        // can start the search.
        field->forceActiveFocus();
        QTest::keyClick(window(), Qt::Key_Return);
    }
    void dismissMessageBar()
    {
        messageBar()->dismiss();
        // Waits until the bar is gone, so that the message of one step is not taken for that of
        // the next.
        QTRY_VERIFY(!messageBar()->showing());
    }
    // Narrows the items of that name to those that show, as itemsNamed also returns others.
    QList<QQuickItem*> shownNamed(const QString& name)
    {
        QList<QQuickItem*> items = itemsNamed(content(), name);
        items.removeIf([](QQuickItem* item) { return !isShown(item); });
        return items;
    }
    // The visible card marked as current, or null while there is none, which lets the slots wait
    // for the hits by retrying it.
    QQuickItem* currentHit()
    {
        const QList<QQuickItem*> cards = shownNamed(QStringLiteral("drovaneHit"));
        const auto current = std::find_if(cards.cbegin(), cards.cend(),
                                          [](QQuickItem* card) { return card->property("current").toBool(); });
        return current == cards.cend() ? nullptr : *current;
    }
    // Scrolls the page so that its item lies in the window.
    void scrollTo(QQuickItem* item)
    {
        QVERIFY(item);
        QQuickItem* page = shown(QStringLiteral("drovaneScroll"));
        auto* content = page->property("contentItem").value<QQuickItem*>();
        const qreal bottom = page->property("contentHeight").toReal() - page->height();
        // Leaves 20 above the item and stays within the page. With a content height of 1200 and a
        // page height of 600 the range is 0 to 600: an item at 300 scrolls to 280, one at 1000 to
        // 600 and one at 10 to 0. The clamp needs content at least as tall as the page.
        page->setProperty("contentY", std::clamp(item->mapToItem(content, QPointF()).y() - 20, 0.0, bottom));
        QTRY_VERIFY(isShown(item));
    }
    // Finds the part whether it shows or not; the item must have a child of that name.
    static QString partText(QQuickItem* item, const char* name)
    {
        return item->findChild<QQuickItem*>(QLatin1String(name))->property("text").toString();
    }
    // Opens every section of the details sheet.
    void expandSections()
    {
        // The list is fixed before the first click, while each position is worked out at its own
        // click, after the sections above may have opened.
        for (QQuickItem* section : shownNamed(QStringLiteral("linkSection")))
            clickAt(section);
        QTRY_VERIFY(!shownNamed(QStringLiteral("drovaneLink")).isEmpty());
    }
    // Going back closes the sheet and leaves the page open. Both the popup and the controller have
    // to agree that it is closed.
    void closeDetails()
    {
        m_app->shell().goBack();
        QTRY_VERIFY(popupClosed("drovaneDetailsSheet"));
        QVERIFY(!drovane()->detailsOpen());
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }
    void cleanupTestCase() { m_app.reset(); }

    void theMembershipCheckWaitsThenRefusesAnUnlinkedUser()
    {
        // Set before the page is opened, or the answer could arrive before the waiting text is
        // seen.
        stall("/api/getDrovaneInfo");
        navigation()->selectMenuEntry(Navigation::Drovane);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/drovane"));
        QTRY_VERIFY(shown(QStringLiteral("drovaneWaiting")));
        // The visible text is still growing at this point, so the complete line is read from its
        // own property.
        QCOMPARE(shown(QStringLiteral("drovaneWaiting"))->property("fullText").toString(),
                 QStringLiteral("درحال برسی عضویت شما در کانال تلگرامی ..."));
        // An empty result means that no text is missing; otherwise the comparison prints the ones
        // that are.
        QCOMPARE(missingText(content(), {QStringLiteral("دروانه | جایی که همه فیلمی هست")}), QString());
        QVERIFY(shown(QStringLiteral("drovaneBanners")));
        QCOMPARE(shown(QStringLiteral("drovaneBanners"))->height(), 200.0);
        // The typing animation writes the line out letter by letter.
        QTRY_VERIFY(shown(QStringLiteral("drovaneWaiting"))->property("text").toString().size() > 10);
        saveScreenshot(window(), QStringLiteral("drovane-waiting"));

        faults({});
        // No slot has stored a username yet, so the released check ends in the refusal.
        QTRY_VERIFY(shown(QStringLiteral("drovaneError")));
        QVERIFY(!shown(QStringLiteral("drovaneWaiting")));
        QCOMPARE(shown(QStringLiteral("drovaneError"))->width(), 350.0);
        QCOMPARE(missingText(content(), {QStringLiteral("عضو چنل نبوده اید!")}), QString());
        QVERIFY(!shown(QStringLiteral("drovaneSearchField")));
        saveScreenshot(window(), QStringLiteral("drovane-error"));
    }

    void theHelpTellsWhatTheIndexIs()
    {
        click("drovaneHelp");
        QTRY_VERIFY(popupOpen("drovaneHelpPopup"));
        QCOMPARE(shown(QStringLiteral("helpText"))->property("text").toString(),
                 QStringLiteral("دروانه دیتابیس وب مستران فیلم و سریال میباشد . کینلو اولین اپلیکیشنی است که از آن رو نمایی کرده!"));
        // Back closes only the popup; the next slot still finds the retry button on the page.
        m_app->shell().goBack();
        QTRY_VERIFY(popupClosed("drovaneHelpPopup"));
    }

    void retryShowsTheWaitingTextUntilTheAnswer()
    {
        // Must be stored before the retry, as this second check is the one that has to let the
        // user in.
        setUsername(QStringLiteral("kinelo_member"));
        stall("/api/getDrovaneInfo");
        click("drovaneRetry");
        QTRY_VERIFY(shown(QStringLiteral("drovaneWaiting")));
        QVERIFY(!shown(QStringLiteral("drovaneError")));
        faults({});
        QTRY_VERIFY(shown(QStringLiteral("drovaneSearchField")));
        QVERIFY(!shown(QStringLiteral("drovaneWaiting")));
        QCOMPARE(shown(QStringLiteral("drovaneSearchField"))->property("placeholderText").toString(),
                 QStringLiteral("نام فیلم  ...."));
        QVERIFY(!shown(QStringLiteral("drovaneHits")));
    }

    // An empty text finds every hit of the service's index, one of each score band.
    void aSearchShowsTheHitsWithTheirScores()
    {
        // Without the stall the busy sign could come and go between two looks at the field.
        stall("/drovane/search");
        searchFor(QString());
        QTRY_VERIFY(shown(QStringLiteral("fieldBusy")));
        QVERIFY(!shown(QStringLiteral("fieldIcon")));
        faults({});
        QTRY_VERIFY(shown(QStringLiteral("drovaneHits")));
        QTRY_VERIFY(!shown(QStringLiteral("fieldBusy")));
        QVERIFY(shown(QStringLiteral("fieldIcon")));
        QCOMPARE(shown(QStringLiteral("drovaneHits"))->height(), 400.0);

        // Compared as text, so whole scores must keep their decimal: 4 has to read "4.0".
        const QHash<QString, QString> scores{{"Midnight Express Line", "7.8"}, {"Harbor Lights", "0.0"},
                                             {"Glass Garden", "4.0"}, {"Paper Boats", "6.0"},
                                             {"Iron Valley", "6.1"}, {"Northern Lights Diner", "3.2"},
                                             {"The Quiet Hours", "8.9"}, {"Desert Radio", "5.5"}};
        QTRY_VERIFY(currentHit());
        // Only the cards that show are compared, so this proves each visible title and score but
        // not that all eight are on screen.
        const QList<QQuickItem*> cards = shownNamed(QStringLiteral("drovaneHit"));
        for (QQuickItem* card : cards) {
            const QString title = partText(card, "hitTitle");
            QVERIFY2(scores.contains(title), qPrintable(title));
            QCOMPARE(partText(card, "scoreText"), scores.value(title));
        }
        saveScreenshot(window(), QStringLiteral("drovane-results"));
    }

    void anEmptyResultSaysSo()
    {
        searchFor(QStringLiteral("no such film"));
        expectMessageBar(*m_app, QStringLiteral("بدون نتیجه"), QStringLiteral("با مقدار جست و جو شده آیتمی یافت نشد"));
        QTRY_VERIFY(!shown(QStringLiteral("drovaneHits")));
        dismissMessageBar();
        // Brings hits back after the empty result, so the slot ends with a list on the page.
        searchFor(QStringLiteral("a"));
        QTRY_VERIFY(currentHit());
    }

    void aFilmsSheetListsItsLinksWithBookmarks()
    {
        // Reduces the list to one record, which makes the current card certain to be the film
        // checked below.
        searchFor(QStringLiteral("iron"));
        QTRY_COMPARE(drovane()->results()->records().size(), 1);
        QTRY_VERIFY(currentHit());
        stall("/drovane/info");
        clickAt(currentHit());
        QTRY_VERIFY(shown(QStringLiteral("drovaneDetailsLoading")));
        faults({});
        QTRY_VERIFY(popupOpen("drovaneDetailsSheet"));
        QVERIFY(!shown(QStringLiteral("drovaneDetailsLoading")));
        // The sheet takes 70 % of the window: 560 for a window 800 high.
        QCOMPARE(window()->findChild<QObject*>("drovaneDetailsSheet")->property("height").toReal(), window()->height() * 0.7);
        QCOMPARE(shown(QStringLiteral("detailsTitle"))->property("text").toString(), QStringLiteral("Iron Valley"));
        QCOMPARE(missingText(content(), {QStringLiteral("لینک های دانلود")}), QString());

        expandSections();
        const QList<QQuickItem*> rows = shownNamed(QStringLiteral("drovaneLink"));
        QCOMPARE(rows.size(), 2);
        for (QQuickItem* row : rows) {
            QVERIFY(findShownItem(row, QStringLiteral("linkSave")));
            QVERIFY(findShownItem(row, QStringLiteral("linkPlay")));
            QVERIFY(findShownItem(row, QStringLiteral("linkDownload")));
        }
        QQuickItem* bookmark = findShownItem(rows.first(), QStringLiteral("linkSave"));
        QVERIFY(!bookmark->property("saved").toBool());
        clickAt(bookmark);
        // A second click saves the link again and does not take it back. The store then holds two
        // records, which savedLinksSlideToTheLeftToGo needs: one to delete and one to leave for
        // playing.
        clickAt(bookmark);
        QTRY_COMPARE(m_app->store().drovane().all().size(), 2);
        QTRY_VERIFY(bookmark->property("saved").toBool());
        saveScreenshot(window(), QStringLiteral("drovane-details-film"));
        closeDetails();
    }

    void aSeriesSheetHasASectionPerSeasonAndNoBookmarks()
    {
        // Opened by its id, so this does not depend on the hits of the last search.
        drovane()->openDetails(QStringLiteral("9007"));
        QTRY_VERIFY(popupOpen("drovaneDetailsSheet"));
        QTRY_COMPARE(shownNamed(QStringLiteral("linkSection")).size(), 2);
        QCOMPARE(missingText(content(), {QStringLiteral("Season 1"), QStringLiteral("Season 2")}), QString());
        expandSections();
        const QList<QQuickItem*> rows = shownNamed(QStringLiteral("drovaneLink"));
        // More links than the two sections, so at least one season lists several.
        QVERIFY(rows.size() > 2);
        for (QQuickItem* row : rows)
            QVERIFY(!findShownItem(row, QStringLiteral("linkSave")));
        saveScreenshot(window(), QStringLiteral("drovane-details-series"));
        closeDetails();
    }

    void savedLinksSlideToTheLeftToGo()
    {
        // Takes the second link from all items, as it may lie below the visible part of the page.
        // If there are fewer than two, value(1) is null and scrollTo fails.
        scrollTo(itemsNamed(content(), QStringLiteral("savedLink")).value(1));
        QTRY_COMPARE(shownNamed(QStringLiteral("savedLink")).size(), 2);
        QVERIFY(shown(QStringLiteral("savedLinksHelp")));
        QCOMPARE(missingText(content(), {QStringLiteral("ذخیره شده ها")}), QString());
        const QList<QQuickItem*> entries = shownNamed(QStringLiteral("savedLink"));
        QVERIFY(entries.first()->property("label").toString().startsWith(QStringLiteral("Iron Valley - ")));
        saveScreenshot(window(), QStringLiteral("drovane-saved"));

        QQuickItem* entry = entries.last();
        slideLeft(window(), entry);
        QTRY_VERIFY(uncovered(entry));
        QQuickItem* trash = trashOf(entry);
        QVERIFY(trash);
        // The uncovered action is a fifth of the entry: 80 for an entry 400 wide.
        QCOMPARE(trash->width(), entry->width() / 5);
        clickAt(trash);
        QTRY_COMPARE(m_app->store().drovane().all().size(), 1);
        QTRY_COMPARE(shownNamed(QStringLiteral("savedLink")).size(), 1);
    }

    void aSavedLinkPlaysUntilTheDialogCloses()
    {
        // The one link left over from the deletion before.
        QQuickItem* entry = shownNamed(QStringLiteral("savedLink")).value(0);
        QVERIFY(entry);
        clickAt(findShownItem(entry, QStringLiteral("savedLinkPlay")));
        QTRY_VERIFY(popupOpen("drovanePlayerDialog"));
        // A QPointer turns null when its object is destroyed, which is how the release of the
        // player is seen below.
        QPointer<player::Player> player = drovane()->player();
        QVERIFY(player);
        QTRY_VERIFY(player->playing());
        QVERIFY(shown(QStringLiteral("drovanePlayerBack")));
        saveScreenshot(window(), QStringLiteral("drovane-player"));

        click("drovanePlayerBack");
        // The controller lets go of the player at once, while the object itself may be destroyed a
        // little later, so only the second check retries.
        QVERIFY(!drovane()->player());
        QTRY_VERIFY(!player);
        QTRY_VERIFY(popupClosed("drovanePlayerDialog"));
    }

    void backGoesHome()
    {
        // With no sheet or dialog open, back now leaves the page itself.
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Feed);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<DrovaneUiTest>(argc, argv);
}

#include "tst_drovane_ui.moc"
