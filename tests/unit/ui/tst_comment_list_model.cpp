#include "support/model_roles.h"
#include "ui/comment_list_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using kinelo::test::roleValue;

namespace {

// Text and date both derive from the id, so a row's content tells which comment it came from. The
// date is well formed for a one-digit id only: 3 gives 2024-05-03, while 500 gives 2024-05-0500,
// so a test that reads the date needs an id from 1 to 9.
UserComment comment(qint64 id, bool confirmed)
{
    return {id, QStringLiteral("متن %1").arg(id), QStringLiteral("2024-05-0%1").arg(id), confirmed, Movie{}, false};
}

} // namespace

// The comments as the comments sheet lists them.
class CommentListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowTheCommentsInOrder()
    {
        CommentListModel model;
        // In this mode a breach of the item model contract, such as a row count that disagrees
        // with the signals, fails the running test. Declared after the model, the tester is
        // destroyed before it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({comment(3, true), comment(500, false)});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(roleValue(model, 0, "text").toString(), QStringLiteral("متن 3"));
        QCOMPARE(roleValue(model, 0, "createdAt").toString(), QStringLiteral("2024-05-03"));
        // The role is the opposite of the confirmation: comment 3 is confirmed and gives false,
        // comment 500 is not and gives true.
        QCOMPARE(roleValue(model, 0, "underReview").toBool(), false);
        QCOMPARE(roleValue(model, 1, "text").toString(), QStringLiteral("متن 500"));
        QCOMPARE(roleValue(model, 1, "underReview").toBool(), true);
    }

    // The review state wins over the confirmation when the service rejected a comment.
    void theReviewStateOfAComment_data()
    {
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        // The four rows cover each pairing of the two flags. Both rejected rows expect the same
        // label and colour, which shows that the confirmation counts only for a comment that was
        // not rejected.
        QTest::newRow("rejected after review") << true << true << QStringLiteral("رد شده") << QStringLiteral("#ff282a");
        QTest::newRow("rejected, never listed") << true << false << QStringLiteral("رد شده") << QStringLiteral("#ff282a");
        QTest::newRow("just sent") << false << false << QStringLiteral("درحال برسی") << QStringLiteral("#c28500");
        QTest::newRow("approved") << false << true << QStringLiteral("در حال نمایش") << QStringLiteral("#4caf50");
    }

    void theReviewStateOfAComment()
    {
        QFETCH(bool, rejected);
        QFETCH(bool, confirmed);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        UserComment reviewed = comment(9, confirmed);
        reviewed.is_rejected = rejected;
        CommentListModel model;
        model.replace({reviewed});
        QCOMPARE(roleValue(model, 0, "reviewLabel").toString(), label);
        // QColor::name() gives "#rrggbb" in lower case, so the colours in the table must be
        // written that way too.
        QCOMPARE(roleValue(model, 0, "reviewColour").value<QColor>().name(), colour);
    }

    // The list of the user's comments shows each comment's film by its poster and English name.
    void aRowNamesItsFilm()
    {
        UserComment own = comment(12, false);
        own.movie.name_en = QStringLiteral("The Film");
        own.movie.server_address = QStringLiteral("https://files.example");
        own.movie.image = QStringLiteral("posters/4.jpg");
        CommentListModel model;
        model.replace({own});
        QCOMPARE(roleValue(model, 0, "filmName").toString(), QStringLiteral("The Film"));
        QCOMPARE(roleValue(model, 0, "poster").toString(), QStringLiteral("https://files.example/posters/4.jpg"));
    }

    // A list answered again unchanged (a refresh) leaves the rows on screen alone.
    void aNewListResetsTheRowsUnlessItIsTheSame_data()
    {
        QTest::addColumn<QList<UserComment>>("next");
        QTest::addColumn<int>("resets");
        QTest::addColumn<int>("countChanges");
        QTest::newRow("the same comments") << QList<UserComment>{comment(1, true), comment(2, false)} << 0 << 0;
        // Differs from the first list only in the confirmation of comment 2, so comparing ids or
        // lengths would miss it. The length stays 2, hence a reset without a count change.
        QTest::newRow("the user's comment reviewed")
            << QList<UserComment>{comment(1, true), comment(2, true)} << 1 << 0;
        QTest::newRow("another film's comments") << QList<UserComment>{comment(7, true)} << 1 << 1;
        QTest::newRow("no comments") << QList<UserComment>{} << 1 << 1;
    }

    void aNewListResetsTheRowsUnlessItIsTheSame()
    {
        QFETCH(QList<UserComment>, next);
        QFETCH(int, resets);
        QFETCH(int, countChanges);
        CommentListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({comment(1, true), comment(2, false)});
        // The spies start after the first replace(), so that filling the model is not counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy count(&model, &CommentListModel::countChanged);

        model.replace(next);
        QCOMPARE(reset.size(), resets);
        // Holds for each row of the table: a list that differs is announced as a reset, never as
        // changed rows.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(count.size(), countChanges);
        QCOMPARE(model.count(), next.size());
        QCOMPARE(model.rowCount(), next.size());
    }
};

QTEST_GUILESS_MAIN(CommentListModelTest)
#include "tst_comment_list_model.moc"
