#include "season_list_model.h"

namespace kinelo {

SeasonListModel::SeasonListModel(QObject* parent) : QAbstractListModel(parent) {}

void SeasonListModel::replace(const QStringList& titles)
{
    if (titles == m_titles)
        return;
    beginResetModel();
    m_titles = titles;
    endResetModel();
}

int SeasonListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant SeasonListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != TitleRole)
        return {};
    return m_titles[index.row()];
}

QHash<int, QByteArray> SeasonListModel::roleNames() const
{
    return {{TitleRole, "title"}};
}

} // namespace kinelo
