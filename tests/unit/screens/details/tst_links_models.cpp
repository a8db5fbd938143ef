/*
 * Feeds lists to the two models behind the links area through replace(), then checks both the
 * stored rows and the signals that went out. A slot ending in _data fills a table, and QtTest runs
 * the slot of the same name once for each of its rows. Where signals are counted, the model gets a
 * starting list first and the spies are attached afterwards, so the first fill never enters the
 * counts. An attached QAbstractItemModelTester reports a breach of Qt's model rules as a failure
 * of the running test.
 */
#include "screens/details/part_list_model.h"
#include "screens/details/season_list_model.h"
#include "support/model_roles.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using kinelo::test::roleValue;
using Entry = PartListModel::Entry;

namespace {

// Everything in the part follows from the id: part(2) has the paths films/2.mkv and films/2.srt.
// Two calls with the same arguments therefore give equal parts, which lets the tables build a list
// anew and still expect "unchanged". A file or subtitle that is not offered is nullopt, not an
// empty path.
SeasonPart part(qint64 id, bool hasFile = true, bool hasSubtitle = true)
{
    return {id, QStringLiteral("قسمت %1").arg(id),
            hasFile ? std::optional(QStringLiteral("films/%1.mkv").arg(id)) : std::nullopt,
            hasSubtitle ? std::optional(QStringLiteral("films/%1.srt").arg(id)) : std::nullopt};
}

// The third part starts as seen, so the tables can tell a mark that was already set from one that
// has just changed.
const QList<Entry> kThreeParts{{part(1), false}, {part(2), false}, {part(3), true}};

} // namespace

// The rows of the details page's links area: the parts with their seen marks, and the season tabs.
class LinksModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowWhatAPartOffers_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<bool>("hasSubtitle");
        QTest::addColumn<bool>("seen");
        QTest::newRow("video and subtitle, played") << Entry{part(4), true} << true << true << true;
        QTest::newRow("video only") << Entry{part(4, true, false), false} << true << false << false;
        QTest::newRow("no file") << Entry{part(4, false, false), false} << false << false << false;
    }

    void rowsShowWhatAPartOffers()
    {
        QFETCH(Entry, entry);
        QFETCH(bool, hasFile);
        QFETCH(bool, hasSubtitle);
        QFETCH(bool, seen);
        PartListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({entry});
        QCOMPARE(roleValue(model, 0, "title").toString(), QStringLiteral("قسمت 4"));
        QCOMPARE(roleValue(model, 0, "hasFile").toBool(), hasFile);
        QCOMPARE(roleValue(model, 0, "hasSubtitle").toBool(), hasSubtitle);
        QCOMPARE(roleValue(model, 0, "seen").toBool(), seen);
        // partAt() answers with an optional, so the expected part is wrapped too; the whole part
        // must come back, paths included.
        QCOMPARE(model.partAt(0), std::optional(entry.part));
    }

    // Another season or film resets the rows; a part played meanwhile changes only its own row's
    // mark, so the list on screen keeps its place.
    void aNewListResetsOrMarksTheRowsThatChanged_data()
    {
        QTest::addColumn<QList<Entry>>("next");
        QTest::addColumn<int>("resets");
        // Stays empty wherever a reset is expected: a reset already makes a view read all rows
        // again, and an extra dataChanged would fail the comparison.
        QTest::addColumn<QList<int>>("changedRows");
        QTest::newRow("unchanged") << kThreeParts << 0 << QList<int>{};
        QTest::newRow("one part played")
            << QList<Entry>{{part(1), false}, {part(2), true}, {part(3), true}} << 0 << QList<int>{1};
        QTest::newRow("another season")
            << QList<Entry>{{part(7), false}, {part(8), false}, {part(9), false}} << 1 << QList<int>{};
        // Parts 1 and 2 are both unseen, so only their order differs from the starting list.
        QTest::newRow("the same parts in another order")
            << QList<Entry>{{part(2), false}, {part(1), false}, {part(3), true}} << 1 << QList<int>{};
        // Id, file and subtitle stay those of part 2 and only the title differs, so comparing ids
        // alone would wrongly leave the old title on screen.
        QTest::newRow("a part renamed")
            << QList<Entry>{{part(1), false}, {{2, QStringLiteral("تازه"), part(2).file, part(2).subtitle}, false},
                            {part(3), true}}
            << 1 << QList<int>{};
        // The parentheses make the entry join the copied list; without them it would be streamed
        // into the next column of the table.
        QTest::newRow("a part more") << (QList<Entry>(kThreeParts) << Entry{part(4), false}) << 1 << QList<int>{};
        QTest::newRow("a part less") << kThreeParts.first(2) << 1 << QList<int>{};
        QTest::newRow("no parts") << QList<Entry>{} << 1 << QList<int>{};
    }

    void aNewListResetsOrMarksTheRowsThatChanged()
    {
        QFETCH(QList<Entry>, next);
        QFETCH(int, resets);
        QFETCH(QList<int>, changedRows);
        PartListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace(kThreeParts);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.replace(next);
        QCOMPARE(reset.size(), resets);
        QList<int> rows;
        // One signal may cover one row only, so its top left and bottom right index must be equal,
        // and it must name SeenRole and nothing else. For "one part played" the loop collects {1};
        // after a reset there is no signal to walk through.
        for (const QList<QVariant>& signal : changed) {
            const auto topLeft = signal.at(0).value<QModelIndex>();
            QCOMPARE(signal.at(1).value<QModelIndex>(), topLeft);
            QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{PartListModel::SeenRole});
            rows.append(topLeft.row());
        }
        QCOMPARE(rows, changedRows);
        // The contents are compared in each case, so a model that sends the right signals but
        // keeps its old rows fails as well.
        QCOMPARE(model.rowCount(), next.size());
        for (int row = 0; row < next.size(); ++row) {
            QCOMPARE(model.partAt(row), std::optional(next[row].part));
            QCOMPARE(roleValue(model, row, "seen").toBool(), next[row].seen);
        }
    }

    void onlyListedRowsHaveAPart()
    {
        PartListModel model;
        model.replace(kThreeParts);
        // Both ends are tried: -1, which is also the row of an invalid index, and 3, one past the
        // last of three rows. Each must give nullopt instead of reading outside the list.
        QCOMPARE(model.partAt(-1), std::nullopt);
        QCOMPARE(model.partAt(3), std::nullopt);
        QCOMPARE(model.partAt(2), std::optional(part(3)));
    }

    void seasonTabsFollowTheTitles_data()
    {
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<int>("resets");
        QTest::newRow("the same seasons") << QStringList{"فصل 1", "فصل 2"} << 0;
        QTest::newRow("a season more") << QStringList{"فصل 1", "فصل 2", "فصل 3"} << 1;
        QTest::newRow("another series") << QStringList{"فصل اول"} << 1;
    }

    void seasonTabsFollowTheTitles()
    {
        QFETCH(QStringList, next);
        QFETCH(int, resets);
        SeasonListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({QStringLiteral("فصل 1"), QStringLiteral("فصل 2")});
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.replace(next);
        // The same two titles must cause no reset; a third title, or a single other one, must
        // cause exactly one.
        QCOMPARE(reset.size(), resets);
        QCOMPARE(model.rowCount(), next.size());
        for (int row = 0; row < next.size(); ++row)
            QCOMPARE(roleValue(model, row, "title").toString(), next[row]);
    }
};

// The models need no window, so a core application is enough. The class is declared in a source
// file, which is why its generated moc code is included below.
QTEST_GUILESS_MAIN(LinksModelsTest)
#include "tst_links_models.moc"
