/*
 * Keeps two copies of the records: the newest, which data() reads, and the ones the view was last
 * told about. replace() either resets both or stores the new records, marks their rows and lets a
 * single-shot timer run. When it fires, each marked row is compared role by role and the
 * differences are signalled. Comparison and display both go through roleValue(), so a change is
 * what a view would read differently.
 */
#include "download_list_model.h"

#include "catalogue/film_files.h"
#include "download/download_texts.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace kinelo {

DownloadListModel::DownloadListModel(QObject* parent) : QAbstractListModel(parent)
{
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &DownloadListModel::refreshChangedRows);
}

void DownloadListModel::replace(const QList<DownloadRecord>& records)
{
    if (!sameRows(records)) {
        // The marks of a pending refresh belong to the old rows, and the reset makes the view read
        // everything again anyway.
        m_refreshTimer.stop();
        beginResetModel();
        m_records = records;
        m_shown = records;
        m_changed = QList<bool>(records.size(), false);
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < records.size(); ++row) {
        if (records[row] == m_records[row])
            continue;
        m_records[row] = records[row];
        m_changed[row] = true;
        // A running timer is left alone: with records arriving faster than every 250 ms, a restart
        // would push the refresh back each time and the view would hear nothing until the stream
        // paused.
        if (!m_refreshTimer.isActive())
            m_refreshTimer.start();
    }
}

void DownloadListModel::refreshChangedRows()
{
    for (qsizetype row = 0; row < m_changed.size(); ++row) {
        if (!m_changed[row])
            continue;
        m_changed[row] = false;
        // The comparison is with what the view last heard, so several changes within one interval
        // become one signal, and a value that has gone back to the shown one gives none.
        const QList<int> roles = changedRoles(m_shown[row], m_records[row]);
        m_shown[row] = m_records[row];
        if (!roles.isEmpty())
            emit dataChanged(index(int(row)), index(int(row)), roles);
    }
}

QList<int> DownloadListModel::changedRoles(const DownloadRecord& before, const DownloadRecord& after) const
{
    // The keys of roleNames() are the roles compared, so a role missing there would never be
    // refreshed.
    const QList<int> roles = roleNames().keys();
    QList<int> changed;
    std::copy_if(roles.cbegin(), roles.cend(), std::back_inserter(changed),
                 [&](int role) { return roleValue(before, role) != roleValue(after, role); });
    return changed;
}

bool DownloadListModel::sameRows(const QList<DownloadRecord>& records) const
{
    // The sizes come first because std::equal reads as many items from m_records as records has.
    return records.size() == m_records.size() &&
           std::equal(records.cbegin(), records.cend(), m_records.cbegin(),
                      [](const DownloadRecord& a, const DownloadRecord& b) { return a.url == b.url && a.path == b.path; });
}

int DownloadListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant DownloadListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return roleValue(m_records[index.row()], role);
}

QVariant DownloadListModel::roleValue(const DownloadRecord& record, int role)
{
    switch (role) {
    case IsVideoRole: return record.isVideo;
    case NameEnRole: return record.film.name_en;
    case NameFaRole: return record.film.name_fa;
    case TitleRole: return download::quotedTitle(record.title);
    case PosterRole: return posterAddress(record.film);
    case ProgressRole: return record.progress;
    case ProgressTextRole: return download::progressText(record.progress);
    case SizeTextRole: return QStringLiteral("حجم فایل : ") + download::sizeText(record.size);
    case PlayableRole: return record.progress * 100 >= 100;
    case DoneRole: return record.done;
    case SubtitleTextRole: return download::subtitleEntryText(record);
    // Testing done first spares unfinished rows the disk access. changedRoles() asks the disk for
    // both records at the same moment, so a vanished file shows no difference there; recheckFile()
    // signals it instead.
    case FileFoundRole: return record.done && QFileInfo::exists(record.path);
    default: return {};
    }
}

QHash<int, QByteArray> DownloadListModel::roleNames() const
{
    return {{IsVideoRole, "isVideo"},         {NameEnRole, "nameEn"},     {NameFaRole, "nameFa"},
            {TitleRole, "title"},             {PosterRole, "poster"},     {ProgressRole, "progress"},
            {ProgressTextRole, "progressText"}, {SizeTextRole, "sizeText"}, {PlayableRole, "playable"},
            {DoneRole, "done"},               {SubtitleTextRole, "subtitleText"}, {FileFoundRole, "fileFound"}};
}

void DownloadListModel::recheckFile(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row), {FileFoundRole});
}

} // namespace kinelo
