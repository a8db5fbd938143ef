#pragma once

#include "store/user_records.h"

#include <QAbstractListModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kinelo {

// The downloads as the downloads page shows them, one row per record in box order. A new list
// with other records, or in another order, resets the model at once. A new list with the same
// records only refreshes the roles whose shown value changed, at most every kRefreshMs: a
// transfer stores its record after every chunk, hundreds of times a second, and each redraw of
// the page takes time from the transfer.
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
        // A finished download whose file is where it was saved: it can be opened and shown.
        FileFoundRole,
    };

    static constexpr int kRefreshMs = 250;

    explicit DownloadListModel(QObject* parent = nullptr);

    void replace(const QList<DownloadRecord>& records);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Tells the view to look at the file of row again (it was found gone).
    void recheckFile(int row);

private:
    bool sameRows(const QList<DownloadRecord>& records) const;
    void refreshChangedRows();
    // The roles whose shown value differs between the two records, so that a view redraws only
    // what changed (a transfer changes its progress, never its names or poster).
    QList<int> changedRoles(const DownloadRecord& before, const DownloadRecord& after) const;
    static QVariant roleValue(const DownloadRecord& record, int role);

    QList<DownloadRecord> m_records;
    QList<DownloadRecord> m_shown;  // the records as the view last heard of them
    QList<bool> m_changed;          // per row: changed since the last refresh
    QTimer m_refreshTimer;
};

} // namespace kinelo
