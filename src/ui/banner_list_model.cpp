/*
 * Gives QML each banner's large picture and link as imageLarge and link; for other roles the value
 * is an empty QVariant.
 */
#include "banner_list_model.h"

namespace kinelo {

QVariant BannerListModel::roleValue(const Banner& banner, int role) const
{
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
