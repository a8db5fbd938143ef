#include "comment_list_model.h"

namespace kinelo {

CommentListModel::CommentListModel(QObject* parent) : RecordListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        if (count() == m_countShown)
            return;
        m_countShown = count();
        emit countChanged();
    });
}

QVariant CommentListModel::roleValue(const UserComment& comment, int role) const
{
    switch (role) {
    case TextRole: return comment.text;
    case CreatedAtRole: return comment.created_at;
    case UnderReviewRole: return !comment.confirmed;
    default: return {};
    }
}

QHash<int, QByteArray> CommentListModel::roleNames() const
{
    return {{TextRole, "text"}, {CreatedAtRole, "createdAt"}, {UnderReviewRole, "underReview"}};
}

} // namespace kinelo
