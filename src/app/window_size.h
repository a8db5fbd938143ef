#pragma once

#include <QMargins>
#include <QSize>

class QWindow;

namespace kinelo::app {

// The smallest window the screens are laid out for, in logical pixels.
inline constexpr QSize kMinimumWindowSize{1200, 600};

// The minimum size of a window whose frame takes frame, on a screen whose free area (without
// the task bar) is available: kMinimumWindowSize where it fits, else as much as the screen
// gives. A 1366 x 768 screen at 125 % gives 1093 logical pixels across.
QSize minimumWindowSize(const QSize& available, const QMargins& frame);

// Keeps the window's minimum size, and its size, within its screen, now and whenever the window
// moves to another screen or the screen's free area changes.
void keepWindowWithinScreen(QWindow& window);

} // namespace kinelo::app
