/*
 * Turns the user's comments into role values, with a review label and colour worked out from two
 * flags of the record. The base model resets only when the list differs, and the count signal
 * hangs on that reset.
 */
#include "comment_list_model.h"

#include "catalogue/film_files.h"

namespace kinelo {

ReviewState reviewStateOf(const UserComment& comment)
{
    // Rejection is tested first, so a comment that is both rejected and confirmed is labelled as
    // rejected.
    if (comment.is_rejected)
        return {QStringLiteral("رد شده"), QColor(0xFF, 0x28, 0x2A)};
    if (!comment.confirmed)
        return {QStringLiteral("درحال برسی"), QColor(0xC2, 0x85, 0x00)};
    return {QStringLiteral("در حال نمایش"), QColor(0x4C, 0xAF, 0x50)};
}

CommentListModel::CommentListModel(QObject* parent) : RecordListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // A reset can bring other comments in the same number, so the count is compared with the
        // last one announced.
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
    case PosterRole: return posterAddress(comment.movie);
    case FilmNameRole: return comment.movie.name_en;
    case ReviewLabelRole: return reviewStateOf(comment).label;
    case ReviewColourRole: return reviewStateOf(comment).colour;
    default: return {};
    }
}

QHash<int, QByteArray> CommentListModel::roleNames() const
{
    return {{TextRole, "text"},         {CreatedAtRole, "createdAt"},         {UnderReviewRole, "underReview"},
            {PosterRole, "poster"},     {FilmNameRole, "filmName"},           {ReviewLabelRole, "reviewLabel"},
            {ReviewColourRole, "reviewColour"}};
}

} // namespace kinelo
