/*
 * Joins two row-aligned lists into one model: headlines held here, and films held in an inner
 * FilmListModel that answers the remaining roles. replace() fills both within one reset, and later
 * changes to film rows are passed on under this model's own indexes.
 */
#include "series_news_model.h"

namespace kinelo {

SeriesNewsListModel::SeriesNewsListModel(store::CategoryStore categories, store::SavedFilmsStore saved,
                                         QObject* parent)
    : QAbstractListModel(parent), m_films(std::move(categories), std::move(saved))
{
    // The inner model's indexes belong to that model, so only their row numbers are carried over:
    // row 4 there is row 4 here.
    connect(&m_films, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                emit dataChanged(index(first.row()), index(last.row()), roles);
            });
}

void SeriesNewsListModel::replace(const QList<SeriesNewsItem>& items)
{
    QList<Movie> films;
    films.reserve(items.size());
    beginResetModel();
    m_headlines.clear();
    for (const SeriesNewsItem& item : items) {
        m_headlines.append({item.title, item.time_created});
        films.append(item.movie);
    }
    m_films.replace(films);
    endResetModel();
}

int SeriesNewsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headlines.size());
}

QVariant SeriesNewsListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index that is invalid, out of range or has a parent, which keeps the at() below
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Headline& headline = m_headlines.at(index.row());
    switch (role) {
    case TitleRole: return headline.title;
    case TimeCreatedRole: return headline.timeCreated;
    default: return m_films.data(m_films.index(index.row()), role);
    }
}

QHash<int, QByteArray> SeriesNewsListModel::roleNames() const
{
    QHash<int, QByteArray> names = m_films.roleNames();
    names.insert(TitleRole, "title");
    names.insert(TimeCreatedRole, "timeCreated");
    return names;
}

} // namespace kinelo
