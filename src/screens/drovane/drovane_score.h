#pragma once

#include <QColor>
#include <QString>

namespace kinelo {

// The score badge of a hit: the score written as a decimal number and its two colours.
struct DrovaneScoreBadge
{
    QString text;
    QColor background;
    QColor foreground;
};

// An empty or unreadable score counts as 0.
DrovaneScoreBadge drovaneScoreBadge(const QString& score);

} // namespace kinelo
