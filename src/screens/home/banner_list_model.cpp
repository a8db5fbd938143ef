/*
 * Holds a copy of the banners and serves their picture and link by role; replace swaps the whole
 * list in one model reset.
 */
#include "banner_list_model.h"

namespace kinelo {

void BannerListModel::replace(const QList<Banner>& banners)
{
    beginResetModel();
    m_banners = banners;
    endResetModel();
}

int BannerListModel::rowCount(const QModelIndex& parent) const
{
    // Banners have no children: a valid parent is itself a banner and has no rows.
    return parent.isValid() ? 0 : int(m_banners.size());
}

QVariant BannerListModel::data(const QModelIndex& index, int role) const
{
    // Stale or foreign indexes end here, before the row is used to reach into the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Banner& banner = m_banners.at(index.row());
    switch (role) {
    case ImageLargeRole: return banner.image_large;
    case LinkRole: return banner.link;
    default: return {};
    }
}

QHash<int, QByteArray> BannerListModel::roleNames() const
{
    return {{ImageLargeRole, "imageLarge"}, {LinkRole, "link"}};
}

} // namespace kinelo
