#pragma once

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace kinelo::test {

// Lets animations and pending frames finish, then saves what the window shows as
// build/screenshots/<name>.png.
inline void saveScreenshot(QQuickWindow* window, const QString& name, int settleMs = 400)
{
    QTest::qWait(settleMs);
    const QImage image = window->grabWindow();
    QDir().mkpath(QStringLiteral(KINELO_SCREENSHOT_DIR));
    const QString path = QDir(QStringLiteral(KINELO_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
    QVERIFY2(!image.isNull() && image.save(path), qPrintable(path));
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

// Clicks the middle of the visible item with this objectName; false when there is none.
[[nodiscard]] inline bool clickItem(QQuickWindow* window, const QString& objectName)
{
    QQuickItem* item = findVisibleItem(window->contentItem(), objectName);
    if (!item)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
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

} // namespace kinelo::test
