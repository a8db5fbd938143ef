#pragma once

#include "store/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The categories of the home feed's grid, each with its number of films.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the home feed's controller")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        MovieCountRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void replace(const QList<Category>& categories);
    const QList<Category>& categories() const { return m_categories; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Category> m_categories;
};

} // namespace kinelo
