/*
 * Tests the settings page's controller against a real settings store inside a shell fixture. Each
 * test starts from a newly opened fixture, may seed stored values, and then gets the page through
 * controller(), which goes to the settings route. Changes are made through the page and checked
 * twice: in what the page shows and in what the store holds. Signal counts tell a real change from
 * a repeated write, and messages and opened links are collected for comparison.
 */
#include "app/startup.h"
#include "screens/setting/settings_controller.h"
#include "support/shell_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;

// The settings page's preferences: what the rows show, and what each change writes at once.
class SettingsControllerTest : public QObject
{
    Q_OBJECT

private:
    kinelo::test::ShellFixture m_core;
    QList<QUrl> m_opened;

    // Returns a new handle by value on each call. Tests write through one and read through
    // another, so what they see comes from the store and not from the handle.
    store::SettingsStore settings() { return m_core.store().settings(); }
    // Navigates only when the settings route is not already current, so a second call in a test
    // does not replace the page. Tests that check how stored values are first shown seed them
    // before the first call.
    SettingsController* controller()
    {
        if (m_core.router().currentRoute() != QLatin1String("/setting"))
            m_core.router().replaceAll(QStringLiteral("/setting"));
        return m_core.controller<SettingsController>();
    }
    // The value stored under key, as the box holds it.
    store::Value stored(const char* key) { return *settings().box().find(key); }

private slots:
    void init()
    {
        m_core.open({QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("kinelo_bot")});
        // Makes sure a code is stored before a page is shown; the tests for the code compare the
        // page and the clipboard with this stored value.
        ensureVerificationCode(settings());
        // Qt Test runs all test functions on one object, so links recorded by an earlier test
        // would still be here.
        m_opened.clear();
        m_core.shell().setLinkHandler([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    void cleanup() { m_core.close(); }

    void aFirstStartShowsTheDefaults()
    {
        SettingsController* page = controller();
        QCOMPARE(page->favouriteCategory(), QString());
        QVERIFY(!page->autoTrailer());
        QVERIFY(!page->autoPersianSubtitle());
        QVERIFY(!page->autoDark());
        QCOMPARE(page->subtitleFontSize(), 14.0);
        QCOMPARE(page->subtitleFontSizeShown(), 14);
        // rgba() packs the colour as alpha, red, green, blue: the leading FF means fully opaque.
        QCOMPARE(page->subtitleBackground().rgba(), 0xFF292929u);
        QCOMPARE(page->subtitleColor().rgba(), 0xFFFFFFFFu);
        QCOMPARE(page->userName(), QString());
        QVERIFY(!page->notifications());
        QVERIFY(!page->linkDialogOpen());
        QCOMPARE(page->verificationCode(), settings().vrfCode());
        QCOMPARE(page->telegramBot(), QStringLiteral("kinelo_bot"));
    }

    void storedColoursShowTheirSwatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("argb");
        // Six digits carry no opacity and read as opaque, so "#292929" gives 0xFF292929. With
        // eight digits the first two are the opacity, so "#80abcdef" gives 0x80ABCDEF.
        QTest::newRow("six digits") << "#292929" << 0xFF292929u;
        QTest::newRow("eight digits, the same colour") << "#FF292929" << 0xFF292929u;
        QTest::newRow("lower case, with opacity") << "#80abcdef" << 0x80ABCDEFu;
        QTest::newRow("not a colour reads as the default") << "#zzzzzz" << 0xFF292929u;
    }

    void storedColoursShowTheirSwatch()
    {
        QFETCH(QString, text);
        QFETCH(uint, argb);
        kinelo::test::seed(settings().setBgcolorSubtitle(text));
        QCOMPARE(controller()->subtitleBackground().rgba(), argb);
    }

    // Every value seeded here differs from its default in aFirstStartShowsTheDefaults(), so a row
    // that ignored the store would fail.
    void theRowsShowWhatAnEarlierRunStored()
    {
        kinelo::test::seed(settings().setFavoriteCategory(QStringLiteral("اکشن")));
        kinelo::test::seed(settings().setAutoTrailer(true));
        kinelo::test::seed(settings().setFarsiSubtitleAuto(true));
        kinelo::test::seed(settings().setAutoDark(true));
        kinelo::test::seed(settings().setFontSizeSubtitle(16.0));
        kinelo::test::seed(settings().setColorSubtitle(QStringLiteral("#FFFFEB3B")));
        kinelo::test::seed(settings().setUsernameUser(QStringLiteral("ali_tg")));
        kinelo::test::seed(settings().setActiveNotifyTelegram(true));
        SettingsController* page = controller();
        QCOMPARE(page->favouriteCategory(), QStringLiteral("اکشن"));
        QVERIFY(page->autoTrailer());
        QVERIFY(page->autoPersianSubtitle());
        QVERIFY(page->autoDark());
        QCOMPARE(page->subtitleFontSizeShown(), 16);
        QCOMPARE(page->subtitleColor().rgba(), 0xFFFFEB3Bu);
        QCOMPARE(page->userName(), QStringLiteral("ali_tg"));
        QVERIFY(page->notifications());
    }

    void favouriteCategoryChoices_data()
    {
        QTest::addColumn<QString>("stored");
        // An index into the choices the test expects: 0 is "اکشن", 1 is "درام" and 2 is "همه", the
        // entry added after the stored categories.
        QTest::addColumn<int>("firstShown");
        QTest::newRow("none stored shows همه") << "" << 2;
        QTest::newRow("the stored name") << "درام" << 1;
        QTest::newRow("همه itself") << "همه" << 2;
        QTest::newRow("a name no longer stored shows همه") << "وحشت" << 2;
    }

    // The stored categories in box order, then "همه".
    void favouriteCategoryChoices()
    {
        QFETCH(QString, stored);
        QFETCH(int, firstShown);
        // Handed over as 7 and then 2, yet the choices show 2 first: they follow the order of the
        // box, not the order of this list.
        kinelo::test::seed(m_core.store().categories().replaceAllCategories({{7, QStringLiteral("درام"), 3}, {2, QStringLiteral("اکشن"), 5}}));
        kinelo::test::seed(settings().setFavoriteCategory(stored));
        SettingsController* page = controller();
        QCOMPARE(page->categoryChoices(), (QStringList{QStringLiteral("اکشن"), QStringLiteral("درام"), QStringLiteral("همه")}));
        QCOMPARE(page->favouriteCategoryRow(), firstShown);
    }

    // "همه" is stored as it is; no category has that name, so the explore feed asks for 0.
    void choosingAFavouriteCategoryStoresItsName()
    {
        kinelo::test::seed(m_core.store().categories().replaceAllCategories({{2, QStringLiteral("اکشن"), 5}}));
        SettingsController* page = controller();
        QSignalSpy changed(page, &SettingsController::favouriteCategoryChanged);
        // With one category stored, row 0 is that category and row 1 is "همه".
        page->chooseFavouriteCategory(0);
        QCOMPARE(settings().favoriteCategory(), QStringLiteral("اکشن"));
        QCOMPARE(page->favouriteCategory(), QStringLiteral("اکشن"));
        QCOMPARE(page->favouriteCategoryRow(), 0);
        page->chooseFavouriteCategory(1);
        QCOMPARE(settings().favoriteCategory(), QStringLiteral("همه"));
        QCOMPARE(page->favouriteCategory(), QStringLiteral("همه"));
        QVERIFY(!m_core.store().categories().firstNamed(QStringLiteral("همه")));
        // Row 5 lies past the two choices. It must change nothing and signal nothing, so the count
        // below stays at the two real changes.
        page->chooseFavouriteCategory(5);
        QCOMPARE(settings().favoriteCategory(), QStringLiteral("همه"));
        QCOMPARE(changed.count(), 2);
    }

    void switchesAreStoredAtOnce_data()
    {
        QTest::addColumn<QByteArray>("property");
        // The name of the entry in the box, which can differ from the property's name. The strings
        // must match the stored spelling exactly, or stored() looks up an entry the switch never
        // wrote.
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("automatic trailer") << QByteArray("autoTrailer") << QByteArray("auto_triler");
        QTest::newRow("automatic Persian subtitle") << QByteArray("autoPersianSubtitle") << QByteArray("farsi_subtitle_auto");
        QTest::newRow("automatic dark mode") << QByteArray("autoDark") << QByteArray("autoDark");
    }

    void switchesAreStoredAtOnce()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, key);
        SettingsController* page = controller();
        // Finding the property and its notify signal by name lets one test body serve the three
        // switches. A misspelt name gives an invalid property, and write() then returns false.
        const QMetaProperty meta = page->metaObject()->property(page->metaObject()->indexOfProperty(property));
        QSignalSpy changed(page, meta.notifySignal());
        // The switch starts off. The first write turns it on, the second repeats the value, the
        // third turns it off: three writes but two changes, hence two signals.
        for (const bool on : {true, true, false}) {
            QVERIFY(meta.write(page, on));
            QCOMPARE(meta.read(page).toBool(), on);
            QCOMPARE(*stored(key.constData()).get<bool>(), on);
        }
        QCOMPARE(changed.count(), 2);
    }

    // The size is stored as a real number, which is what the player reads.
    void aFontSizeIsStoredAsARealNumber()
    {
        SettingsController* page = controller();
        QCOMPARE(page->fontSizeChoices(), (QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        page->chooseFontSize(18);
        QCOMPARE(page->subtitleFontSizeShown(), 18);
        QVERIFY(stored("fontSize_subtitle").holds<double>());
        QCOMPARE(settings().fontSizeSubtitle(), 18.0);
        // 19 and 8 lie just outside the choices 9 to 18. Both are ignored, so the size stays at
        // 18.
        page->chooseFontSize(19);
        page->chooseFontSize(8);
        QCOMPARE(settings().fontSizeSubtitle(), 18.0);
    }

    void aPickedColourIsStoredWithItsOpacity()
    {
        SettingsController* page = controller();
        QSignalSpy background(page, &SettingsController::subtitleBackgroundChanged);
        // The opacity 0x80 has to survive the trip to text and back. The text puts it first, in
        // upper case: "#802196F3".
        page->chooseSubtitleColour(SettingsController::Background, QColor::fromRgba(0x802196F3));
        QCOMPARE(settings().bgcolorSubtitle(), QStringLiteral("#802196F3"));
        QCOMPARE(page->subtitleBackground().rgba(), 0x802196F3u);
        QCOMPARE(background.count(), 1);
        // A QColor made from three components is opaque, so it is stored with a leading FF.
        page->chooseSubtitleColour(SettingsController::Text, QColor(0xff, 0xeb, 0x3b));
        QCOMPARE(settings().colorSubtitle(), QStringLiteral("#FFFFEB3B"));
        QCOMPARE(page->subtitleColor().rgba(), 0xFFFFEB3Bu);
    }

    // A cancel keeps the colour and writes it again in the eight-digit form.
    void aCancelledPickerRewritesTheStoredColour()
    {
        SettingsController* page = controller();
        QSignalSpy background(page, &SettingsController::subtitleBackgroundChanged);
        QSignalSpy text(page, &SettingsController::subtitleColorChanged);
        // Nothing has been picked in this fresh store, so the colours kept are the defaults.
        // Writing them out does not alter what is shown, so neither signal may fire.
        page->keepSubtitleColour(SettingsController::Background);
        page->keepSubtitleColour(SettingsController::Text);
        QCOMPARE(settings().bgcolorSubtitle(), QStringLiteral("#FF292929"));
        QCOMPARE(settings().colorSubtitle(), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(page->subtitleBackground().rgba(), 0xFF292929u);
        QCOMPARE(background.count() + text.count(), 0);
    }

    void resetRestoresTheSubtitleStyle_data()
    {
        QTest::addColumn<bool>("changedFirst");
        QTest::newRow("after changes") << true;
        // A reset with nothing to undo must still write the values and show its message.
        QTest::newRow("already at the defaults") << false;
    }

    void resetRestoresTheSubtitleStyle()
    {
        QFETCH(bool, changedFirst);
        SettingsController* page = controller();
        if (changedFirst) {
            page->chooseFontSize(10);
            page->chooseSubtitleColour(SettingsController::Background, Qt::red);
            page->chooseSubtitleColour(SettingsController::Text, Qt::blue);
        }
        page->resetSubtitleStyle();
        QVERIFY(stored("fontSize_subtitle").holds<double>());
        QCOMPARE(settings().fontSizeSubtitle(), 14.0);
        // A reset stores the six-digit forms, unlike a picked or kept colour, which is stored with
        // eight digits. The page still reads them as opaque.
        QCOMPARE(settings().bgcolorSubtitle(), QStringLiteral("#292929"));
        QCOMPARE(settings().colorSubtitle(), QStringLiteral("#ffffff"));
        QCOMPARE(page->subtitleFontSizeShown(), 14);
        QCOMPARE(page->subtitleBackground().rgba(), 0xFF292929u);
        QCOMPARE(page->subtitleColor().rgba(), 0xFFFFFFFFu);
        // Compares the complete list of messages, so the picks made before the reset must not have
        // shown any.
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("تغییرات زیر نویس | تنظیمات به حالت اولیه برگشت")});
    }

    void copyCodePutsTheCodeOnTheClipboardAndClosesTheDialog()
    {
        SettingsController* page = controller();
        page->showLinkDialog();
        QVERIFY(page->linkDialogOpen());
        // Emptied first, so that a code left by something else cannot make the check pass.
        QGuiApplication::clipboard()->clear();
        page->copyCode();
        QCOMPARE(QGuiApplication::clipboard()->text(), settings().vrfCode());
        QVERIFY(!page->linkDialogOpen());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("کد تاییدیه | در کلیپ بورد شما ذخیره شد")});
    }

    void theBotOpensInTelegram()
    {
        controller()->openBot();
        // The last part of the address is the bot name that init() passed to open().
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://t.me/kinelo_bot"))});
        QVERIFY(m_core.bars().isEmpty());
    }
};

// The clipboard needs a GUI application object, which the guiless main would not create.
QTEST_MAIN(SettingsControllerTest)
#include "tst_settings_controller.moc"
