/*
 * Carries a window's normal geometry and maximised flag from one run to the next through an INI
 * file. The constructor restores the saved place first and starts tracking afterwards; moves,
 * resizes and state changes then update m_place in memory only. The keeper writes the file when
 * the application is about to quit and again on its own destruction. Fitting a saved rectangle to
 * today's screens is plain arithmetic on rectangles, apart from window and file.
 */
#include "window_geometry.h"

#include "logging/logging.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <algorithm>

namespace kinelo::desktop {

namespace {

const QString kFileName = QStringLiteral("kinelo-window.ini");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximisedKey = QStringLiteral("window/maximised");

// The screen that holds the most of rect; none when it lies on no screen at all.
std::optional<QRect> screenUnder(const QRect& rect, const QList<QRect>& screens)
{
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect shared = screen.intersected(rect);
        // Rectangles that do not meet share an area of 0, which the strict comparison below
        // rejects; on a tie the earlier screen stays.
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

int clampInto(int start, int length, int areaStart, int areaLength)
{
    // std::clamp needs an upper bound no lower than the lower one, hence the max: a window longer
    // than the area starts at its edge. Start 1800, length 800 in an area of 1920 from 0 gives
    // 1120.
    return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

} // namespace

QRect restoredGeometry(const QRect& saved, const QList<QRect>& screens, const QSize& minimum)
{
    if (screens.isEmpty())
        return QRect(saved.topLeft(), saved.size().expandedTo(minimum));
    const std::optional<QRect> under = screenUnder(saved, screens);
    const QRect screen = under.value_or(screens.first());
    // The minimum is applied last, so it prevails on a screen smaller than it.
    const QSize size = saved.size().boundedTo(screen.size()).expandedTo(minimum);
    if (!under) {
        QRect centred(QPoint(), size);
        centred.moveCenter(screen.center());
        return centred;
    }
    return QRect(QPoint(clampInto(saved.x(), size.width(), screen.x(), screen.width()),
                        clampInto(saved.y(), size.height(), screen.y(), screen.height())),
                 size);
}

WindowPlaceKeeper::WindowPlaceKeeper(QWindow& window, const QString& storeFolder)
    : QObject(&window), m_window(window), m_path(QDir(storeFolder).filePath(kFileName))
{
    restore();
    follow();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowPlaceKeeper::save);
}

WindowPlaceKeeper::~WindowPlaceKeeper()
{
    // When the window deletes this child, its QWindow part is already gone; save() must therefore
    // keep to m_place and m_path and never ask m_window.
    save();
}

std::optional<WindowPlace> WindowPlaceKeeper::read(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings file(path, QSettings::IniFormat);
    const QRect geometry = file.value(kGeometryKey).toRect();
    // A missing key or a value that is no rectangle also ends here, as toRect() then gives a null
    // one.
    if (geometry.isEmpty())
        return std::nullopt;
    return WindowPlace{geometry, file.value(kMaximisedKey).toBool()};
}

bool WindowPlaceKeeper::write(const QString& path, const WindowPlace& place)
{
    QSettings file(path, QSettings::IniFormat);
    file.setValue(kGeometryKey, place.geometry);
    file.setValue(kMaximisedKey, place.maximised);
    // Forces the write now, so that status() can report its failure.
    file.sync();
    return file.status() == QSettings::NoError;
}

void WindowPlaceKeeper::restore()
{
    // Gives save() a valid place even if nothing was stored and the window never changes.
    m_place = {m_window.geometry(), false};
    const std::optional<WindowPlace> saved = read(m_path);
    if (!saved)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // restoredGeometry() falls back to the first entry, so the primary screen must lead the list.
    QList<QRect> screens;
    if (primary)
        screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.append(screen->availableGeometry());
    m_place = {restoredGeometry(saved->geometry, screens, m_window.minimumSize()), saved->maximised};
    m_window.setGeometry(m_place.geometry);
    if (saved->maximised)
        m_window.showMaximized();
}

// The normal geometry is what the window has while neither maximised, minimised nor full screen;
// a film's full screen leaves the window as it was.
void WindowPlaceKeeper::follow()
{
    const auto track = [this] {
        const Qt::WindowStates states = m_window.windowStates();
        if (states & (Qt::WindowMinimized | Qt::WindowFullScreen))
            return;
        m_place.maximised = states.testFlag(Qt::WindowMaximized);
        // While maximised only the flag is updated: the geometry is then that of the maximised
        // window, and storing it would lose the normal size.
        if (states == Qt::WindowNoState)
            m_place.geometry = m_window.geometry();
    };
    connect(&m_window, &QWindow::xChanged, this, track);
    connect(&m_window, &QWindow::yChanged, this, track);
    connect(&m_window, &QWindow::widthChanged, this, track);
    connect(&m_window, &QWindow::heightChanged, this, track);
    connect(&m_window, &QWindow::windowStateChanged, this, track);
}

void WindowPlaceKeeper::save()
{
    if (!write(m_path, m_place))
        qCWarning(lcDesktop).noquote() << "the window's place is not kept in" << m_path;
}

} // namespace kinelo::desktop
