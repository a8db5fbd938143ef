/*
 * Checks the conversion of colours to and from hexadecimal text, the shift of icon codes into the
 * icon font, and the theme colours that follow the dark flag. Qt Test fills a table from a slot
 * ending in _data, then runs the slot of the same name once per row, where QFETCH picks the
 * columns by name. Tests that need a Theme build their own, so no state passes from one to
 * another.
 */
#include "app/theme.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using kinelo::app::colorFromHex;
using kinelo::app::Theme;

class ThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void colorFromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("argb");

        QTest::newRow("six digits get full opacity") << "#FF282A" << true << 0xFFFF282Au;
        QTest::newRow("lower case") << "#ffffff" << true << 0xFFFFFFFFu;
        QTest::newRow("eight digits, alpha first") << "#8AFFFFFF" << true << 0x8AFFFFFFu;
        QTest::newRow("no hash") << "292929" << true << 0xFF292929u;
        QTest::newRow("every hash removed") << "#29#29#29" << true << 0xFF292929u;
        // The number zero is a special case and gives opaque black, while 1 in the next row keeps
        // its alpha of 0.
        QTest::newRow("zero becomes opaque black") << "#00000000" << true << 0xFF000000u;
        QTest::newRow("transparent but not zero") << "#00000001" << true << 0x00000001u;
        // Digits are not doubled as in CSS: the number 0xFFF has alpha 0, red 0, green 0x0F and
        // blue 0xFF.
        QTest::newRow("short forms are read as a number") << "#FFF" << true << 0x00000FFFu;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("only a hash") << "#" << false << 0u;
        QTest::newRow("not hexadecimal") << "#GG0000" << false << 0u;
        QTest::newRow("sign") << "-FFFFFF" << false << 0u;
        QTest::newRow("prefix") << "0x00FF00" << false << 0u;
    }

    void colorFromHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, argb);
        // The full name is needed because this slot hides the function of the same name. A failed
        // QCOMPARE leaves the slot, so the colour below is read only when there is one.
        const auto color = kinelo::app::colorFromHex(text);
        QCOMPARE(color.has_value(), valid);
        if (valid)
            QCOMPARE(color->rgba(), argb);
    }

    void colorToHex_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");

        QTest::newRow("opaque, alpha written") << QColor(0x29, 0x29, 0x29) << "#FF292929";
        QTest::newRow("upper case") << QColor(0xab, 0xcd, 0xef, 0x80) << "#80ABCDEF";
        QTest::newRow("zero-padded") << QColor(0, 0, 0x0f, 0) << "#0000000F";
        QTest::newRow("white") << QColor(Qt::white) << "#FFFFFFFF";
    }

    // What is written reads back as the same colour.
    void colorToHex()
    {
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QCOMPARE(kinelo::app::colorToHex(color), text);
        // A fully transparent black could not be a row here: its eight zeros would be read as
        // opaque black.
        QCOMPARE(kinelo::app::colorFromHex(text)->rgba(), color.rgba());
    }

    void iconGlyphsMapIntoTheIconFont_data()
    {
        QTest::addColumn<int>("productCode");
        QTest::addColumn<uint>("fontCode");
        // The font code is the product code plus 0x801: 0xE924 + 0x801 = 0xF125.
        QTest::newRow("bookmark") << 0xE924 << 0xF125u;
        QTest::newRow("home") << 0xE980 << 0xF181u;
        QTest::newRow("tv") << 0xE9F6 << 0xF1F7u;
        QTest::newRow("close") << 0xEA12 << 0xF213u;
    }

    void iconGlyphsMapIntoTheIconFont()
    {
        QFETCH(int, productCode);
        QFETCH(uint, fontCode);
        const QString glyph = Theme(nullptr).iconGlyph(productCode);
        // Compared as whole code points, so the text must hold exactly one character.
        QCOMPARE(glyph.toUcs4(), QList<uint>{fontCode});
    }

    void rolesFollowTheDarkFlag_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::newRow("text") << QByteArray("text") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("surface") << QByteArray("surface") << QColor(Qt::white) << QColor(0x3F, 0x3F, 0x3F);
        QTest::newRow("panel") << QByteArray("panel") << QColor(Qt::white) << QColor(0x15, 0x15, 0x15);
        QTest::newRow("icon") << QByteArray("icon") << QColor(0x42, 0x42, 0x42) << QColor(Qt::white);
        QTest::newRow("hint") << QByteArray("hint") << QColor(0x9E, 0x9E, 0x9E) << QColor(Qt::white);
    }

    // Read as QML reads them: by property, each one announced by the dark flag's signal.
    void rolesFollowTheDarkFlag()
    {
        QFETCH(QByteArray, role);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        Theme theme(nullptr);
        // An unknown role name gives index -1 and an invalid property, which then fails the
        // comparison of the notify signal.
        const QMetaProperty property = theme.metaObject()->property(theme.metaObject()->indexOfProperty(role));
        QCOMPARE(property.notifySignal(), QMetaMethod::fromSignal(&Theme::darkChanged));
        // Read before the flag is touched, so this also checks that a new theme starts light.
        QCOMPARE(property.read(&theme).value<QColor>(), light);
        theme.setDark(true);
        QCOMPARE(property.read(&theme).value<QColor>(), dark);
    }

    void changingTheDarkFlagNotifiesOnce()
    {
        Theme theme(nullptr);
        QSignalSpy changed(&theme, &Theme::darkChanged);
        theme.setDark(true);
        // Setting the value it already has sends nothing. The spy keeps counting, so the switch
        // back to light below makes the total 2.
        theme.setDark(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(theme.dark());
        theme.setDark(false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!theme.dark());
    }
};

QTEST_GUILESS_MAIN(ThemeTest)
#include "tst_theme.moc"
