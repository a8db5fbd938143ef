#pragma once

#include "app/application.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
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
