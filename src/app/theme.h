#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kinelo::app {

// A colour from its text form: "#" and 6 hexadecimal digits (opaque) or 8 (alpha first).
// Every "#" is dropped, 6 digits get full opacity, the value 0 becomes opaque black.
// Gives nothing for a text that is not hexadecimal.
std::optional<QColor> colorFromHex(const QString& text);

// The program's fixed colours and fonts. Every screen picks its own colours from here by the
// dark flag of AppController.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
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
    using QObject::QObject;

    // For QML: the colour of a text, opaque black for a text that is not hexadecimal.
    Q_INVOKABLE QColor fromHex(const QString& text) const;
    // The character that draws the icon with the given code point in the icon font.
    Q_INVOKABLE QString iconGlyph(int codePoint) const;

private:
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
