/*
 * Draws three kinds of picture for the catalogue and returns each as JPEG bytes. Every drawing
 * method takes the mutex, makes a black canvas, paints a two-colour gradient whose hue is computed
 * from the item's id, lays text over it and encodes the result. The same input therefore gives the
 * same colours without any of them being stored. The constructor must have loaded the fonts first,
 * since the drawing methods build their fonts from the family name it leaves in m_family.
 */
#include "artwork.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

// Colours of a picture, chosen by a number so that every film keeps its own.
struct Palette
{
    QColor light;
    QColor dark;
};

// Multiplying by 47 spreads neighbouring ids around the colour circle: seed 10 gives 470 % 360 =
// 110 for the light end and 150 for the dark end, seed 11 gives 157 and 197. The seed must not be
// negative, because % keeps the sign and a hue starts at 0.
Palette paletteFor(qint64 seed)
{
    const int hue = int((seed * 47) % 360);
    return {QColor::fromHsv(hue, 150, 200), QColor::fromHsv((hue + 40) % 360, 200, 45)};
}

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Sizes are in pixels, not points, so text fills the fixed boxes below alike whatever the screen
// resolution is.
QFont font(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The circles are placed from the width and height alone, so area has to start at the painter's
// origin, as it does for all callers here.
void paintBackground(QPainter& painter, const QRect& area, const Palette& colours, bool horizontal)
{
    QLinearGradient gradient(area.topLeft(), horizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0, colours.light);
    gradient.setColorAt(1, colours.dark);
    painter.fillRect(area, gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 28));
    const int r = std::min(area.width(), area.height());
    painter.drawEllipse(QPoint(area.width() * 4 / 5, area.height() / 5), r / 2, r / 2);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QPoint(area.width() / 6, area.height() * 4 / 5), r / 3, r / 3);
}

// The text is drawn twice: first a black copy two pixels down and right at half the opacity, then
// the white one over it. With alpha 255 the shadow gets 127. The order matters, as the shadow
// would otherwise cover the letters.
void paintText(QPainter& painter, const QRect& box, const QString& text, const QFont& f, int alpha,
               Qt::Alignment alignment = Qt::AlignCenter)
{
    painter.setFont(f);
    painter.setPen(QColor(0, 0, 0, alpha / 2));
    painter.drawText(box.translated(2, 2), int(alignment) | Qt::TextWordWrap, text);
    painter.setPen(QColor(255, 255, 255, alpha));
    painter.drawText(box, int(alignment) | Qt::TextWordWrap, text);
}

void paintLabel(QPainter& painter, const QRect& box, const QString& text, const QFont& f)
{
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, QColor(229, 9, 20));
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A new QImage holds undefined pixels, hence the fill. The format has no alpha channel, which JPEG
// could not store anyway.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

Artwork::Artwork()
{
    for (const char* file :
         {":/devserver/fonts/Vazirmatn-Regular.ttf", ":/devserver/fonts/Vazirmatn-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0)
            throw std::runtime_error(std::string("cannot load the font ") + file);
        // Both files set the name and the last one stays, so regular and bold are expected to
        // share one family; font() then picks between them by the bold flag.
        m_family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
}

QByteArray Artwork::poster(const Film& film, const QString& categoryName)
{
    // Held until the bytes are ready, so pictures asked for on several threads are drawn one after
    // another.
    std::lock_guard lock(m_mutex);
    const Movie& m = film.movie;
    QImage image = canvas(300, 450);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);
    paintBackground(painter, image.rect(), paletteFor(m.id), false);
    // The label's right edge is at 206 + 78 = 284, which leaves the same 16 pixels to the side as
    // above it.
    if (m.is_serial)
        paintLabel(painter, QRect(206, 16, 78, 32), QStringLiteral("سریال"),
                   font(m_family, 16, true));
    paintText(painter, QRect(20, 120, 260, 170), m.name_fa, font(m_family, 38, true), 255);
    paintText(painter, QRect(20, 300, 260, 50), m.name_en, font(m_family, 18, false), 220);
    const QString facts = (categoryName.isEmpty() ? QStringLiteral("نامشخص") : categoryName) +
                          QStringLiteral(" · ") + QString::number(m.year_created);
    paintText(painter, QRect(20, 390, 260, 40), facts, font(m_family, 16, false), 200);
    return jpeg(image);
}

QByteArray Artwork::banner(const BannerInfo& banner, bool large)
{
    std::lock_guard lock(m_mutex);
    const int scale = large ? 2 : 1;
    QImage image = canvas(700 * scale, 200 * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);
    // All coordinates after this are in the 700 by 200 layout. The painter enlarges shapes and
    // letters as it draws them, so the 1400 by 400 banner is sharp and not a stretched small one.
    painter.scale(scale, scale);
    paintBackground(painter, QRect(0, 0, 700, 200), paletteFor(banner.id * 5 + 3), true);
    // In a right-to-left layout Qt swaps left and right alignment; AlignAbsolute stops that and
    // keeps the text at the physical right edge.
    paintText(painter, QRect(180, 40, 490, 70), banner.title, font(m_family, 40, true), 255,
              Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    paintText(painter, QRect(180, 115, 490, 50), banner.subtitle, font(m_family, 20, false), 230,
              Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return jpeg(image);
}

QByteArray Artwork::thumbnail(const DrovaneHit& hit)
{
    std::lock_guard lock(m_mutex);
    QImage image = canvas(500, 500);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The id is a text here; one that is not a number converts to 0, so such hits share the
    // colours of seed 0.
    paintBackground(painter, image.rect(), paletteFor(hit.id.toLongLong()), false);
    paintText(painter, QRect(30, 150, 440, 160), hit.title, font(m_family, 48, true), 255);
    paintText(painter, QRect(30, 330, 440, 50), hit.year, font(m_family, 24, false), 220);
    return jpeg(image);
}

} // namespace kinelo::devserver
