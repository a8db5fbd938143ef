/*
 * Presents parts as a flat list, each row pairing a part with its seen mark. New lists come in
 * through replace, which picks between a full reset and single-row updates; views read rows by
 * role through data, while partAt hands the whole part to C++ callers.
 */
#include "part_list_model.h"

namespace kinelo {

PartListModel::PartListModel(QObject* parent) : QAbstractListModel(parent) {}

void PartListModel::replace(const QList<Entry>& entries)
{
    // Seen marks are left out of this comparison: if only the second of three parts was just
    // played, the reset is skipped and row 1 alone emits dataChanged. Past this branch both lists
    // have the same length, so m_entries[row] below stays in range.
    if (!sameParts(entries)) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (entries[row].seen == m_entries[row].seen)
            continue;
        m_entries[row].seen = entries[row].seen;
        emit dataChanged(index(int(row)), index(int(row)), {SeenRole});
    }
}

bool PartListModel::sameParts(const QList<Entry>& entries) const
{
    // The sizes are compared first because this form of std::equal reads as many elements from
    // m_entries as entries holds.
    return entries.size() == m_entries.size() &&
           std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(),
                      [](const Entry& a, const Entry& b) { return a.part == b.part; });
}

std::optional<SeasonPart> PartListModel::partAt(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries[row].part;
}

int PartListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PartListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case TitleRole: return entry.part.title;
    case HasFileRole: return entry.part.file.has_value();
    case HasSubtitleRole: return entry.part.subtitle.has_value();
    case SeenRole: return entry.seen;
    default: return {};
    }
}

QHash<int, QByteArray> PartListModel::roleNames() const
{
    return {{TitleRole, "title"}, {HasFileRole, "hasFile"}, {HasSubtitleRole, "hasSubtitle"}, {SeenRole, "seen"}};
}

} // namespace kinelo
