/*
 * Feeds the views with search hits, saved links and the details of one hit. The first two models
 * only map a role to a field, or to a part of the score badge, and leave the records to their base
 * class. The details model flattens sections into rows itself and asks a callback whether a row is
 * saved, so its owner must call refreshSaved when the saved links change.
 */
#include "drovane_models.h"

#include "drovane_score.h"

namespace kinelo {

QHash<int, QByteArray> DrovaneResultModel::roleNames() const
{
    return {{TitleRole, "title"},
            {ThumbnailRole, "thumbnail"},
            {HitIdRole, "hitId"},
            {ScoreTextRole, "scoreText"},
            {ScoreBackgroundRole, "scoreBackground"},
            {ScoreForegroundRole, "scoreForeground"}};
}

QVariant DrovaneResultModel::roleValue(const DrovaneResult& result, int role) const
{
    switch (role) {
    case TitleRole:
        return result.title;
    case ThumbnailRole:
        return result.thumbnail;
    case HitIdRole:
        return result.id;
    case ScoreTextRole:
        // The badge is worked out anew for each of the three roles; all come from the same score,
        // so text and colours agree.
        return drovaneScoreBadge(result.score).text;
    case ScoreBackgroundRole:
        return drovaneScoreBadge(result.score).background;
    case ScoreForegroundRole:
        return drovaneScoreBadge(result.score).foreground;
    default:
        return {};
    }
}

QHash<int, QByteArray> DrovaneSavedModel::roleNames() const
{
    return {{LabelRole, "label"}, {LinkRole, "link"}};
}

QVariant DrovaneSavedModel::roleValue(const DrovaneEntry& entry, int role) const
{
    switch (role) {
    case LabelRole:
        return entry.label;
    case LinkRole:
        return entry.link;
    default:
        return {};
    }
}

// The check must hold a function: data calls it without testing for an empty one.
DrovaneDetailsModel::DrovaneDetailsModel(SavedCheck isSaved, QObject* parent)
    : QAbstractListModel(parent), m_isSaved(std::move(isSaved))
{
}

void DrovaneDetailsModel::replace(const DrovaneDetails& details)
{
    // Details and rows change inside one reset, so a view does not read rows of the old hit with
    // the new details. Sections of 2 and 3 links give five rows with the sections 0, 0, 1, 1, 1.
    beginResetModel();
    m_details = details;
    m_rows.clear();
    for (int section = 0; section < m_details.sections.size(); ++section)
        for (const DrovaneLink& link : m_details.sections.at(section).links)
            m_rows.append({section, link});
    endResetModel();
    emit detailsChanged();
}

const DrovaneLink* DrovaneDetailsModel::linkAt(int row) const
{
    // The pointer leads into m_rows, so it holds only until the next replace.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).link : nullptr;
}

void DrovaneDetailsModel::refreshSaved()
{
    // Without rows the last index would be row -1, which is no valid index.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SavedRole});
}

QStringList DrovaneDetailsModel::sectionTitles() const
{
    // A section without links has no row but keeps its title here, so the section number of a row
    // stays the right position in this list.
    QStringList titles;
    titles.reserve(m_details.sections.size());
    for (const DrovaneSection& section : m_details.sections)
        titles.append(section.title);
    return titles;
}

int DrovaneDetailsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DrovaneDetailsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case SectionRole:
        return QString::number(row.section);
    case TextRole:
        return row.link.text();
    case LinkRole:
        return row.link.link;
    case BookmarkableRole:
        return m_details.isMovie;
    case SavedRole:
        // The film test comes first, so the check is not called for a series. Its answer is not
        // stored but asked for at each read.
        return m_details.isMovie && m_isSaved(m_details.title, row.link);
    default:
        return {};
    }
}

QHash<int, QByteArray> DrovaneDetailsModel::roleNames() const
{
    return {{SectionRole, "section"},
            {TextRole, "text"},
            {LinkRole, "link"},
            {BookmarkableRole, "bookmarkable"},
            {SavedRole, "saved"}};
}

} // namespace kinelo
