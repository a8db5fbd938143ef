#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The seasons of a series as the links area's tabs show them, by title in the service's order.
class SeasonListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the film details controller")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
    };

    explicit SeasonListModel(QObject* parent = nullptr);

    // Resets the model unless the titles are those shown already.
    void replace(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_titles;
};

} // namespace kinelo
