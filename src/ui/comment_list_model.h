#pragma once

#include "store/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// Comments as lists of comments show them, in the order given. A new list resets the model
// unless it equals the one shown.
class CommentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TextRole = Qt::UserRole + 1,
        CreatedAtRole,
        // Sent by the user and not yet seen in the service's list of the film's comments.
        UnderReviewRole,
    };

    explicit CommentListModel(QObject* parent = nullptr);

    void replace(const QList<UserComment>& comments);
    int count() const { return int(m_comments.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<UserComment> m_comments;
};

} // namespace kinelo
