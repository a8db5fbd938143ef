/*
 * Drives the comments sheet and the list of the user's comments by mouse and key events in the
 * program's own window, and checks what is shown, what the store holds and what reached the
 * service. The helpers find items by object name and controllers through the shell's registry.
 * Sending, review and deletion are answered by the service, so most checks wait for a state and
 * don't compare at once. Application, store and service live through the whole run, and a test may
 * need what an earlier one left behind.
 */
#include "app/application.h"
#include "app/message_bar.h"
#include "app/navigation.h"
#include "app/router.h"
#include "app/theme.h"
#include "net/crypto.h"
#include "screens/details/comments_controller.h"
#include "screens/details/film_details_controller.h"
#include "support/ui_harness.h"

#include <QUrlQuery>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findShownText;
using kinelo::test::missingText;
using kinelo::test::saveScreenshot;
using Info = FilmDetailsController::StatusFullInformationMovie;

namespace {
// Film 8 has a comment on the service; films 3 and 20 have none the test sees.
constexpr qint64 kFilmWithComments = 8;
constexpr qint64 kFilmWithout = 3;
constexpr qint64 kOtherFilm = 20;
// Thirteen characters long, so theFirstCommentOnAFilm() can split it after seven, one short of the
// minimum of eight.
const QString kFirstComment = QStringLiteral("فیلم خوبی بود");
}

// The comments sheet of the details page and the list of the user's comments, in a program
// started against the development service. The tests run in order on one store: the comments
// written in the sheet are the ones the list shows and deletes.
class CommentsUiTest : public QObject
{
    Q_OBJECT

public:
    explicit CommentsUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    // Declared after m_service and therefore destroyed before it; cleanupTestCase() ends the
    // program earlier still, while the service is running.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Null when no such item is shown, which the tests use to check that something is hidden. Code
    // that dereferences the result, such as sendEnabled(), needs the sheet open.
    QQuickItem* shownItem(const char* name) const { return kinelo::test::findShownItem(content(), QLatin1String(name)); }
    QList<QQuickItem*> shownItemsNamed(const char* name) const
    {
        QList<QQuickItem*> items = kinelo::test::itemsNamed(content(), QLatin1String(name));
        items.removeIf([](QQuickItem* item) { return !kinelo::test::isShown(item); });
        return items;
    }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    CommentsController* comments() { return m_app->shell().registry().find<CommentsController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    // Searched among the window's child objects and not its visual items, because a popup is a
    // QObject but not a QQuickItem.
    QObject* sheet() { return window()->findChild<QObject*>(QStringLiteral("commentsSheet")); }
    // Searching from here keeps the text of the page behind the sheet from being taken for the
    // sheet's own.
    QQuickItem* sheetContent() { return sheet()->property("contentItem").value<QQuickItem*>(); }
    Movie film(qint64 id)
    {
        const QList<Movie> films = m_app->store().movieCache().all();
        const auto found = std::find_if(films.cbegin(), films.cend(), [id](const Movie& m) { return m.id == id; });
        // An unknown id gives an empty Movie, not an error.
        return found != films.cend() ? *found : Movie{};
    }
    void showFilm(qint64 id)
    {
        // Goes back one step at most, so the program must be at home or one page away from it.
        // Because it leaves the page first, showing the same film twice opens it anew.
        if (m_app->shell().router()->currentRoute() != QLatin1String("/home"))
            m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        navigation()->openFilm(film(id));
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), Info::show_link, 10000);
    }
    void openSheet()
    {
        QVERIFY(clickItem(window(), QStringLiteral("commentsButton")));
        // "opened" becomes true only when the popup's opening transition has ended, so the height
        // read afterwards is the final one.
        QTRY_VERIFY(sheet()->property("opened").toBool());
    }
    void closeSheet()
    {
        QMetaObject::invokeMethod(sheet(), "close");
        // "visible" stays true through the closing transition, so this waits until the sheet is
        // really gone and can't take the next click.
        QTRY_VERIFY(!sheet()->property("visible").toBool());
    }
    qreal sheetShare() { return sheet()->property("height").toReal() / window()->height(); }
    // Drags the sheet's top edge vertically by dy in small steps, as a hand would.
    void dragSheetBy(int dy)
    {
        QQuickItem* handle = shownItem("sheetHandle");
        QVERIFY(handle);
        // The press lands 20 pixels below the handle's top, in the middle of its width, in window
        // coordinates. A negative dy drags upwards and enlarges the sheet.
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, 20)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        // Multiplying before dividing makes the last step land exactly on dy: for -605 the first
        // move is -50 and the twelfth -605.
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window(), from + QPoint(0, dy * step / steps));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(0, dy));
    }
    bool sendEnabled() { return shownItem("sendButton")->isEnabled(); }
    // Types text, one key per character, into the item that has the focus.
    void typeText(const QString& text)
    {
        // The Persian letters have no key codes of their own in Qt::Key, so the event carries the
        // character as its text and leaves the key unknown.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    void typeComment(const QString& text)
    {
        // The click gives the field the focus that typeText() depends on. Tests call typeText()
        // alone to go on typing in a field that has it already.
        QVERIFY(clickItem(window(), QStringLiteral("commentField")));
        typeText(text);
    }
    void expectMessageBar(const QString& title, const QString& text)
    {
        kinelo::test::expectMessageBar(*m_app, title, text);
        // Dismissed at once, so that a later check can't be met by this message.
        m_app->shell().messageBar()->dismiss();
    }
    // Sends without mouse or keys, for tests that only need a comment to exist; the film's page
    // must be shown. It waits for the controller's state and for the popup, which closes with a
    // transition.
    void sendThroughTheController(const QString& text)
    {
        comments()->openSheet();
        comments()->editComment(text);
        comments()->sendComment();
        QTRY_VERIFY(!comments()->sheetOpen());
        QTRY_VERIFY(!sheet()->property("visible").toBool());
    }
    // The service gives a comment its id, so tests look it up by text. The first match counts, and
    // -1 means that none is stored.
    qint64 storedIdOf(const QString& text)
    {
        const QList<UserComment> stored = m_app->store().myComments().all();
        for (const UserComment& comment : stored)
            if (comment.text == text)
                return comment.id;
        return -1;
    }
    void review(const QString& text, bool rejected)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/review_comments"), {{"id", storedIdOf(text)}, {"rejected", rejected}})
                     .status,
                 200);
    }
    void openMyComments()
    {
        if (m_app->shell().router()->currentRoute() != QLatin1String("/my_comments"))
            navigation()->selectMenuEntry(Navigation::MyComments);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/my_comments"));
        // While the route stack is busy its pages are still moving, and a click could miss its
        // item.
        QTRY_VERIFY(!window()->findChild<QObject*>(QStringLiteral("routeStack"))->property("busy").toBool());
    }
    // The review labels the list shows, each with its colour, top to bottom.
    QStringList shownReviewStates()
    {
        QStringList states;
        // An entry reads like "رد شده #ff282a": the label, a space and the colour, so that one
        // list comparison checks wording, colour and order together.
        for (QQuickItem* label : shownItemsNamed("reviewLabel"))
            states.append(label->property("text").toString() + u' ' +
                          label->property("color").value<QColor>().name());
        return states;
    }

    // The comment ids the service was asked to delete, decrypted, oldest first.
    QList<qint64> deletionsAsked()
    {
        QList<qint64> ids;
        const QList<QByteArray> log = m_service.requestLog();
        for (const QByteArray& line : log) {
            const QString text = QString::fromUtf8(line);
            if (!text.startsWith(QStringLiteral("GET /api/deleteComment?")))
                continue;
            // Takes what lies between the first question mark and the next space, leaving out the
            // status that follows in the log line. Full decoding turns escapes such as %3D back
            // into the "=" of the encrypted text.
            const QString id = QUrlQuery(text.section(u'?', 1).section(u' ', 0, 0))
                                   .queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
            ids.append(net::decryptServerText(id, m_service.key()).toLongLong());
        }
        return ids;
    }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        kinelo::test::startAtHome(m_service, m_app, m_home);
    }

    void cleanupTestCase() { m_app.reset(); }

    // With comments the sheet opens at 40 %; its top edge takes it up to the whole window and
    // back, and below 40 % it closes.
    void theSheetDragsBetweenFortyPercentAndTheWholeWindow()
    {
        showFilm(kFilmWithComments);
        openSheet();
        QCOMPARE(sheetShare(), 0.4);
        QVERIFY(findShownText(sheetContent(), details()->comments().first().text));
        saveScreenshot(window(), QStringLiteral("comments-sheet-40"));

        // In a window 1000 high this is -605: from 400 the edge would reach 1005, just past the
        // top, and the sheet must stop at 1000.
        dragSheetBy(-window()->height() * 6 / 10 - 5);  // beyond the top: the whole window
        QTRY_COMPARE(sheetShare(), 1.0);
        QVERIFY(sheet()->property("opened").toBool());
        saveScreenshot(window(), QStringLiteral("comments-sheet-100"));

        // Down by a quarter of the height, from 1.0 to 0.75. The sheet stays where it is let go,
        // with a tolerance of 0.02.
        dragSheetBy(window()->height() / 4);
        QTRY_VERIFY2(qAbs(sheetShare() - 0.75) < 0.02, qPrintable(QString::number(sheetShare())));
        QVERIFY(sheet()->property("opened").toBool());

        // From 0.75 down by 0.45 leaves 0.30, below the 0.4 at which the sheet opens, so it
        // closes. The controller must learn of it although nothing called its own methods.
        dragSheetBy(window()->height() * 45 / 100);
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QVERIFY(!comments()->sheetOpen());
    }

    // A film without comments opens the sheet at 80 % with the invitation. Sending waits for an
    // edit, refuses fewer than 8 characters, and a sent comment closes the sheet and comes back at
    // the end of the list, under review.
    void theFirstCommentOnAFilm()
    {
        showFilm(kFilmWithout);
        openSheet();
        QCOMPARE(sheetShare(), 0.8);
        QCOMPARE(missingText(sheetContent(), {QStringLiteral("اولین نفری باشید که نظر میگذارید"),
                                              QStringLiteral("در حال حاضر نظری ثبت نشده است"),
                                              QStringLiteral("نظرات")}),
                 QString());
        QVERIFY(shownItem("commentField"));
        QCOMPARE(shownItem("commentField")->property("placeholderText").toString(), QStringLiteral("شما هم نظر بگذارید"));
        QVERIFY(!sendEnabled());
        saveScreenshot(window(), QStringLiteral("comments-sheet-empty"));
        closeSheet();
        openSheet();
        // Opening the sheet a second time isn't an edit and must not enable the button.
        QVERIFY(!sendEnabled());

        typeComment(kFirstComment.left(7));
        // An edit alone enables the button; the length is checked only on sending, so seven
        // characters can be sent and are refused with a message.
        QVERIFY(sendEnabled());
        saveScreenshot(window(), QStringLiteral("comments-sheet-field-enabled"));
        QVERIFY(clickItem(window(), QStringLiteral("sendButton")));
        expectMessageBar(QStringLiteral("نکته"), QStringLiteral("حداقل 8 کاراکتر الزامی میباشد!"));
        QVERIFY(sheet()->property("opened").toBool());

        // Typed without another click: the refused comment must still be in the field, and the
        // field must still have the focus, for the two parts to make up the whole comment.
        typeText(kFirstComment.mid(7));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        QCOMPARE(details()->comments().last().text, kFirstComment);

        openSheet();
        // The sent text must be gone from the field, with the button disabled again until the next
        // edit.
        QCOMPARE(shownItem("commentField")->property("text").toString(), QString());
        QVERIFY(!sendEnabled());
        QCOMPARE(missingText(sheetContent(), {kFirstComment, QStringLiteral("(درحال برسی)")}), QString());
        const QList<QQuickItem*> avatars = shownItemsNamed("commentAvatar");
        // One avatar means one comment in the list, the one just sent.
        QCOMPARE(avatars.size(), 1);
        QCOMPARE(avatars.first()->property("color").value<QColor>(), m_app->theme().property("accentRed").value<QColor>());
        saveScreenshot(window(), QStringLiteral("comments-sheet-under-review"));
        closeSheet();
    }

    // The user's comments in the three states of the review: the one approved and the one
    // rejected learn it when their film is shown again; the rejected one leaves the film's sheet.
    void theUsersCommentsShowTheirReview()
    {
        const QString rejected = QStringLiteral("برای دانلود به سایت ما بیایید http");
        const QString waiting = QStringLiteral("هنوز کسی این را نخوانده");
        showFilm(kFilmWithComments);
        sendThroughTheController(rejected);
        showFilm(kOtherFilm);
        sendThroughTheController(waiting);
        // The comment from theFirstCommentOnAFilm() is approved and the one just written on film 8
        // rejected, while the page of film 20 is open. Showing films 3 and 8 again below is what
        // brings the results into the program.
        review(kFirstComment, false);
        review(rejected, true);
        showFilm(kFilmWithout);
        showFilm(kFilmWithComments);
        openSheet();
        QVERIFY(!findShownText(sheetContent(), rejected));
        closeSheet();

        openMyComments();
        QCOMPARE(missingText(content(), {QStringLiteral("لیست نظرات"), kFirstComment, rejected, waiting,
                                         film(kFilmWithout).name_en, film(kFilmWithComments).name_en,
                                         film(kOtherFilm).name_en}),
                 QString());
        // In the order of writing: film 3 approved, film 8 rejected, film 20 still waiting, since
        // nothing reviewed that one.
        QTRY_COMPARE(shownReviewStates(), (QStringList{QStringLiteral("در حال نمایش #4caf50"),
                                                       QStringLiteral("رد شده #ff282a"),
                                                       QStringLiteral("درحال برسی #c28500")}));
        const QList<QQuickItem*> labels = shownItemsNamed("filmLabel");
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels.first()->size(), QSizeF(180, 35));
        QVERIFY(!shownItem("noCommentsView"));
        const QImage light = saveScreenshot(window(), QStringLiteral("my-comments-light"), 1200);
        m_app->theme().setDark(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("my-comments-dark"));
        // The theme belongs to the program that the later tests share, so it goes back to light
        // before the comparison, which could end the test.
        m_app->theme().setDark(false);
        QCOMPARE(kinelo::test::notClearlyDarker(dark, light), QString());
    }

    // A refused deletion keeps the entry and shows the service's reason; the last deletion leaves
    // the picture and text of an empty list.
    void deletingUntilTheListIsEmpty()
    {
        openMyComments();
        // Makes the service refuse this one path with a message of its own, which the message bar
        // must show word for word. The fault is lifted before the deletions that have to succeed.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 {{"error_envelope", QJsonObject{{"path", "/api/deleteComment"}, {"msg", "حذف ممکن نیست"}}}})
                     .status,
                 200);
        QVERIFY(clickItem(window(), QStringLiteral("deleteCommentButton")));
        expectMessageBar(QStringLiteral("خطا"), QStringLiteral("حذف ممکن نیست"));
        QCOMPARE(shownItemsNamed("deleteCommentButton").size(), 3);
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), {}).status, 200);

        // Counts what remains of the three entries after a click: 2, 1, 0. Waiting for the count
        // lets the next click meet the updated list.
        for (qsizetype left = 2; left >= 0; --left) {
            QVERIFY(clickItem(window(), QStringLiteral("deleteCommentButton")));
            QTRY_COMPARE(shownItemsNamed("deleteCommentButton").size(), left);
        }
        QVERIFY(shownItem("noCommentsView"));
        QVERIFY(findShownText(content(), QStringLiteral("درحال حاضر نظری ثبت نکرده اید")));
        // The list's heading goes too, leaving only the view for an empty list.
        QVERIFY(!findShownText(content(), QStringLiteral("لیست نظرات")));
        QCOMPARE(m_app->store().myComments().all().size(), 0);
        saveScreenshot(window(), QStringLiteral("my-comments-empty"));
    }

    void theDeletionNamesTheWholeId_data()
    {
        QTest::addColumn<qint64>("id");
        // 2^31 is 2147483648, one more than a signed 32-bit number holds; there it would turn into
        // -2147483648, and the largest key, 4294967295, into -1.
        QTest::newRow("2^31") << (qint64(1) << 31);
        QTest::newRow("the largest key of a box") << qint64(0xFFFFFFFF);
    }

    // An id beyond what a signed 32-bit number holds reaches the service whole.
    void theDeletionNamesTheWholeId()
    {
        QFETCH(qint64, id);
        // Put straight into the store, without sending it to the service, because the test needs
        // an id of its own choosing.
        QVERIFY(m_app->store().myComments().put({id, QStringLiteral("نظری با شناسه بزرگ"), {}, true, film(kFilmWithout), false}).ok());
        openMyComments();
        // Exactly one entry is expected, which relies on deletingUntilTheListIsEmpty() having
        // cleared the list and on the previous row having removed its own.
        QTRY_COMPARE(shownItemsNamed("deleteCommentButton").size(), 1);
        // The log still holds the deletions of earlier tests, so the new request is recognised by
        // the count growing by one.
        const qsizetype asked = deletionsAsked().size();
        QVERIFY(clickItem(window(), QStringLiteral("deleteCommentButton")));
        QTRY_COMPARE(deletionsAsked().size(), asked + 1);
        QCOMPARE(deletionsAsked().last(), id);
        // The test takes the entry out itself and doesn't rely on the service's answer for an id
        // it put in the store by hand. The message bar is cleared for the next row as well.
        QVERIFY(m_app->store().myComments().remove(id).ok());
        m_app->shell().messageBar()->dismiss();
    }

    // With the service slow to answer, the send button, an edit and Enter send one comment: the
    // button shows that the comment is on its way and the field keeps the text sent.
    void aCommentOnItsWayIsSentOnce()
    {
        const QString text = QStringLiteral("این نظر فقط یک بار فرستاده می شود");
        showFilm(kFilmWithout);
        openSheet();
        typeComment(text);
        const qint64 sent = m_service.requestCount(QStringLiteral("/api/sendComment"));
        // Delaying the answer by 1.5 s keeps the comment on its way long enough for the typing,
        // the Enter key and the checks below.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 {{"slow_body", QJsonObject{{"path", "/api/sendComment"}, {"ms", 1500}}}})
                     .status,
                 200);

        QVERIFY(clickItem(window(), QStringLiteral("sendButton")));
        QTRY_VERIFY(shownItem("sendBusy"));
        QVERIFY(!shownItem("sendButton"));
        // Neither this edit nor the Enter after it may have an effect: the field must keep the
        // text sent, and no second request may follow.
        typeText(QStringLiteral(" دوباره"));
        QTest::keyClick(window(), Qt::Key_Return);
        QCOMPARE(shownItem("commentField")->property("text").toString(), text);
        saveScreenshot(window(), QStringLiteral("comments-sheet-sending"), 100);

        QTRY_VERIFY_WITH_TIMEOUT(!sheet()->property("visible").toBool(), 10000);
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), {}).status, 200);
        // A request that must not come can't be waited for, so the test gives a wrong second one
        // half a second to arrive before it counts.
        QTest::qWait(500);
        QCOMPARE(m_service.requestCount(QStringLiteral("/api/sendComment")), sent + 1);
        const QList<UserComment> stored = m_app->store().myComments().all();
        // Matching by the start also counts a comment sent with the extra word, which a comparison
        // of the whole text would miss.
        QCOMPARE(std::count_if(stored.cbegin(), stored.cend(), [&text](const UserComment& c) { return c.text.startsWith(text); }), 1);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<CommentsUiTest>(argc, argv);
}

#include "tst_comments_ui.moc"
