#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kinelo::store {
class SettingsStore;
}

namespace kinelo::app {

class DarkMode;

// A colour from its text form: "#" and 6 hexadecimal digits (opaque) or 8 (alpha first).
// Every "#" is dropped, 6 digits get full opacity, the value 0 becomes opaque black.
// Gives nothing for a text that is not hexadecimal.
std::optional<QColor> colorFromHex(const QString& text);
// The text form the program writes: "#" and the 32-bit ARGB value in 8 upper-case hexadecimal
// digits, zero-padded.
QString colorToHex(const QColor& color);

// The program's colours and fonts: fixed colours, and colours named by their role that follow the
// dark flag. QML reaches the application's theme as the singleton Theme.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    // Text and the icons drawn like it.
    Q_PROPERTY(QColor text READ text NOTIFY darkChanged)
    // Cards, boxes and the side menu's frame.
    Q_PROPERTY(QColor surface READ surface NOTIFY darkChanged)
    // The bottom bar, the drawer, the comments sheet and the file rows: the dark page colour when
    // dark, else white.
    Q_PROPERTY(QColor panel READ panel NOTIFY darkChanged)
    // Icons beside text that are grey in the light.
    Q_PROPERTY(QColor icon READ icon NOTIFY darkChanged)
    // Secondary labels and icons that turn white in the dark.
    Q_PROPERTY(QColor hint READ hint NOTIFY darkChanged)
    Q_PROPERTY(QColor accentRed MEMBER m_accentRed CONSTANT)
    Q_PROPERTY(QColor darkSurface MEMBER m_darkSurface CONSTANT)
    Q_PROPERTY(QColor darkBackground MEMBER m_darkBackground CONSTANT)
    Q_PROPERTY(QColor lightBackground MEMBER m_lightBackground CONSTANT)
    Q_PROPERTY(QColor lightSecondaryText MEMBER m_lightSecondaryText CONSTANT)
    Q_PROPERTY(QColor darkSecondaryText MEMBER m_darkSecondaryText CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER m_iconColor CONSTANT)
    Q_PROPERTY(QColor selectionColor MEMBER m_selectionColor CONSTANT)
    Q_PROPERTY(QColor hintColor MEMBER m_hintColor CONSTANT)
    Q_PROPERTY(QColor outlineColor MEMBER m_outlineColor CONSTANT)
    Q_PROPERTY(QString fnormal MEMBER m_fontFamily CONSTANT)
    Q_PROPERTY(QString fbold MEMBER m_fontFamily CONSTANT)
    Q_PROPERTY(QString iconFont MEMBER m_iconFont CONSTANT)

public:
    // A light theme that keeps nothing. Not default-constructible on purpose: QML must take the
    // instance from create().
    explicit Theme(QObject* parent);
    // The application's theme: its dark flag is kept in settings and follows the automatic mode.
    explicit Theme(store::SettingsStore settings, QObject* parent = nullptr);
    ~Theme() override;

    // The theme the QML engine hands out as Theme: the one set with setCurrent(), else (a scene
    // shown without the application) a light theme of the engine's own.
    static Theme* create(QQmlEngine*, QJSEngine*);
    static void setCurrent(Theme* theme);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QColor text() const { return darkOrLight(Qt::white, Qt::black); }
    QColor surface() const { return darkOrLight(m_darkSurface, Qt::white); }
    QColor panel() const { return darkOrLight(m_darkBackground, Qt::white); }
    QColor icon() const { return darkOrLight(Qt::white, m_iconColor); }
    QColor hint() const { return darkOrLight(Qt::white, m_hintColor); }
    // Null for a theme that keeps nothing.
    DarkMode* darkMode() const { return m_darkMode.get(); }

    // The side menu's day/night switch: the setting is written, and the theme changes once it
    // is kept.
    Q_INVOKABLE void chooseDarkMode(bool dark);
    // For QML: the colour of a text, opaque black for a text that is not hexadecimal.
    Q_INVOKABLE QColor fromHex(const QString& text) const;
    // The character that draws the icon with the given code point in the icon font.
    Q_INVOKABLE QString iconGlyph(int codePoint) const;

signals:
    void darkChanged();
    // The day/night choice could not be written: the theme stays as it was.
    void choiceNotSaved();

private:
    QColor darkOrLight(QColor dark, QColor light) const { return m_dark ? dark : light; }

    bool m_dark = false;
    std::unique_ptr<DarkMode> m_darkMode;
    QColor m_accentRed{0xFF, 0x28, 0x2A};
    QColor m_darkSurface{0x3F, 0x3F, 0x3F};
    QColor m_darkBackground{0x15, 0x15, 0x15};
    QColor m_lightBackground{0xF3, 0xF3, 0xF3};
    QColor m_lightSecondaryText{0x38, 0x38, 0x38};
    QColor m_darkSecondaryText{QColor::fromRgba(0x8AFFFFFF)};
    QColor m_iconColor{0x42, 0x42, 0x42};
    QColor m_selectionColor{0xEE, 0xEE, 0xEE};
    QColor m_hintColor{0x9E, 0x9E, 0x9E};
    QColor m_outlineColor{0x75, 0x75, 0x75};
    QString m_fontFamily{QStringLiteral("Vazirmatn")};
    QString m_iconFont{QStringLiteral("feather-icons")};
};

} // namespace kinelo::app
