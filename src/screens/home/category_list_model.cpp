/*
 * Maps the roles of a category to its name and film count; the records themselves are kept by the
 * base class.
 */
#include "category_list_model.h"

namespace kinelo {

QVariant CategoryListModel::roleValue(const Category& category, int role) const
{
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
