#include "comment_list_model.h"

namespace kinelo {

CommentListModel::CommentListModel(QObject* parent) : QAbstractListModel(parent) {}

void CommentListModel::replace(const QList<UserComment>& comments)
{
    if (comments == m_comments)
        return;
    const int countBefore = count();
    beginResetModel();
    m_comments = comments;
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
}

int CommentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CommentListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const UserComment& comment = m_comments[index.row()];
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
