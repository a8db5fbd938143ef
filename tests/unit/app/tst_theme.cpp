#include "app/theme.h"

#include <QTest>

using kinelo::app::colorFromHex;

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
        QTest::newRow("zero becomes opaque black") << "#00000000" << true << 0xFF000000u;
        QTest::newRow("transparent but not zero") << "#00000001" << true << 0x00000001u;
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
        const auto color = kinelo::app::colorFromHex(text);
        QCOMPARE(color.has_value(), valid);
        if (valid)
            QCOMPARE(color->rgba(), argb);
    }

    void iconGlyphsMapIntoTheIconFont_data()
    {
        QTest::addColumn<int>("productCode");
        QTest::addColumn<uint>("fontCode");
        QTest::newRow("bookmark") << 0xE924 << 0xF125u;
        QTest::newRow("home") << 0xE980 << 0xF181u;
        QTest::newRow("tv") << 0xE9F6 << 0xF1F7u;
        QTest::newRow("close") << 0xEA12 << 0xF213u;
    }

    void iconGlyphsMapIntoTheIconFont()
    {
        QFETCH(int, productCode);
        QFETCH(uint, fontCode);
        const QString glyph = kinelo::app::Theme().iconGlyph(productCode);
        QCOMPARE(glyph.toUcs4(), QList<uint>{fontCode});
    }
};

QTEST_GUILESS_MAIN(ThemeTest)
#include "tst_theme.moc"
