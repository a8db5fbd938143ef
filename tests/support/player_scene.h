#pragma once

// What the player's screen tests share: a scene made from QML text, a film of the development
// service, and whether an item shows a picture.

#include "support/devserver_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace kinelo::test {

// A window made from QML text that imports the program's module.
inline std::unique_ptr<QQuickWindow> makeSceneWindow(QQmlEngine& engine, const char* qml,
                                                     const QVariantMap& properties)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/kinelo-tests/Scene.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    return std::unique_ptr<QQuickWindow>(
        qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties)));
}

// True when most of the item is neither black nor the page's colour: a picture is drawn.
inline bool showsPicture(QQuickWindow* window, QQuickItem* item)
{
    // The grab is in device pixels; the item's box in the scene's.
    const QImage whole = window->grabWindow();
    const qreal ratio = whole.devicePixelRatio();
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QImage image = whole.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toRect());
    int coloured = 0;
    int total = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++total)
            if (qGray(image.pixel(x, y)) > 40)
                ++coloured;
    return total > 0 && coloured * 3 > total;
}

} // namespace kinelo::test
