#pragma once

#include "store/records.h"

#include <QAbstractListModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The downloads as the downloads page shows them, one row per record in box order. A new list
// with other records, or in another order, resets the model at once. A new list with the same
// records only refreshes the rows that changed, at most every kRefreshMs: a transfer stores its
// record after every chunk, hundreds of times a second, and redrawing the page that often
// would take the transfer's own time.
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

    static constexpr int kRefreshMs = 100;

    explicit DownloadListModel(QObject* parent = nullptr);

    void replace(const QList<DownloadRecord>& records);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool sameRows(const QList<DownloadRecord>& records) const;
    void refreshChangedRows();

    QList<DownloadRecord> m_records;
    QList<bool> m_changed;  // per row: changed since the last refresh
    QTimer m_refreshTimer;
};

} // namespace kinelo
