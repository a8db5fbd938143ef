#pragma once

#include "catalogue/records.h"
#include "ui/record_list_model.h"

#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The categories of the home feed's grid, each with its number of films.
class CategoryListModel : public RecordListModel<Category>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the home feed's controller")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        MovieCountRole,
    };

    using RecordListModel::RecordListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const Category& category, int role) const override;
};

} // namespace kinelo
