#pragma once

#include "catalogue/records.h"
#include "ui/record_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The banners of the home feed: the large picture each shows and the address a tap opens. A banner
// carries no title of its own (its text is in the picture), so screen readers hear where it leads.
class BannerListModel : public RecordListModel<Banner>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the controllers that show banners")

public:
    enum Role {
        ImageLargeRole = Qt::UserRole + 1,
        LinkRole,
        SpokenNameRole,
    };

    using RecordListModel::RecordListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const Banner& banner, int role) const override;
};

} // namespace kinelo
