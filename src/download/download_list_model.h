#pragma once

#include "store/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The downloads as the downloads page shows them, one row per record in box order. A new list
// with the same records in the same order only refreshes the rows that changed, so a transfer's
// progress does not rebuild the whole page at every chunk.
class DownloadListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the downloads controller")

public:
    enum Role {
        IsVideoRole = Qt::UserRole + 1,
        NameEnRole,
        NameFaRole,
        TitleRole,
        PosterRole,
        ProgressRole,
        ProgressTextRole,
        SizeTextRole,
        PlayableRole,
        DoneRole,
        SubtitleTextRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void replace(const QList<DownloadRecord>& records);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool sameRows(const QList<DownloadRecord>& records) const;

    QList<DownloadRecord> m_records;
};

} // namespace kinelo
