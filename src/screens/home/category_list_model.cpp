#include "category_list_model.h"

namespace kinelo {

void CategoryListModel::replace(const QList<Category>& categories)
{
    beginResetModel();
    m_categories = categories;
    endResetModel();
}

int CategoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant CategoryListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Category& category = m_categories.at(index.row());
    switch (role) {
    case NameRole: return category.name;
    case MovieCountRole: return category.count_movie;
    default: return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {{NameRole, "name"}, {MovieCountRole, "movieCount"}};
}

} // namespace kinelo
