#pragma once

#include "catalogue/records.h"
#include "ui/record_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The banners of the home feed: the large picture each shows and the address a tap opens.
class BannerListModel : public RecordListModel<Banner>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the controllers that show banners")

public:
    enum Role {
        ImageLargeRole = Qt::UserRole + 1,
        LinkRole,
    };

    using RecordListModel::RecordListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const Banner& banner, int role) const override;
};

} // namespace kinelo
