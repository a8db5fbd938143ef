#pragma once

#include "catalogue/records.h"

#include <memory>

namespace kinelo {

class DownloadTransfer;  // a running transfer of the download engine

// The transfer that last started on a record: it lives only in memory, so a record read back from
// its box has none, and it never takes part in comparing records.
struct TransferLink
{
    std::shared_ptr<DownloadTransfer> transfer;
    friend bool operator==(const TransferLink&, const TransferLink&) { return true; }
};

// One download: the stored fields, and the link to its running transfer.
struct DownloadRecord
{
    Movie film;
    QString url;
    qint64 size = 0;
    QString path;
    bool done = false;
    double progress = 0.0;
    bool isVideo = true;
    bool reserved = false;  // always written as false
    qint64 partId = 0;
    QString title;
    TransferLink running;
    friend bool operator==(const DownloadRecord&, const DownloadRecord&) = default;
};

// Where the user stopped in one film file, and the subtitle timing chosen for that file.
struct PlaybackMark
{
    double position = 0.0;      // seconds from the start
    double duration = 0.0;      // seconds; 0 while unknown
    qint64 subtitleDelayMs = 0; // positive: the subtitles show later
    friend bool operator==(const PlaybackMark&, const PlaybackMark&) = default;
};

} // namespace kinelo
