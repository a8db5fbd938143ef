#pragma once

#include "app/application.h"
#include "app/message_bar.h"
#include "main/composition.h"
#include "support/devserver_fixture.h"
#include "support/model_roles.h"
#include "support/store_writes.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

namespace kinelo::test {

// Lets animations and pending frames finish, then saves what the window shows as
// build/screenshots/<name>.png; gives the picture saved (a failure of the test when it cannot be).
inline QImage saveScreenshot(QQuickWindow* window, const QString& name, int settleMs = 400)
{
    QTest::qWait(settleMs);
    const QImage image = window->grabWindow();
    QDir().mkpath(QStringLiteral(KINELO_SCREENSHOT_DIR));
    // A run at another scale (QT_SCALE_FACTOR) keeps its pictures beside those at 100 %.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    const QString suffix = scale.isEmpty() || scale == QStringLiteral("1") ? QString() : QStringLiteral("-at-") + scale;
    const QString path =
        QDir(QStringLiteral(KINELO_SCREENSHOT_DIR)).filePath(name + suffix + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path))
        QTest::qFail(qPrintable(QStringLiteral("cannot save ") + path), __FILE__, __LINE__);
    return image;
}

// The mean grey level of a picture, from 0 (black) to 255 (white).
inline int meanGray(const QImage& image)
{
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4, ++count)
            sum += qGray(image.pixel(x, y));
    }
    return count > 0 ? int(sum / count) : 0;
}

// Empty when the dark theme's picture is clearly darker than the light one's; else both grey levels.
inline QString notClearlyDarker(const QImage& dark, const QImage& light)
{
    if (meanGray(dark) + 60 < meanGray(light))
        return {};
    return QStringLiteral("grey %1 dark, %2 light").arg(meanGray(dark)).arg(meanGray(light));
}

// The items under root named name, visible or not, in the order of the visual tree.
inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

// The list view of a strip: the item itself, or the one carousel among its children (a strip
// under its heading); null when there is none.
inline QQuickItem* carouselIn(QQuickItem* strip)
{
    if (!strip || strip->property("entries").isValid())
        return strip;
    const QList<QQuickItem*> children = strip->childItems();
    const auto carousel = std::find_if(children.cbegin(), children.cend(),
                                       [](const QQuickItem* child) { return child->property("entries").isValid(); });
    return carousel == children.cend() ? nullptr : *carousel;
}

// Whether the item is drawn: visible, not transparent through its ancestors, and at least partly
// inside its window and inside every ancestor that clips.
inline bool isShown(const QQuickItem* item)
{
    if (!item || !item->isVisible() || !item->window() || item->width() <= 0 || item->height() <= 0)
        return false;
    QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    area &= QRectF(QPointF(0, 0), item->window()->size());
    qreal opacity = 1;
    for (const QQuickItem* ancestor = item; ancestor; ancestor = ancestor->parentItem()) {
        opacity *= ancestor->opacity();
        if (ancestor != item && ancestor->clip())
            area &= ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
    }
    return opacity > 0.01 && !area.isEmpty();
}

// Whether the item is shown and lies wholly inside its window.
inline bool isWhollyShown(const QQuickItem* item)
{
    return isShown(item) && QRectF(QPointF(0, 0), item->window()->size())
                                .contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
}

// The first item under root that is shown and whose "text" is text; null when there is none.
inline QQuickItem* findShownText(QQuickItem* root, const QString& text)
{
    if (isShown(root) && root->property("text").toString() == text)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findShownText(child, text))
            return found;
    }
    return nullptr;
}

// The first visible item with this objectName in the visual tree under item.
inline QQuickItem* findVisibleItem(QQuickItem* item, const QString& objectName)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findVisibleItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The first visible item with this objectName under root, when it is shown; else null.
inline QQuickItem* findShownItem(QQuickItem* root, const QString& objectName)
{
    QQuickItem* item = findVisibleItem(root, objectName);
    return isShown(item) ? item : nullptr;
}

// The text a subtitle line shows, without the right-to-left mark the line puts before each line.
inline QString subtitleLineText(const QQuickItem* line)
{
    return line->property("text").toString().remove(QChar(0x200F));
}

// Waits until the item has stayed in one place of the scene for a while; false when it is gone
// or still moving after five seconds. A button on a sliding bar or an opening popup would move
// from under a click between the press and the release.
[[nodiscard]] inline bool waitUntilStill(QQuickItem* item)
{
    const QPointer<QQuickItem> watched(item);
    QElapsedTimer clock;
    clock.start();
    QPointF last = item->mapToScene(QPointF(0, 0));
    while (clock.elapsed() < 5000) {
        QTest::qWait(100);
        if (!watched)
            return false;
        const QPointF now = watched->mapToScene(QPointF(0, 0));
        if (now == last)
            return true;
        last = now;
    }
    return false;
}

// Clicks the middle of the visible item with this objectName once it holds still; false when
// there is none.
[[nodiscard]] inline bool clickItem(QQuickWindow* window, const QString& objectName)
{
    QQuickItem* item = findVisibleItem(window->contentItem(), objectName);
    if (!item || !waitUntilStill(item))
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

// Turns the mouse wheel by one click (delta 120, negative towards the user) over the point of the
// window's scene. Each click is stamped with its time, later than the last one's, as a real
// wheel's are: a list scrolls by the speed of the clicks.
inline void turnWheel(QQuickWindow* window, QPointF point, int delta)
{
    static QElapsedTimer clock;
    static quint64 last = 0;
    if (!clock.isValid())
        clock.start();
    last = std::max(last + 1, quint64(clock.elapsed()));
    QWheelEvent wheel(point, window->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(last);
    QGuiApplication::sendEvent(window, &wheel);
}

// The first of texts that is not shown under root; empty when every one is.
inline QString missingText(QQuickItem* root, const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!findShownText(root, text))
            return text;
    }
    return {};
}

// Waits until the message bar shows title and text, both on screen.
inline void expectMessageBar(app::Application& application, const QString& title, const QString& text)
{
    QTRY_COMPARE(application.shell().messageBar()->title(), title);
    QCOMPARE(application.shell().messageBar()->message(), text);
    QTRY_COMPARE(missingText(application.window()->contentItem(), {title, text}), QString());
}

// What a screen reader calls the item.
inline QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

// What a screen reader calls the item, or for an item it cannot name "<class objectName>".
inline QString spokenOrUnnamed(QQuickItem* item)
{
    const QString name = accessibleName(item);
    if (!name.isEmpty() || !item)
        return name;
    return QStringLiteral("<%1 %2>").arg(QString::fromLatin1(item->metaObject()->className()), item->objectName());
}

// Whether the item takes clicks or keyboard focus of its own. Lists, paths, scroll areas and
// scroll bars take drags only, which need no name; texts take the button for links, which ours have none of;
// the popup layer takes the clicks outside a popup.
inline bool takesInput(QQuickItem* item)
{
    if (!item->isEnabled() || item->inherits("QQuickFlickable") || item->inherits("QQuickPathView") ||
        item->inherits("QQuickText") ||
        item->inherits("QQuickOverlay") || item->inherits("QQuickScrollBar"))
        return false;
    return (item->acceptedMouseButtons() & Qt::LeftButton) || item->activeFocusOnTab();
}

// What names an item that takes input: its own accessible name, or that of the nearest of the
// items it fills (a mouse area over a button).
inline QString controlName(QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(item->boundingRect());
    for (QQuickItem* named = item; named; named = named->parentItem()) {
        if (named->mapRectToScene(named->boundingRect()) != area)
            break;
        if (const QString name = accessibleName(named); !name.isEmpty())
            return name;
    }
    return {};
}

// The shown items under root that take clicks or the keyboard.
inline QList<QQuickItem*> shownControls(QQuickItem* root)
{
    QList<QQuickItem*> controls;
    if (!root->isVisible())
        return controls;
    if (isShown(root) && takesInput(root))
        controls.append(root);
    for (QQuickItem* child : root->childItems())
        controls.append(shownControls(child));
    return controls;
}

// The shown items under root that take input and that a screen reader cannot name, each as its
// class and object name.
inline QStringList unnamedControls(QQuickItem* root)
{
    QStringList unnamed;
    for (QQuickItem* control : shownControls(root)) {
        if (controlName(control).isEmpty())
            unnamed.append(spokenOrUnnamed(control));
    }
    return unnamed;
}

// The names of the shown items under root that take input, as controlName gives them: what a
// keyboard user must be able to reach.
inline QStringList controlNames(QQuickItem* root)
{
    QStringList names;
    for (QQuickItem* control : shownControls(root))
        names.append(controlName(control));
    return names;
}

// Presses Tab (or Shift+Tab) once and gives the item that took the focus. Between the last control
// and the first the chain passes the window's own content, which screen readers announce as the
// window: for that stop it gives null.
inline QQuickItem* pressTab(QQuickWindow* window, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QQuickItem* focused = window->activeFocusItem();
    return focused == window->property("contentItem").value<QQuickItem*>() ? nullptr : focused;
}

// Presses Tab (or Shift+Tab) presses times and gives the name of each item that took the focus,
// as spokenOrUnnamed gives it, the window's own content left out.
inline QStringList tabWalk(QQuickWindow* window, int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList names;
    for (int press = 0; press < presses; ++press) {
        if (QQuickItem* focused = pressTab(window, modifiers))
            names.append(spokenOrUnnamed(focused));
    }
    return names;
}

// Presses Tab until the focus comes back to the item the first press gave it to, at most limit
// times, and gives the name of each stop of that one round, as tabWalk does.
inline QStringList tabRound(QQuickWindow* window, int limit = 300)
{
    QStringList names;
    const QQuickItem* first = nullptr;
    for (int press = 0; press < limit; ++press) {
        QQuickItem* focused = pressTab(window);
        if (!focused)
            continue;
        if (focused == first)
            break;
        if (!first)
            first = focused;
        names.append(spokenOrUnnamed(focused));
    }
    return names;
}

// Whether a network image box shows the error picture, loaded and faded in.
inline bool showsErrorPicture(QQuickItem* box)
{
    constexpr int kImageReady = 1; // Image.Ready
    auto* picture = box->findChild<QQuickItem*>(QStringLiteral("networkPicture"));
    auto* drawn = box->findChild<QQuickItem*>(QStringLiteral("roundedPicture"));
    return picture && drawn &&
           picture->property("source").toUrl() == QUrl(QStringLiteral("qrc:/kinelo/img/error-image.png")) &&
           picture->property("status").toInt() == kImageReady && isShown(drawn) && drawn->opacity() == 1;
}

// The delete action of an entry that slides (made the first time the entry slides).
inline QQuickItem* trashOf(QQuickItem* entry)
{
    return itemsNamed(entry, QStringLiteral("removeSaved")).value(0);
}

// Slides an entry to the left far enough to uncover its delete action.
inline void slideLeft(QQuickWindow* window, QQuickItem* entry)
{
    const QPoint start = entry->mapToScene(QPointF(entry->width() * 0.6, entry->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start - QPoint(step * int(entry->width()) / 25, 0), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(int(entry->width()) * 2 / 5, 0));
}

inline bool uncovered(QQuickItem* entry)
{
    return entry->property("swipe").value<QObject*>()->property("position").toReal() < -0.99;
}

// Points the platform's home (and with it the Documents and Downloads folders) at folder; must run before the
// QGuiApplication exists.
inline void useHomeFolder(const QString& folder)
{
    qputenv("HOME", QFile::encodeName(folder));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_DOWNLOAD_DIR");
}

// Writes folder/kinelo-install.ini pointing at a service; gives its path, empty when it cannot be
// written.
inline QString writeInstallFile(const QString& folder, const QString& discoveryUrl, const QByteArray& key,
                                const QByteArray& telegramBot = "kinelo_dev_bot")
{
    const QString path = QDir(folder).filePath(QStringLiteral("kinelo-install.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("[install]\ndiscovery_url=" + discoveryUrl.toUtf8() + "\nshared_key=" + key +
               "\ntelegram_bot=" + telegramBot + "\n");
    return path;
}

// Starts the development service and the program against it, and waits until the program has
// loaded the service's data and shows the home route.
inline void startAtHome(DevServer& service, std::unique_ptr<app::Application>& application, const QString& home)
{
    QVERIFY(service.start());
    application = std::make_unique<app::Application>(QStringList{writeInstallFile(home, service.discoveryUrl(), service.key())}, kinelo::app::composition());
    QVERIFY2(application->start(), qPrintable(application->error()));
    QVERIFY(QTest::qWaitForWindowExposed(application->window()));
    QTRY_COMPARE_WITH_TIMEOUT(application->shell().router()->currentRoute(), QStringLiteral("/home"), 15000);
}

// The main function of a screen test: a temporary home folder, the toolkit set up as the program
// sets it up, then the tests of Test, which is made from the home folder's path.
template <class Test>
int runScreenTest(int argc, char* argv[])
{
    QTemporaryDir home;
    useHomeFolder(home.path());
    app::prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    app::prepareToolkit();
    Test test(home.path());
    return QTest::qExec(&test, argc, argv);
}

} // namespace kinelo::test
