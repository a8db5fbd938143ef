#pragma once

#include "catalogue/records.h"
#include "drovane_json.h"
#include "ui/record_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kinelo {

// The hits of the last search in the outside index, with their score badges.
class DrovaneResultModel : public RecordListModel<DrovaneResult>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the outside index's controller")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ThumbnailRole,
        HitIdRole,
        ScoreTextRole,
        ScoreBackgroundRole,
        ScoreForegroundRole,
    };

    using RecordListModel::RecordListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const DrovaneResult& result, int role) const override;
};

// The links the user saved from the outside index.
class DrovaneSavedModel : public RecordListModel<DrovaneEntry>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the outside index's controller")

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        LinkRole,
    };

    using RecordListModel::RecordListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const DrovaneEntry& entry, int role) const override;
};

// The details of one hit: its picture, title and description, and its links one row each, in
// the order of their sections. A view groups the rows by "section", the index of the section as
// text, into sectionTitles.
class DrovaneDetailsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the outside index's controller")
    Q_PROPERTY(QString title READ title NOTIFY detailsChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail NOTIFY detailsChanged)
    Q_PROPERTY(QString description READ description NOTIFY detailsChanged)
    Q_PROPERTY(bool isMovie READ isMovie NOTIFY detailsChanged)
    Q_PROPERTY(QStringList sectionTitles READ sectionTitles NOTIFY detailsChanged)

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        TextRole,
        LinkRole,
        // Whether the row has a bookmark: the links of a film have, those of a series not.
        BookmarkableRole,
        SavedRole,
    };

    // Whether a link row of the film titled title is saved.
    using SavedCheck = std::function<bool(const QString& title, const DrovaneLink& link)>;

    explicit DrovaneDetailsModel(SavedCheck isSaved, QObject* parent = nullptr);

    void replace(const DrovaneDetails& details);
    const DrovaneDetails& details() const { return m_details; }
    // The link of row, or none outside the rows.
    const DrovaneLink* linkAt(int row) const;
    // The saved links changed: the rows' bookmarks are drawn again.
    void refreshSaved();

    QString title() const { return m_details.title; }
    QString thumbnail() const { return m_details.thumbnail; }
    QString description() const { return m_details.description; }
    bool isMovie() const { return m_details.isMovie; }
    QStringList sectionTitles() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void detailsChanged();

private:
    struct Row
    {
        int section;
        DrovaneLink link;
    };

    SavedCheck m_isSaved;
    DrovaneDetails m_details;
    QList<Row> m_rows;
};

} // namespace kinelo
