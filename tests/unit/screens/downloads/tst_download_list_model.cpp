/*
 * Drives the download list through replace() and checks the texts of its rows and the signals each
 * new list causes. Two ways of change are told apart: other downloads, or the same ones in another
 * order, reset the model during the call, while new values of the same downloads are gathered and
 * announced later from the event loop. That is why resets are compared directly and row changes
 * with QTRY_COMPARE, which keeps processing events until the values match or time runs out. The
 * signal tests start from the same two records and attach their spies after that first fill.
 */
#include "screens/downloads/download_list_model.h"
#include "support/model_roles.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using kinelo::test::roleValue;

namespace {

// The name goes into both url and path, and the other fields are fixed. Two records of one name
// thus differ only in progress and stand for the same download, while another name stands for
// another download.
DownloadRecord record(const QString& name, double progress = 0.0)
{
    DownloadRecord r;
    r.film.name_en = QStringLiteral("Comet");
    r.film.name_fa = QStringLiteral("دنباله‌دار");
    r.film.image = QStringLiteral("img/comet.jpg");
    r.film.server_address = QStringLiteral("http://files.test");
    r.url = QStringLiteral("http://files.test/") + name + QStringLiteral("?dl");
    r.path = QStringLiteral("/downloads/") + name;
    r.size = 1'500'000'000;
    r.progress = progress;
    r.title = QStringLiteral("کیفیت 1080p");
    return r;
}

// Flattens the dataChanged signals into row numbers, in the order they were sent and with repeats
// kept. A signal over rows 0 to 1 gives {0, 1}, the same as two signals of one row each, so
// callers do not depend on whether neighbouring rows are joined.
QList<int> rowsOf(const QSignalSpy& changed)
{
    QList<int> rows;
    for (const QList<QVariant>& signal : changed) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        const auto bottomRight = signal.at(1).value<QModelIndex>();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            rows.append(row);
    }
    return rows;
}

const QList<DownloadRecord> kTwoFiles{record(QStringLiteral("a.mkv")), record(QStringLiteral("b.mkv"))};

} // namespace

// The downloads page's rows: their texts, and which signals a new list of records gives.
class DownloadListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreFormattedForTheEntry_data()
    {
        QTest::addColumn<bool>("isVideo");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("progressText");
        QTest::addColumn<bool>("playable");
        // The fraction is shown as a percentage with one decimal: 0.425 becomes "42.5 %". The
        // entry cannot be played while done is false.
        QTest::newRow("a film file under way") << true << 0.425 << false << "42.5 %" << false;
        QTest::newRow("a film file whole") << true << 1.0 << true << "100.0 %" << true;
        // A finished subtitle counts as playable too; the kind of file makes no difference to that
        // role.
        QTest::newRow("a subtitle whole") << false << 1.0 << true << "100.0 %" << true;
    }

    void rowsAreFormattedForTheEntry()
    {
        QFETCH(bool, isVideo);
        QFETCH(double, progress);
        QFETCH(bool, done);
        QFETCH(QString, progressText);
        QFETCH(bool, playable);
        DownloadRecord r = record(QStringLiteral("a.mkv"), progress);
        r.isVideo = isVideo;
        r.done = done;
        DownloadListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({r});

        QCOMPARE(roleValue(model, 0, "isVideo").toBool(), isVideo);
        QCOMPARE(roleValue(model, 0, "nameEn").toString(), QStringLiteral("Comet"));
        QCOMPARE(roleValue(model, 0, "nameFa").toString(), QStringLiteral("دنباله‌دار"));
        // The quotation marks and the space on either side belong to the text the model returns.
        QCOMPARE(roleValue(model, 0, "title").toString(), QStringLiteral(" \"کیفیت 1080p\" "));
        // The poster address joins the film's server address and its relative image path with a
        // slash.
        QCOMPARE(roleValue(model, 0, "poster").toString(), QStringLiteral("http://files.test/img/comet.jpg"));
        QCOMPARE(roleValue(model, 0, "progress").toDouble(), progress);
        QCOMPARE(roleValue(model, 0, "progressText").toString(), progressText);
        // The size is counted in decimal units: 1,500,000,000 / 1,000,000,000 gives 1.50. Dividing
        // by 1024 three times would give 1.40.
        QCOMPARE(roleValue(model, 0, "sizeText").toString(), QStringLiteral("حجم فایل : 1.50Gb"));
        QCOMPARE(roleValue(model, 0, "playable").toBool(), playable);
        QCOMPARE(roleValue(model, 0, "done").toBool(), done);
        // This text is built for film files as well as subtitles, since the expectation is the
        // same for each row of the table.
        QCOMPARE(roleValue(model, 0, "subtitleText").toString(),
                 QStringLiteral("زیر نویس فیلم \"Comet - دنباله‌دار\" - کیفیت 1080p"));
    }

    // A download added, removed or moved resets the list at once; the page never sees rows
    // inserted or removed one by one.
    void otherRecordsResetTheListAtOnce_data()
    {
        QTest::addColumn<QList<DownloadRecord>>("next");
        QTest::newRow("a download added") << (QList<DownloadRecord>(kTwoFiles) << record(QStringLiteral("c.srt")));
        // Dropping the first record moves b.mkv from row 1 to row 0, so the row that remains
        // changes its place too.
        QTest::newRow("a download removed") << kTwoFiles.mid(1);
        QTest::newRow("the last one removed") << QList<DownloadRecord>{};
        QTest::newRow("the same downloads in another order")
            << QList<DownloadRecord>{kTwoFiles.at(1), kTwoFiles.at(0)};
        // The row count and the second record stay the same, so comparing sizes alone would miss
        // this change.
        QTest::newRow("another file in the same place")
            << QList<DownloadRecord>{record(QStringLiteral("z.mkv")), kTwoFiles.at(1)};
    }

    void otherRecordsResetTheListAtOnce()
    {
        QFETCH(QList<DownloadRecord>, next);
        DownloadListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace(kTwoFiles);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        model.replace(next);
        // Compared without waiting: the reset must have happened by the time replace() returns.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(removed.size(), 0);
        QCOMPARE(model.rowCount(), next.size());
        for (int row = 0; row < next.size(); ++row)
            QCOMPARE(roleValue(model, row, "progressText").toString(), QStringLiteral("0.0 %"));
    }

    // Progress stored after every chunk reaches the page as one change per row and refresh.
    void progressChangesOnlyItsOwnRowOncePerRefresh()
    {
        DownloadListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace(kTwoFiles);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Both calls run before the event loop gets a turn, so no signal may be out yet. The wait
        // below must then find row 1 once, not twice, and the text must come from the later value,
        // 0.3.
        model.replace({kTwoFiles.at(0), record(QStringLiteral("b.mkv"), 0.2)});
        model.replace({kTwoFiles.at(0), record(QStringLiteral("b.mkv"), 0.3)});
        QCOMPARE(changed.size(), 0);
        QTRY_COMPARE(rowsOf(changed), QList<int>{1});
        QCOMPARE(reset.size(), 0);
        QCOMPARE(roleValue(model, 1, "progressText").toString(), QStringLiteral("30.0 %"));

        // The first call repeats the values already held and must add nothing. The second changes
        // both rows. The spy is not cleared, so the 1 of the earlier refresh stands in front of
        // the new 0 and 1.
        model.replace({kTwoFiles.at(0), record(QStringLiteral("b.mkv"), 0.3)});
        model.replace({record(QStringLiteral("a.mkv"), 0.1), record(QStringLiteral("b.mkv"), 0.4)});
        QTRY_COMPARE(rowsOf(changed), (QList<int>{1, 0, 1}));
    }

    // A refresh names only the roles whose shown value changed, so that the entry redraws its
    // progress without making its names and poster again.
    void aRefreshNamesTheRolesThatChanged_data()
    {
        QTest::addColumn<DownloadRecord>("next");
        QTest::addColumn<QStringList>("roles");
        // Each record here keeps the name b.mkv and so remains the download in row 1. It differs
        // from the starting record only in the fields set, which keeps the list from being reset.
        DownloadRecord progressed = record(QStringLiteral("b.mkv"), 0.5);
        DownloadRecord finished = record(QStringLiteral("b.mkv"), 1.0);
        finished.done = true;
        DownloadRecord renamed = record(QStringLiteral("b.mkv"));
        renamed.film.name_en = QStringLiteral("Meteor");
        DownloadRecord resized = record(QStringLiteral("b.mkv"));
        resized.size = 2'500'000'000;
        QTest::newRow("progress") << progressed << QStringList{"progress", "progressText"};
        // The done flag changes two roles, done and playable; the step from 0.0 to 1.0 changes the
        // two progress roles.
        QTest::newRow("finished") << finished << QStringList{"progress", "progressText", "playable", "done"};
        // The English name is also part of the subtitle text, so one changed field has to name two
        // roles.
        QTest::newRow("a film's name") << renamed << QStringList{"nameEn", "subtitleText"};
        QTest::newRow("size") << resized << QStringList{"sizeText"};
    }
    void aRefreshNamesTheRolesThatChanged()
    {
        QFETCH(DownloadRecord, next);
        QFETCH(QStringList, roles);
        DownloadListModel model;
        model.replace(kTwoFiles);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.replace({kTwoFiles.at(0), next});
        // Row 0 is handed over unchanged, so a single signal is expected, and its third argument
        // holds the roles.
        QTRY_COMPARE(changed.size(), 1);
        QStringList named;
        // Role numbers are turned into names through the model's own table, which lets the test
        // data use the names.
        const QHash<int, QByteArray> names = model.roleNames();
        for (const int role : changed.at(0).at(2).value<QList<int>>())
            named.append(QString::fromLatin1(names.value(role)));
        // The order of roles within a signal carries no meaning, so both lists are sorted before
        // they are compared.
        named.sort();
        roles.sort();
        QCOMPARE(named, roles);
    }

    // A change still waiting for its refresh belongs to a row that a reset has replaced: only the
    // rows changed after the reset are refreshed.
    void aResetDropsTheChangesWaitingForTheRefresh()
    {
        DownloadListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace(kTwoFiles);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Leaves a change of row 0 waiting. The next call brings other files and resets, and the
        // last one changes row 1 of the new list. If the waiting change outlived the reset, the
        // rows would read {0, 1} instead of {1}.
        model.replace({record(QStringLiteral("a.mkv"), 0.5), kTwoFiles.at(1)});
        const QList<DownloadRecord> other{record(QStringLiteral("c.mkv")), record(QStringLiteral("d.mkv"))};
        model.replace(other);
        model.replace({other.at(0), record(QStringLiteral("d.mkv"), 0.5)});
        QTRY_COMPARE(rowsOf(changed), QList<int>{1});
        QCOMPARE(roleValue(model, 0, "progressText").toString(), QStringLiteral("0.0 %"));
    }
};

// No window is needed, but the application object is: the delayed refresh arrives while
// QTRY_COMPARE processes events.
QTEST_GUILESS_MAIN(DownloadListModelTest)
#include "tst_download_list_model.moc"
