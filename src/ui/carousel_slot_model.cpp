/*
 * Presents the rows of another model several times over without copying their data. Reads go
 * straight to the entries, while the number of slots comes from a stored row count that makeSlots
 * refreshes inside a model reset. Signals of the entries lead either to such a reset or, when the
 * count is unchanged, to dataChanged for the slots concerned.
 */
#include "carousel_slot_model.h"

namespace kinelo {

void CarouselSlotModel::setEntries(QAbstractItemModel* entries)
{
    if (m_entries == entries)
        return;
    // Without this, the former entries would go on resetting the slots of the new ones.
    if (m_entries)
        m_entries->disconnect(this);
    m_entries = entries;
    if (m_entries) {
        connect(m_entries, &QAbstractItemModel::modelReset, this, &CarouselSlotModel::entriesReset);
        connect(m_entries, &QAbstractItemModel::dataChanged, this, &CarouselSlotModel::entriesChangedInRows);
        connect(m_entries, &QAbstractItemModel::rowsInserted, this, &CarouselSlotModel::makeSlots);
        connect(m_entries, &QAbstractItemModel::rowsRemoved, this, &CarouselSlotModel::makeSlots);
        connect(m_entries, &QAbstractItemModel::rowsMoved, this, &CarouselSlotModel::makeSlots);
        connect(m_entries, &QAbstractItemModel::layoutChanged, this, &CarouselSlotModel::makeSlots);
    }
    makeSlots();
    emit entriesChanged();
}

void CarouselSlotModel::setRepeats(int repeats)
{
    // Clamped before the comparison, so going from 0 to -1 is no change and emits nothing.
    repeats = std::max(0, repeats);
    if (m_repeats == repeats)
        return;
    m_repeats = repeats;
    makeSlots();
    emit repeatsChanged();
}

void CarouselSlotModel::makeSlots()
{
    const int before = m_entryCount;
    beginResetModel();
    m_entryCount = m_entries ? m_entries->rowCount() : 0;
    endResetModel();
    // Emitted after the reset has ended, so that handlers already find the new rows.
    if (m_entryCount != before)
        emit entryCountChanged();
}

void CarouselSlotModel::entriesReset()
{
    if (m_entries->rowCount() != m_entryCount) {
        makeSlots();
        return;
    }
    // With no slots there is no valid index to report; this happens with empty entries or zero
    // repeats.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

void CarouselSlotModel::entriesChangedInRows(const QModelIndex& first, const QModelIndex& last,
                                             const QList<int>& roles)
{
    // Each changed entry is shown once per repeat: with 3 entries and 2 repeats, a change in row 1
    // is reported for slots 1 and 4.
    for (int repeat = 0; repeat < m_repeats; ++repeat) {
        const int offset = repeat * m_entryCount;
        emit dataChanged(index(offset + first.row()), index(offset + last.row()), roles);
    }
}

int CarouselSlotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_entryCount * m_repeats;
}

QVariant CarouselSlotModel::data(const QModelIndex& index, int role) const
{
    if (!m_entries || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A valid index implies at least one slot, so the divisor is not zero. With 3 entries, slot 4
    // reads entry 1.
    return m_entries->data(m_entries->index(index.row() % m_entryCount, 0), role);
}

QHash<int, QByteArray> CarouselSlotModel::roleNames() const
{
    return m_entries ? m_entries->roleNames() : QHash<int, QByteArray>();
}

} // namespace kinelo
