#pragma once

#include "ui/record_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The seasons of a series as the links area's tabs show them, by title in the service's order.
class SeasonListModel : public RecordListModel<QString>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the film details controller")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
    };

    using RecordListModel::RecordListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const QString& title, int role) const override;
};

} // namespace kinelo
