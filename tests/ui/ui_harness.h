#pragma once

#include <QDir>
#include <QImage>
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
