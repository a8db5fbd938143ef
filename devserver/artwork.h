#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <mutex>

namespace kinelo::devserver {

// Posters, banners and thumbnails drawn for the sample catalogue: a gradient with the title in
// Vazirmatn, shaped right to left, as JPEG. Needs a QGuiApplication; safe to call from any thread.
class Artwork
{
public:
    Artwork(); // loads the fonts

    QByteArray poster(const Film& film, const QString& categoryName);
    QByteArray banner(const BannerInfo& banner, bool large);
    QByteArray thumbnail(const DrovaneHit& hit);

private:
    QString m_family;
    std::mutex m_mutex; // font rendering is done one picture at a time
};

} // namespace kinelo::devserver
