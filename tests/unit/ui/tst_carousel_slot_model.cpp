/*
 * Checks how a model that lists the same entries several times over maps its rows back to them and
 * reacts when they change. Before each test init() wraps a three-entry string list with three
 * repeats, giving nine slots, and attaches a QAbstractItemModelTester. The tests then edit or swap
 * the source list and read the result through row counts, slot texts and signal spies. The source
 * list lives for the whole run and is refilled each time, while the slot model and its tester are
 * built anew.
 */
#include "ui/carousel_slot_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <memory>

using namespace kinelo;

class CarouselSlotModelTest : public QObject
{
    Q_OBJECT

private:
    QStringListModel m_entries;
    std::unique_ptr<CarouselSlotModel> m_slots;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    QString slotText(int slot) const { return m_slots->data(m_slots->index(slot), Qt::DisplayRole).toString(); }

    // The slots' rows named in each dataChanged the spy saw, first to last.
    static QList<std::pair<int, int>> changedRows(const QSignalSpy& spy)
    {
        // dataChanged carries the top-left index, the bottom-right index and the roles. Only the
        // two rows are kept, so a change of one slot reads {4, 4} and a range reads {0, 8}.
        QList<std::pair<int, int>> rows;
        for (const QList<QVariant>& signal : spy)
            rows.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
        return rows;
    }

private slots:
    void init()
    {
        // Refilled because an earlier test may have left other strings, or none, in this shared
        // list.
        m_entries.setStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        m_slots = std::make_unique<CarouselSlotModel>();
        m_slots->setRepeats(3);
        m_slots->setEntries(&m_entries);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_slots.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // The tester watches the model, so it goes first.
        m_tester.reset();
        m_slots.reset();
    }

    void slotsRepeatTheEntries()
    {
        QCOMPARE(m_slots->entryCount(), 3);
        QCOMPARE(m_slots->rowCount(), 9);
        // A slot shows entry slot % 3: slot 4 gives entry 1, "b", and slot 8 gives entry 2, "c".
        QCOMPARE(slotText(0), QStringLiteral("a"));
        QCOMPARE(slotText(4), QStringLiteral("b"));
        QCOMPARE(slotText(8), QStringLiteral("c"));
        QCOMPARE(m_slots->roleNames(), m_entries.roleNames());

        QSignalSpy reset(m_slots.get(), &QAbstractItemModel::modelReset);
        m_slots->setRepeats(0);
        QCOMPARE(m_slots->rowCount(), 0);
        m_slots->setRepeats(1);
        QCOMPARE(m_slots->rowCount(), 3);
        QCOMPARE(reset.size(), 2);
    }

    void aChangedEntryChangesItsSlotInEveryRepeat()
    {
        QSignalSpy changed(m_slots.get(), &QAbstractItemModel::dataChanged);
        m_entries.setData(m_entries.index(1), QStringLiteral("B"));
        // Entry 1 recurs every three slots, at 1, 4 and 7. The slots are not adjacent, so each is
        // announced alone; one range from 1 to 7 would also name slots that did not change.
        QCOMPARE(changedRows(changed), (QList<std::pair<int, int>>{{1, 1}, {4, 4}, {7, 7}}));
        QCOMPARE(slotText(7), QStringLiteral("B"));
    }

    // A reloaded list as long as the last keeps the slots, so that the strip keeps its position.
    void aNewListOfTheSameLengthChangesTheSlotsInPlace()
    {
        QSignalSpy reset(m_slots.get(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(m_slots.get(), &QAbstractItemModel::dataChanged);
        m_entries.setStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        QCOMPARE(reset.size(), 0);
        // The string list announces a reset, which the slots turn into one change over all nine
        // rows.
        QCOMPARE(changedRows(changed), (QList<std::pair<int, int>>{{0, 8}}));
        QCOMPARE(slotText(5), QStringLiteral("z"));
    }

    void aListOfAnotherLengthMakesNewSlots()
    {
        QSignalSpy reset(m_slots.get(), &QAbstractItemModel::modelReset);
        QSignalSpy counted(m_slots.get(), &CarouselSlotModel::entryCountChanged);
        m_entries.setStringList({QStringLiteral("x")});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(counted.size(), 1);
        QCOMPARE(m_slots->rowCount(), 3);
        QCOMPARE(slotText(2), QStringLiteral("x"));

        // Two empty strings join "x", making three entries and nine slots. Both rows arrive in one
        // insertion, hence one further reset.
        m_entries.insertRows(1, 2);
        QCOMPARE(reset.size(), 2);
        QCOMPARE(m_slots->rowCount(), 9);
        m_entries.removeRows(0, 3);
        QCOMPARE(reset.size(), 3);
        QCOMPARE(m_slots->rowCount(), 0);
    }

    void otherEntriesMakeNewSlots()
    {
        QStringListModel other(QStringList{QStringLiteral("p"), QStringLiteral("q")});
        QSignalSpy entriesChanged(m_slots.get(), &CarouselSlotModel::entriesChanged);
        m_slots->setEntries(&other);
        QCOMPARE(entriesChanged.size(), 1);
        QCOMPARE(m_slots->rowCount(), 6);
        // With two entries the slot is taken modulo 2, so slot 3 shows entry 1.
        QCOMPARE(slotText(3), QStringLiteral("q"));

        // The former entries are no longer followed.
        QSignalSpy reset(m_slots.get(), &QAbstractItemModel::modelReset);
        m_entries.setStringList({});
        QCOMPARE(reset.size(), 0);
        // Also lets go of the local list, which is destroyed before cleanup() destroys the slots.
        m_slots->setEntries(nullptr);
        QCOMPARE(m_slots->rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(CarouselSlotModelTest)
#include "tst_carousel_slot_model.moc"
