/*
 * Fits a window to the free area of its screen, at once and again when the screen or its area
 * changes. fitToScreen sets the minimum size first, since a larger minimum would hold up the
 * shrinking that follows.
 */
#include "window_size.h"

#include <QScreen>
#include <QWindow>
#include <memory>

namespace kinelo::app {

namespace {

void fitToScreen(QWindow& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = window.frameMargins();
    const QSize available = screen->availableGeometry().size();
    window.setMinimumSize(minimumWindowSize(available, frame));
    const QSize room = available.shrunkBy(frame).expandedTo(window.minimumSize());
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
}

} // namespace

QSize minimumWindowSize(const QSize& available, const QMargins& frame)
{
    // With 1093 x 574 free and a frame 30 high this gives 1093 x 544. A frame larger than the area
    // still leaves 1 x 1.
    return kMinimumWindowSize.boundedTo(available.shrunkBy(frame)).expandedTo(QSize(1, 1));
}

void keepWindowWithinScreen(QWindow& window)
{
    // Shared by the copies of the lambda, so that each screen change drops the connection to the
    // previous screen. The first disconnect has nothing to drop.
    auto watched = std::make_shared<QMetaObject::Connection>();
    auto followScreen = [&window, watched](QScreen* screen) {
        QObject::disconnect(*watched);
        if (screen)
            *watched = QObject::connect(screen, &QScreen::availableGeometryChanged, &window,
                                        [&window] { fitToScreen(window); });
        fitToScreen(window);
    };
    followScreen(window.screen());
    QObject::connect(&window, &QWindow::screenChanged, &window, followScreen);
}

} // namespace kinelo::app
