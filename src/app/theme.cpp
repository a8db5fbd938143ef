/*
 * Converts colours to and from their text form and holds the theme that QML reads. A theme made
 * with settings has a DarkMode: chooseDarkMode writes the choice through it before setDark changes
 * the flag, and darkChanged makes QML read the colours again. create() hands the engine the
 * instance in s_current, so setCurrent must run before the engine first asks for the theme.
 */
#include "theme.h"

#include "dark_mode.h"

#include <QJSEngine>
#include <QPointer>
#include <algorithm>

namespace kinelo::app {

namespace {
// The product's icon code points start at U+E900; the icon font shipped with the program holds
// the same icons from U+F101.
constexpr int kProductIconBase = 0xE900;
constexpr int kFontIconBase = 0xF101;

// Turns null when the theme is destroyed, so create() cannot hand out a dangling pointer.
QPointer<Theme> s_current;
} // namespace

std::optional<QColor> colorFromHex(const QString& text)
{
    QString digits = text.toUpper().remove(QLatin1Char('#'));
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    const bool hexadecimal = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
    // Up to 16 digits fit the 64-bit value, of which the low 32 bits are kept: "112345678" gives
    // 0x12345678.
    if (digits.isEmpty() || digits.size() > 16 || !hexadecimal)
        return std::nullopt;
    const qulonglong value = digits.toULongLong(nullptr, 16);
    const auto argb = QRgb(value & 0xFFFFFFFFu);
    return QColor::fromRgba(argb == 0 ? 0xFF000000u : argb);
}

QString colorToHex(const QColor& color)
{
    return QLatin1Char('#') + QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

Theme::Theme(QObject* parent) : QObject(parent) {}

Theme::Theme(store::SettingsStore settings, QObject* parent)
    : QObject(parent), m_darkMode(std::make_unique<DarkMode>(*this, std::move(settings)))
{
}

// Defined here, where DarkMode is a complete type, as unique_ptr needs to delete it.
Theme::~Theme() = default;

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    if (!s_current)
        return new Theme(nullptr);
    // Keeps the engine from deleting a theme that the application owns.
    QJSEngine::setObjectOwnership(s_current, QJSEngine::CppOwnership);
    return s_current;
}

void Theme::setCurrent(Theme* theme)
{
    s_current = theme;
}

void Theme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

void Theme::chooseDarkMode(bool dark)
{
    if (m_darkMode) {
        if (!m_darkMode->remember(dark).ok()) {
            // The switch was moved by hand: the signal sends it back to the theme's side.
            emit darkChanged();
            emit choiceNotSaved();
            return;
        }
    }
    setDark(dark);
}

QColor Theme::fromHex(const QString& text) const
{
    return colorFromHex(text).value_or(QColor(Qt::black));
}

QString Theme::iconGlyph(int codePoint) const
{
    // For example 0xE905 lies 5 past the first base and becomes 0xF106.
    const char32_t glyph = char32_t(codePoint - kProductIconBase + kFontIconBase);
    return QString::fromUcs4(&glyph, 1);
}

} // namespace kinelo::app
