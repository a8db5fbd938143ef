#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

class QWindow;

namespace kinelo::desktop {

// Where the window was last time: its size and place while it was neither maximised nor full
// screen, and whether it was maximised.
struct WindowPlace
{
    QRect geometry;
    bool maximised = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The geometry a window placed at saved takes now, on screens whose free areas are screens (the
// primary one first): never smaller than minimum nor larger than the screen it lands on, and
// within that screen. A place on no screen of today (one unplugged since) moves to the middle of
// the primary screen, keeping its size.
QRect restoredGeometry(const QRect& saved, const QList<QRect>& screens, const QSize& minimum);

// Keeps the window's place in a file of its own beside the boxes ("kinelo-window.ini"): gives it
// back at start and writes it when the program ends.
class WindowPlaceKeeper : public QObject
{
    Q_OBJECT

public:
    // Places the window as it was last time in storeFolder, if ever; call once its minimum size
    // is set.
    WindowPlaceKeeper(QWindow& window, const QString& storeFolder);
    ~WindowPlaceKeeper() override;

    // The file's place; none when there is no file or it holds no size.
    static std::optional<WindowPlace> read(const QString& path);
    static bool write(const QString& path, const WindowPlace& place);

private:
    void restore();
    void follow();
    void save();

    QWindow& m_window;
    QString m_path;
    WindowPlace m_place;
};

} // namespace kinelo::desktop
