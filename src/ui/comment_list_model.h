#pragma once

#include "catalogue/records.h"
#include "record_list_model.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// Where the service's review of one of the user's comments stands, as the list of the user's
// comments labels it.
struct ReviewState
{
    QString label;
    QColor colour;
    friend bool operator==(const ReviewState&, const ReviewState&) = default;
};

ReviewState reviewStateOf(const UserComment& comment);

// Comments as lists of comments show them, in the order given. A new list resets the model
// unless it equals the one shown.
class CommentListModel : public RecordListModel<UserComment>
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
        // The commented film's poster on its file server, and its English name.
        PosterRole,
        FilmNameRole,
        ReviewLabelRole,
        ReviewColourRole,
    };

    explicit CommentListModel(QObject* parent = nullptr);

    int count() const { return rowCount(); }

    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QVariant roleValue(const UserComment& comment, int role) const override;

private:
    int m_countShown = 0;
};

} // namespace kinelo
