/*
 * Gives views the picture, link and spoken name of a banner; the base model finds the record for a
 * row and the spoken name is worked out anew on each request.
 */
#include "banner_list_model.h"

#include <QUrl>

namespace kinelo {

namespace {

// "بنر تبلیغاتی، example.com/offer": the address without its scheme, as a reader would say it.
QString bannerSpokenName(const Banner& banner)
{
    const QUrl link(banner.link);
    // Query, fragment and port are left out. A link without a host, such as "example.com/offer"
    // with no scheme, is spoken as it stands.
    const QString place = link.isValid() && !link.host().isEmpty()
                              ? link.host() + link.path(QUrl::FullyDecoded)
                              : banner.link;
    return QStringLiteral("بنر تبلیغاتی، ") + place;
}

} // namespace

QVariant BannerListModel::roleValue(const Banner& banner, int role) const
{
    switch (role) {
    case ImageLargeRole: return banner.image_large;
    case LinkRole: return banner.link;
    case SpokenNameRole: return bannerSpokenName(banner);
    default: return {};
    }
}

QHash<int, QByteArray> BannerListModel::roleNames() const
{
    return {{ImageLargeRole, "imageLarge"}, {LinkRole, "link"}, {SpokenNameRole, "spokenName"}};
}

} // namespace kinelo
