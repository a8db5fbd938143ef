#pragma once

#include "store/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The banners of the home feed: the large picture each shows and the address a tap opens.
class BannerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the home feed's controller")

public:
    enum Role {
        ImageLargeRole = Qt::UserRole + 1,
        LinkRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void replace(const QList<Banner>& banners);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Banner> m_banners;
};

} // namespace kinelo
