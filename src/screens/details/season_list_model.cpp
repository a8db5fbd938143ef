/*
 * Gives views each season's title under one role; a request for another role yields an invalid
 * QVariant.
 */
#include "season_list_model.h"

namespace kinelo {

QVariant SeasonListModel::roleValue(const QString& title, int role) const
{
    return role == TitleRole ? QVariant(title) : QVariant();
}

QHash<int, QByteArray> SeasonListModel::roleNames() const
{
    return {{TitleRole, "title"}};
}

} // namespace kinelo
