#include "app/navigation.h"
#include "net/crypto.h"
#include "screens/details/comments_controller.h"
#include "screens/details/film_details_controller.h"
#include "support/model_roles.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QUrl>

using namespace kinelo;
using namespace kinelo::app;
using Info = FilmDetailsController::StatusFullInformationMovie;

namespace {
const QString kTooShort = QStringLiteral("نکته | حداقل 8 کاراکتر الزامی میباشد!");
const QString kSendFailed = QStringLiteral("خطا در ارسال | وضعیت اینترنت خود را چک کنید");
const QString kDeleteFailed = QStringLiteral("خطا در ارتباط با سرور | لطفا اینترنت خود را چک کنید");
const QString kUnknownComment = QStringLiteral("خطا | نظر مورد نظر یافت نشد");
// Film 8 has comments on the service, film 3 none until the tests write some.
constexpr qint64 kFilmWithComments = 8;
}

// Writing comments from the details page and the list of the user's own comments, against the
// development service, which reviews comments when its admin call says so.
class CommentsTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    CommentsController* comments() { return m_core.controller<CommentsController>(); }
    FilmDetailsController* details() { return m_core.controller<FilmDetailsController>(); }
    store::MyCommentsStore stored() { return m_core.store().myComments(); }
    const CommentListModel& mine() { return *comments()->myCommentModel(); }
    QJsonArray commentsOnService() { return m_service.adminState()["comments"].toArray(); }
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    void review(qint64 id, bool rejected)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/review_comments"), {{"id", id}, {"rejected", rejected}}).status,
                 200);
    }
    // Shows the film on the details page, with its comments from the service.
    void showFilm(qint64 id)
    {
        const QList<Movie> films = m_core.store().movieCache().all();
        const auto film = std::find_if(films.cbegin(), films.cend(), [id](const Movie& m) { return m.id == id; });
        QVERIFY(film != films.cend());
        m_core.controller<Navigation>()->openFilm(*film);
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
    }
    // Types text into the sheet's field and sends it.
    void typeAndSend(const QString& text)
    {
        comments()->openSheet();
        comments()->editComment(text);
        comments()->sendComment();
    }
    // The comment the user sent last: sent once the sheet has closed.
    UserComment sendOnFilm(qint64 filmId, const QString& text)
    {
        showFilm(filmId);
        typeAndSend(text);
        if (!QTest::qWaitFor([this] { return !comments()->sheetOpen(); }))
            QTest::qFail("the sheet did not close after sending", __FILE__, __LINE__);
        return stored().all().value(0);
    }
    QStringList rowTexts(const QAbstractItemModel& model, const QByteArray& role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(kinelo::test::roleValue(model, row, role).toString());
        return values;
    }
    // The id of every comment deletion the service answered, as it arrived in the query.
    QStringList deletionIds()
    {
        QStringList ids;
        static const QString start = QStringLiteral("GET /api/deleteComment?version=1.0.0&id=");
        for (const QByteArray& line : m_service.requestLog()) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(start))
                ids.append(text.mid(start.size()).section(u' ', 0, 0));
        }
        return ids;
    }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    void init()
    {
        kinelo::test::openAtHome(m_core, m_service, false);
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            comments()->myCommentModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_core.clearBars();
    }

    void cleanup()
    {
        m_modelTester.reset();
        m_core.close();
    }

    // The length counts what was typed, spaces included; a refused text stays in the open sheet.
    void aCommentNeedsEightCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("seven") << QStringLiteral("۱۲۳۴۵۶۷") << false;
        QTest::newRow("eight") << QStringLiteral("عالی بود") << true;
        QTest::newRow("six and two spaces") << QStringLiteral(" عالیه ") + QStringLiteral(" ") << true;
        QTest::newRow("typed, then erased") << QString() << false;
    }

    void aCommentNeedsEightCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        showFilm(3);
        const qsizetype before = commentsOnService().size();
        comments()->editComment(QStringLiteral("x"));
        typeAndSend(text);
        if (sent) {
            QTRY_VERIFY(!comments()->sheetOpen());
            QCOMPARE(commentsOnService().size(), before + 1);
            QCOMPARE(commentsOnService().last()["text"].toString(), text);
            QCOMPARE(m_core.bars(), QStringList());
        } else {
            QCOMPARE(m_core.bars(), QStringList{kTooShort});
            QVERIFY(comments()->sheetOpen());
            QVERIFY(comments()->canSend());
            QCOMPARE(comments()->commentText(), text);
            QCOMPARE(commentsOnService().size(), before);
        }
    }

    // Closing the sheet, for whatever reason, drops the text, and sending waits for a new edit.
    void aClosedSheetSendsNothing()
    {
        showFilm(3);
        QVERIFY(!comments()->canSend());
        comments()->openSheet();
        comments()->closeSheet();
        comments()->openSheet();
        QVERIFY(!comments()->canSend());
        comments()->editComment(QStringLiteral("یک نظر بلند"));
        QVERIFY(comments()->canSend());
        comments()->closeSheet();
        QCOMPARE(comments()->commentText(), QString());
        QVERIFY(!comments()->canSend());
        comments()->openSheet();
        comments()->sendComment();
        QCOMPARE(m_core.bars(), QStringList());
        QCOMPARE(stored().all().size(), 0);
    }

    // A comment is written on the film the details page shows: with none on show, nothing is
    // sent and the text stays.
    void withNoFilmOnShowNothingIsSent()
    {
        QVERIFY(!details()->hasFilm());
        const qsizetype before = commentsOnService().size();
        typeAndSend(QStringLiteral("یک نظر بلند"));
        QVERIFY(!comments()->sending());
        QVERIFY(comments()->sheetOpen());
        QCOMPARE(comments()->commentText(), QStringLiteral("یک نظر بلند"));
        QCOMPARE(m_core.bars(), QStringList());
        QCOMPARE(commentsOnService().size(), before);
    }

    // The sent comment is the user's under review: in the box, at the end of the film's list and
    // in the list of the user's comments; the sheet closes with its field empty.
    void aSentCommentIsKeptUnderReview()
    {
        showFilm(kFilmWithComments);
        const qsizetype listed = details()->comments().size();
        const UserComment sent = sendOnFilm(kFilmWithComments, QStringLiteral("نظر من درباره فیلم"));
        QCOMPARE(m_core.bars(), QStringList());
        QCOMPARE(sent.text, QStringLiteral("نظر من درباره فیلم"));
        QVERIFY(!sent.confirmed);
        QVERIFY(!sent.is_rejected);
        QCOMPARE(sent.movie.id, kFilmWithComments);
        QVERIFY(sent.movie.server_address.startsWith(m_service.baseUrl()));
        const QJsonObject onService = commentsOnService().last().toObject();
        QCOMPARE(onService["id"].toInteger(), sent.id);
        QCOMPARE(onService["movie_id"].toInteger(), kFilmWithComments);
        QCOMPARE(onService["state"].toString(), QStringLiteral("under_review"));
        QCOMPARE(sent.created_at, onService["created_at"].toString());

        QCOMPARE(details()->comments().size(), listed + 1);
        QCOMPARE(details()->comments().last(), sent);
        QVERIFY(kinelo::test::roleValue(*details()->commentModel(), int(listed), "underReview").toBool());
        QVERIFY(!comments()->canSend());
        QCOMPARE(comments()->commentText(), QString());
        QCOMPARE(rowTexts(mine(), "reviewLabel"), QStringList{QStringLiteral("درحال برسی")});
    }

    // Once reviewed, the film's next answer carries the service's copy: an approved comment shows
    // as the others do, a rejected one leaves the film's list; the user's list follows the box.
    void theReviewReachesTheUsersComments_data()
    {
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("added");
        QTest::newRow("approved") << false << QStringLiteral("در حال نمایش") << 1;
        QTest::newRow("rejected") << true << QStringLiteral("رد شده") << 0;
    }

    void theReviewReachesTheUsersComments()
    {
        QFETCH(bool, rejected);
        QFETCH(QString, label);
        QFETCH(int, added);
        showFilm(kFilmWithComments);
        const qsizetype listed = details()->comments().size() + added;
        const UserComment sent = sendOnFilm(kFilmWithComments, QStringLiteral("این بار بررسی میشود"));
        review(sent.id, rejected);
        details()->refresh();
        QTRY_COMPARE(rowTexts(mine(), "reviewLabel"), QStringList{label});
        QTRY_COMPARE(details()->comments().size(), listed);
        const UserComment kept = stored().all().value(0);
        QVERIFY(kept.confirmed);
        QCOMPARE(kept.is_rejected, rejected);
        QCOMPARE(details()->comments().last().id == sent.id, !rejected);
        QVERIFY(!kinelo::test::roleValue(*details()->commentModel(), listed - 1, "underReview").toBool());
    }

    // A failed send keeps the sheet open with the text, ready to send again; nothing is stored.
    void aFailedSendKeepsTheText_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("bar");
        QTest::newRow("error answer")
            << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/sendComment"}, {"msg", "ارسال نظر بسته است"}}}}
            << QStringLiteral("خطا | ارسال نظر بسته است");
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/sendComment"}}}} << kSendFailed;
        QTest::newRow("not JSON") << QJsonObject{{"not_json", QJsonObject{{"path", "/api/sendComment"}}}} << kSendFailed;
    }

    void aFailedSendKeepsTheText()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, bar);
        showFilm(kFilmWithComments);
        const QList<UserComment> listed = details()->comments();
        faults(fault);
        typeAndSend(QStringLiteral("نظری که نمیرسد"));
        QVERIFY(!comments()->canSend());
        QTRY_COMPARE(m_core.bars(), QStringList{bar});
        QVERIFY(comments()->sheetOpen());
        QVERIFY(comments()->canSend());
        QCOMPARE(comments()->commentText(), QStringLiteral("نظری که نمیرسد"));
        QCOMPARE(stored().all().size(), 0);
        QCOMPARE(details()->comments(), listed);
    }

    // A sheet closed while its comment is on the way stays unable to send until the next edit;
    // the comment, once accepted, is still the user's.
    void aSheetClosedDuringTheSendWaitsForAnEdit()
    {
        showFilm(kFilmWithComments);
        const qsizetype listed = details()->comments().size();
        typeAndSend(QStringLiteral("در راه است و بسته شد"));
        comments()->closeSheet();
        QTRY_COMPARE(stored().all().size(), 1);
        QVERIFY(!comments()->canSend());
        QVERIFY(!comments()->sheetOpen());
        QCOMPARE(details()->comments().size(), listed + 1);
    }

    // Every deletion encrypts the id under a vector of its own; the service's refusal keeps the
    // entry and shows the service's reason.
    void eachDeletionProtectsTheIdAnew()
    {
        const qint64 unknown = 777777;
        QVERIFY(stored().put({unknown, QStringLiteral("نظری که سرویس ندارد"), QString(), false, Movie{}, false}).ok());
        const qsizetype logged = deletionIds().size();
        comments()->deleteComment(unknown);
        QTRY_COMPARE(m_core.bars().size(), 1);
        comments()->deleteComment(unknown);
        QTRY_COMPARE(m_core.bars(), (QStringList{kUnknownComment, kUnknownComment}));
        QTRY_COMPARE(deletionIds().size(), logged + 2);

        const QStringList ids = deletionIds().mid(logged);
        QVERIFY(ids[0] != ids[1]);
        for (const QString& id : ids) {
            QVERIFY2(!id.contains(u'+') && !id.contains(u'/') && !id.contains(u'='), qPrintable(id));
            const QString base64 = QUrl::fromPercentEncoding(id.toLatin1());
            QCOMPARE(QByteArray::fromBase64(base64.toLatin1()).size(), 32);  // the vector and one block
            QCOMPARE(net::decryptServerText(base64, m_service.key()), QString::number(unknown));
        }
        QVERIFY(stored().contains(unknown));
        QCOMPARE(mine().rowCount(), 1);
    }

    // The entry leaves the box, and the list, only once the service agreed.
    void aDeletedCommentLeavesTheList()
    {
        const UserComment sent = sendOnFilm(3, QStringLiteral("این نظر پاک میشود"));
        QCOMPARE(mine().rowCount(), 1);
        comments()->deleteComment(sent.id);
        QTRY_COMPARE(mine().rowCount(), 0);
        QVERIFY(!stored().contains(sent.id));
        QCOMPARE(m_core.bars(), QStringList());
        const QJsonArray left = commentsOnService();
        QVERIFY(std::none_of(left.begin(), left.end(), [&](const QJsonValue& c) { return c["id"].toInteger() == sent.id; }));
    }

    void aFailedDeletionKeepsTheEntry_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("bar");
        QTest::newRow("error answer")
            << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/deleteComment"}, {"msg", "بعدا تلاش کنید"}}}}
            << QStringLiteral("خطا | بعدا تلاش کنید");
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/deleteComment"}}}} << kDeleteFailed;
        QTest::newRow("dropped") << QJsonObject{{"drop_after", QJsonObject{{"path", "/api/deleteComment"}, {"bytes", 0}}}}
                                 << kDeleteFailed;
    }

    void aFailedDeletionKeepsTheEntry()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, bar);
        const UserComment sent = sendOnFilm(3, QStringLiteral("این نظر میماند"));
        faults(fault);
        comments()->deleteComment(sent.id);
        QTRY_COMPARE(m_core.bars(), QStringList{bar});
        QVERIFY(stored().contains(sent.id));
        QCOMPARE(mine().rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(CommentsTest)
#include "tst_comments.moc"
