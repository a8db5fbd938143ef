/*
 * Drives the film request screen with real mouse and key events, then checks what shows against
 * the controller, the store and the service's own counts of the calls it received. A test usually
 * sets a fault on the service to hold or break an answer, acts on the window, and retries until
 * the screen has settled. State runs through the whole class: the text left in the form, the
 * stored requests and the route carry over from one test to the next, so a test moved or left out
 * changes what the later ones find.
 */
#include "app/application.h"
#include "app/message_bar.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "screens/details/film_details_controller.h"
#include "screens/request_movie/requests_controller.h"
#include "support/ui_harness.h"

#include <QJsonArray>
#include <QQuickItem>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findShownItem;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::missingText;
using kinelo::test::notClearlyDarker;
using kinelo::test::saveScreenshot;

// The film requests' route against the development service, which reviews the requests through
// its admin call. The tests run in order on one store: the request sent from the form is one of
// the list's entries later on.
class RequestsUiTest : public QObject
{
    Q_OBJECT

public:
    explicit RequestsUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    // Filled by startAtHome, so the accessors below must not be called before initTestCase. As it
    // is declared after the service, it would also be destroyed before it.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Gives null when no item of that name is on show, which is how the tests check that a part is
    // hidden.
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    RequestsController* requests() { return m_app->shell().registry().find<RequestsController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    MessageBar* messageBar() { return m_app->shell().messageBar(); }
    bool click(const char* name) { return clickItem(window(), QLatin1String(name)); }
    // Clicks the middle of an item already in hand. click() goes by name instead, which would not
    // tell one list entry's poster from another's.
    void clickAt(QQuickItem* item)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // Each call hands over the whole set of switches, keyed by the kind of fault with the path it
    // applies to. Tests pass an empty object to go back to normal answers, and do so before their
    // final comparisons so that a failed one does not leave the fault on for the next test.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // The route's name can change while the stack is still moving, so the second wait keeps clicks
    // from landing on a screen that is not yet in place.
    void openRequests()
    {
        navigation()->selectMenuEntry(Navigation::Requests);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/request_movie"));
        QTRY_VERIFY(!window()->findChild<QObject*>(QStringLiteral("routeStack"))->property("busy").toBool());
    }
    // Sends one key event per character, carrying the character as text with no key code, so it
    // does not depend on a keyboard layout. The events go to whatever has the focus, so the field
    // must be clicked first.
    void typeText(const QString& text)
    {
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
    // Waits until the bar is gone; otherwise a later wait for showing() could be met by this old
    // message.
    void dismissMessageBar()
    {
        messageBar()->dismiss();
        QTRY_VERIFY(!messageBar()->showing());
    }
    // The shown entry of the list whose request has this name.
    QQuickItem* entryNamed(const QString& name)
    {
        // Entries that are not on show can turn up in the search too, so both visibility and name
        // must match. Null means not there yet, and callers can retry on it.
        for (QQuickItem* entry : itemsNamed(content(), QStringLiteral("requestEntry"))) {
            if (isShown(entry) && entry->property("movieName").toString() == name)
                return entry;
        }
        return nullptr;
    }
    // Looks through all descendants and also finds hidden parts, so callers wrap the result in
    // isShown() where visibility matters. An unknown name gives null.
    static QQuickItem* part(QQuickItem* entry, const char* name)
    {
        return entry->findChild<QQuickItem*>(QLatin1String(name));
    }
    static QColor colourOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
    // Creates the request at the service directly, past the application, whose store knows nothing
    // of it until the test puts it there. Returns the id the service gave it, or 0 if the answer
    // holds none.
    qint64 sendToService(const QString& name) { return m_service.sendFilmRequest(name).value("id").toInteger(); }
    // In these tests status 3 is shown as approved and 2 as rejected. The default film id of -1 is
    // for a review that links no film.
    void review(qint64 id, int status, qint64 filmId = -1)
    {
        QCOMPARE(m_service.reviewFilmRequest(id, status, filmId), 200);
    }
    // Pulls the list down from its top far enough to reload on release.
    void pullList()
    {
        QQuickItem* list = shown(QStringLiteral("requestList"));
        QVERIFY(list);
        // The press lands 40 pixels below the list's top edge. Twenty moves of 12 pixels, 10 ms
        // apart, then bring the pointer 240 pixels down, where it is released; moving in small
        // steps makes it a drag and not a jump.
        const QPoint start = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window(), start + QPoint(0, step * 12), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(0, 240));
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }
    // Ends the application here, while the service it talks to is still alive.
    void cleanupTestCase() { m_app.reset(); }

    void withoutRequestsTheFormShows()
    {
        // Taken before the route opens and compared at the end: with nothing stored, showing the
        // form must not ask the service for any states.
        const qint64 refreshes = m_service.requestCount(QStringLiteral("/api/info_request_movie"));
        openRequests();
        QTRY_VERIFY(shown(QStringLiteral("requestForm")));
        // missingText names the texts it could not find, so an empty string means that all are
        // there and a failure prints the absent ones.
        QCOMPARE(missingText(content(), {QStringLiteral("درخواست فیلم"),
                                         QStringLiteral("در کینلو اگر فیلمی را یافت نکردید کافیست نام فیلم به همراه سال ساخت را برای ما ارسال کنید تا کمتر از چند ساعت به بانک فیلم خود اضافه کنیم."),
                                         QStringLiteral("ثبت درخواست"), QStringLiteral("مشاهده لیست درخواست ها")}),
                 QString());
        QQuickItem* picture = shown(QStringLiteral("requestPicture"));
        QVERIFY(picture);
        QCOMPARE(picture->height(), 250.0);
        QCOMPARE(picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/kinelo/img/req-movie-bg.png")));
        QQuickItem* field = shown(QStringLiteral("requestField"));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("نام فیلم به همراه سال ساخت"));
        QCOMPARE(field->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QVERIFY(!shown(QStringLiteral("requestList")));
        QVERIFY(!shown(QStringLiteral("newRequest")));
        saveScreenshot(window(), QStringLiteral("requests-form"));
        QCOMPARE(m_service.requestCount(QStringLiteral("/api/info_request_movie")), refreshes);
    }

    // "Up 2009" has 7 characters, under the 10 the message asks for. The form stays and nothing is
    // stored; the text also stays in the field, and the next test builds on it.
    void aShortNameIsRefused()
    {
        QVERIFY(click("requestField"));
        typeText(QStringLiteral("Up 2009"));
        QVERIFY(click("submitRequest"));
        QTRY_VERIFY(messageBar()->showing());
        QCOMPARE(messageBar()->title(), QStringLiteral("نام فیلم کامل نمیباشد"));
        QCOMPARE(messageBar()->message(), QStringLiteral("حداقل 10 کاراکتر وارد نمایید"));
        QVERIFY(shown(QStringLiteral("requestForm")));
        QVERIFY(m_app->store().requests().all().isEmpty());
        dismissMessageBar();
    }

    // The request shows in the list under review; the form kept its text for the next one.
    void aSentRequestShowsInTheList()
    {
        QVERIFY(click("requestField"));
        QTest::keyClick(window(), Qt::Key_End); // the click put the cursor where it landed
        // Adds 8 characters to the 7 left by the refused attempt, giving "Up 2009 - Pixar" with
        // 15, enough to be accepted.
        typeText(QStringLiteral(" - Pixar"));
        QVERIFY(click("submitRequest"));
        QTRY_VERIFY(shown(QStringLiteral("requestList")));
        QVERIFY(!shown(QStringLiteral("requestForm")));
        QQuickItem* entry = nullptr;
        // The assignment inside the retried condition looks the entry up anew on each try and
        // leaves the pointer set for the checks that follow.
        QTRY_VERIFY((entry = entryNamed(QStringLiteral("Up 2009 - Pixar"))));
        QCOMPARE(missingText(entry, {QStringLiteral("نام فیلم درخواستی :"), QStringLiteral("وضعیت :"),
                                     QStringLiteral("درحال برسی"), QStringLiteral("Up 2009 - Pixar")}),
                 QString());
        QCOMPARE(colourOf(part(entry, "requestStatus")), QColor(QStringLiteral("#E79E28")));
        QCOMPARE(part(entry, "requestCreatedAt")->property("font").value<QFont>().pixelSize(), 10);
        QVERIFY(!part(entry, "requestCreatedAt")->property("text").toString().isEmpty());
        // No film is linked to a request under review, so the placeholder stands where the poster
        // would be.
        QVERIFY(isShown(part(entry, "requestPosterPlaceholder")));
        QVERIFY(!isShown(part(entry, "requestPoster")));
        QVERIFY(findShownText(shown(QStringLiteral("newRequest")), QStringLiteral("درخواست جدید")));

        QVERIFY(click("newRequest"));
        QTRY_VERIFY(shown(QStringLiteral("requestForm")));
        QCOMPARE(shown(QStringLiteral("requestField"))->property("text").toString(), QStringLiteral("Up 2009 - Pixar"));
        // Goes back to the list, because the next test pulls it.
        QVERIFY(click("showRequestList"));
        QTRY_VERIFY(shown(QStringLiteral("requestList")));
    }

    // A pull asks for every state; the indicator shows until the answer has been read.
    void aPullShowsEveryState()
    {
        // The film the approval links to. thePosterOfALinkedFilmOpensIt reads the same index again
        // to know which film to expect, so the cache's order must hold between the two tests.
        const Movie film = m_app->store().movieCache().all().value(3);
        const qint64 approved = sendToService(QStringLiteral("Approved request 2020"));
        const qint64 rejected = sendToService(QStringLiteral("Rejected request 2020"));
        // Exists only in the store, with an id the service never gave out and a status outside the
        // known ones. It shows how the list draws such a state and that a refresh leaves it as it
        // was.
        const MovieRequest unknown{987654, 7, QStringLiteral("Unknown state 2020"), QStringLiteral("1402/01/01"), std::nullopt};
        for (const MovieRequest& request :
             {MovieRequest{approved, 1, QStringLiteral("Approved request 2020"), QStringLiteral("1402/01/02"), std::nullopt},
              MovieRequest{rejected, 1, QStringLiteral("Rejected request 2020"), QStringLiteral("1402/01/03"), std::nullopt},
              unknown})
            QVERIFY(m_app->store().requests().put(request).ok());
        // The reviews come after the store was filled with status 1, so the approved and rejected
        // states can reach the screen only through the pull.
        review(approved, 3, film.id);
        review(rejected, 2);

        // Holding the answer back keeps the refresh running for as long as the checks and the
        // picture need; clearing the fault lets it finish.
        faults({{"stall_headers", QJsonObject{{"path", "/api/info_request_movie"}}}});
        pullList();
        QTRY_VERIFY(requests()->refreshing());
        QTRY_VERIFY(shown(QStringLiteral("requestsRefreshIndicator")));
        saveScreenshot(window(), QStringLiteral("requests-refreshing"));
        QVERIFY(shown(QStringLiteral("requestsRefreshIndicator")));
        faults({});
        QTRY_VERIFY(!requests()->refreshing());
        QTRY_VERIFY(!shown(QStringLiteral("requestsRefreshIndicator")));

        // One row for each entry's expected look. An empty colour means that the colour is not
        // checked, while an empty label is compared and must really be empty.
        struct Expected
        {
            QString name;
            QString label;
            QString colour;
            bool poster;
        };
        const QList<Expected> expected = {
            {QStringLiteral("Up 2009 - Pixar"), QStringLiteral("درحال برسی"), QStringLiteral("#E79E28"), false},
            {QStringLiteral("Approved request 2020"), QStringLiteral("تایید شده"), QStringLiteral("#28E735"), true},
            {QStringLiteral("Rejected request 2020"), QStringLiteral("رد شده"), QStringLiteral("#E7282C"), false},
            {QStringLiteral("Unknown state 2020"), QString(), QString(), false},
        };
        for (const Expected& want : expected) {
            QQuickItem* entry = nullptr;
            QTRY_VERIFY2((entry = entryNamed(want.name)), qPrintable(want.name));
            // The label is retried since the entry may update a moment after the refresh ends.
            // Once it is right, colour and poster are checked without waiting.
            QTRY_COMPARE(part(entry, "requestStatus")->property("text").toString(), want.label);
            if (!want.colour.isEmpty())
                QCOMPARE(colourOf(part(entry, "requestStatus")), QColor(want.colour));
            QVERIFY(findShownText(entry, QStringLiteral("وضعیت :")));
            QCOMPARE(isShown(part(entry, "requestPoster")), want.poster);
            QCOMPARE(isShown(part(entry, "requestPosterPlaceholder")), !want.poster);
        }
        QCOMPARE(m_app->store().requests().all().last(), unknown);

        const QImage light = saveScreenshot(window(), QStringLiteral("requests-list-light"), 1500);
        m_app->theme().setDark(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("requests-list-dark"), 1500);
        // Back to light before the comparison, so that a failure there does not leave the dark
        // theme to the tests that follow.
        m_app->theme().setDark(false);
        QCOMPARE(notClearlyDarker(dark, light), QString());
    }

    // The service answers with status 500. The message must show, and the stored requests must
    // equal the copy taken before the pull, field for field and in the same order.
    void aFailedPullChangesNothing()
    {
        const QList<MovieRequest> before = m_app->store().requests().all();
        faults({{"http_500", QJsonObject{{"path", "/api/info_request_movie"}}}});
        pullList();
        QTRY_VERIFY(messageBar()->showing());
        QCOMPARE(messageBar()->message(), QStringLiteral("درخواست با خطا موجه شد"));
        QTRY_VERIFY(!requests()->refreshing());
        faults({});
        QCOMPARE(m_app->store().requests().all(), before);
        QVERIFY(shown(QStringLiteral("requestList")));
        dismissMessageBar();
    }

    void thePosterOfALinkedFilmOpensIt()
    {
        const Movie film = m_app->store().movieCache().all().value(3);
        QQuickItem* entry = entryNamed(QStringLiteral("Approved request 2020"));
        QVERIFY(entry);
        clickAt(part(entry, "requestPoster"));
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Details);
        auto* details = m_app->shell().registry().find<FilmDetailsController>();
        // Until a film is set, the default one stands in, so the comparison just fails and is
        // tried again.
        QTRY_COMPARE(details->currentFilm().value_or(Movie()).id, film.id);
        QVERIFY(!navigation()->backToList());
    }

    // With requests stored, the route opens on their list.
    void storedRequestsShowTheListAtOnce()
    {
        openRequests();
        // Checked without a retry: the list has to be chosen by the time the route is in place,
        // not after an answer. The closing wait lets any refresh end before the next test sets its
        // fault.
        QVERIFY(requests()->showingList());
        QTRY_VERIFY(shown(QStringLiteral("requestList")));
        QVERIFY(!shown(QStringLiteral("requestForm")));
        QTRY_VERIFY(!requests()->refreshing());
    }

    // With the service slow to answer, two presses and an Enter send one request: the button
    // shows that it is busy and the field keeps the text sent until the answer.
    void aRequestOnItsWayIsSentOnce()
    {
        QVERIFY(click("newRequest"));
        QTRY_VERIFY(shown(QStringLiteral("requestForm")));
        QVERIFY(click("requestField"));
        // The field still holds the text of the earlier request; selecting it all makes the typing
        // replace it.
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        const QString name = QStringLiteral("Kill Bill 2003");
        typeText(name);
        // Earlier tests have sent and stored requests too, so both numbers are kept as starting
        // points. With the four requests stored so far, the final size must be 5.
        const qint64 sent = m_service.requestCount(QStringLiteral("/api/sub_requestMovie"));
        const qsizetype stored = m_app->store().requests().all().size();
        faults({{"slow_body", QJsonObject{{"path", "/api/sub_requestMovie"}, {"ms", 1500}}}});

        QQuickItem* button = shown(QStringLiteral("submitRequest"));
        QVERIFY(button);
        QVERIFY(click("submitRequest"));
        QTRY_VERIFY(button->property("busy").toBool());
        // While the first request waits for its slowed answer, a second press, more typing and
        // Enter are tried. None may send again, and " extra" must not reach the field.
        QVERIFY(click("submitRequest"));
        QVERIFY(click("requestField"));
        typeText(QStringLiteral(" extra"));
        QTest::keyClick(window(), Qt::Key_Return);
        QVERIFY(shown(QStringLiteral("submitRequestBusy")));
        QCOMPARE(shown(QStringLiteral("requestField"))->property("text").toString(), name);
        saveScreenshot(window(), QStringLiteral("requests-form-sending"), 100);

        // The answer is held for 1500 ms, so this wait gets more time than the default.
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("requestList")), 10000);
        faults({});
        QTRY_COMPARE(m_app->store().requests().all().size(), stored + 1);
        // Leaves time for a second request to arrive, had one been sent, before the counts are
        // compared.
        QTest::qWait(500);
        QCOMPARE(m_service.requestCount(QStringLiteral("/api/sub_requestMovie")), sent + 1);
        const QList<MovieRequest> all = m_app->store().requests().all();
        QCOMPARE(all.size(), stored + 1);
        // The size alone could hide a wrong entry, so the name must also be there exactly once.
        QCOMPARE(std::count_if(all.cbegin(), all.cend(), [&name](const MovieRequest& r) { return r.movie_name == name; }), 1);
    }
};

// runScreenTest creates the test object from its type, passing the home folder to the constructor.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<RequestsUiTest>(argc, argv);
}

#include "tst_requests_ui.moc"
