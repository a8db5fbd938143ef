/*
 * Drives the settings page through real clicks and key presses and compares three sides: what the
 * page shows, what the store holds and, for the link and the notifications, what the service
 * reports. One DevServer and one Application live from initTestCase() to cleanupTestCase(), so a
 * value left by one test is the starting point of the next: the user name linked in
 * theTelegramLink() is the one theNotificationsSwitch() looks up. Each test but the television one
 * begins with openSettings(), and dialogs are waited for with shownDialog() and dialogGone()
 * before the next click. Moving or running a test alone can therefore change its outcome.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "screens/setting/settings_controller.h"
#include "support/ui_harness.h"

#include <QClipboard>
#include <QSignalSpy>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::missingText;
using kinelo::test::saveScreenshot;

// The settings page of a program started against the development service, which plays the
// Telegram bot. The tests run in order, on one store: the style chosen in the pickers is the one
// the television view draws at the end.
class SettingsUiTest : public QObject
{
    Q_OBJECT

public:
    explicit SettingsUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    // Declared ahead of m_app and so destroyed after it: the application does not outlive the
    // service it talks to.
    DevServer m_service;
    std::unique_ptr<Application> m_app;
    // The links the page asked to open, oldest first, filled by the handler set in initTestCase().
    // theTelegramLink() reads entry 0, so no earlier test may open a link.
    QList<QUrl> m_opened;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Null when no item of that name is on show, so the tests use it both to fetch an item and to
    // check that it is there.
    QQuickItem* shownItem(const char* name) const { return kinelo::test::findShownItem(content(), QLatin1String(name)); }
    SettingsController* settings() { return m_app->shell().registry().find<SettingsController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    // Asks the store anew on each call, so a check made through it sees what was stored, not what
    // the page displays.
    store::SettingsStore stored() { return m_app->store().settings(); }
    // The item must be on show: the pointer is used without a check.
    QColor colourOf(const char* item) { return shownItem(item)->property("color").value<QColor>(); }
    bool click(const char* name) { return kinelo::test::clickItem(window(), QLatin1String(name)); }
    // For items that a name alone does not single out, such as one swatch of many or a tab known
    // by its text. The middle of the item is mapped to the scene, since the click is given in the
    // window's coordinates.
    void clickAt(QQuickItem* item)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    QList<QQuickItem*> shownItemsNamed(const char* name)
    {
        QList<QQuickItem*> items = kinelo::test::itemsNamed(content(), QLatin1String(name));
        // Hidden items of the same name are dropped, so that sizes and indexes count just what the
        // user sees.
        items.removeIf([](QQuickItem* item) { return !isShown(item); });
        return items;
    }
    // A dialog of the page, found among the popups by its name; null while it does not show.
    QObject* shownDialog(const char* name)
    {
        // A popup is a plain object and not a visual item, so it is looked for among the window's
        // children instead of under content().
        for (QObject* popup : window()->findChildren<QObject*>(QLatin1String(name))) {
            // "opened" turns true after the fade in has ended and false as soon as the fade out
            // begins, hence the QTRY_VERIFY around most calls.
            if (popup->property("opened").toBool())
                return popup;
        }
        return nullptr;
    }
    // Whether no dialog of that name shows, its fading out included, so that the page takes
    // clicks again.
    bool dialogGone(const char* name)
    {
        const QList<QObject*> popups = window()->findChildren<QObject*>(QLatin1String(name));
        // A name that matches no popup also counts as gone, so this check means something only
        // after shownDialog() has found the dialog.
        return std::none_of(popups.cbegin(), popups.cend(), [](QObject* popup) { return popup->property("visible").toBool(); });
    }
    // May be called with the page already open. A check that fails in here returns from this
    // helper alone; the calling test goes on with its next line.
    void openSettings()
    {
        if (m_app->shell().router()->currentRoute() != QLatin1String("/setting"))
            navigation()->selectMenuEntry(Navigation::Settings);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/setting"));
        QTRY_VERIFY(shownItem("settingsList"));
        // Clicks land where the rows are once the page has slid in.
        QTRY_VERIFY(!window()->findChild<QObject*>(QStringLiteral("routeStack"))->property("busy").toBool());
    }
    void waitForNoMessageBar()
    {
        // An empty title is the sign that no message is up. The bar stays for a while by itself,
        // so the wait is longer than the usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->shell().messageBar()->title().isEmpty(), 15000);
    }
    // Shows the message bar's title and text, then lets it go.
    void expectMessageBar(const QString& title, const QString& text)
    {
        kinelo::test::expectMessageBar(*m_app, title, text);
    }

private slots:
    void initTestCase()
    {
        // Fills m_app, which window(), settings(), stored() and the other helpers go through; none
        // of them may be used before this line.
        kinelo::test::startAtHome(m_service, m_app, m_home);
        // Links end up in m_opened instead of a browser, where theTelegramLink() compares them.
        m_app->shell().setLinkHandler([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    // The application is taken down here, while the service is still running.
    void cleanupTestCase() { m_app.reset(); }

    void aFirstStartShowsTheDefaultsInBothThemes()
    {
        openSettings();
        // missingText() gives back the texts it did not find, so comparing it with an empty string
        // makes a failure print the missing ones.
        QCOMPARE(missingText(content(),
                             {QStringLiteral("فیلم / سریال"), QStringLiteral("دسته بندی مورد علاقه"),
                              QStringLiteral("تریلر اتومات"),
                              QStringLiteral("زمانی که وارد صفحه توضیحات فیلم میشود به صورت اتومات تریلر پخش میشود"),
                              QStringLiteral("پخش زیر نویس فارسی اتومات"), QStringLiteral("سایز فونت زیر نویس"),
                              QStringLiteral("14"), QStringLiteral("رنگ پس زمینه زیر نویس"),
                              QStringLiteral("رنگ متن زیر نویس"), QStringLiteral("نمونه : "),
                              QStringLiteral("این یک متن تست است"), QStringLiteral("اطلاع رسانی / تلگرام"),
                              QStringLiteral("نام کاربری"), QStringLiteral("اطلاع رسانی"), QStringLiteral("اتودارک"),
                              QStringLiteral("فعال سازی")}),
                 QString());
        // Both rows are still empty; later tests choose a category and link a user, so these
        // checks hold only at the first start.
        QCOMPARE(shownItem("favouriteCategoryRow")->property("value").toString(), QString());
        QCOMPARE(shownItem("userNameRow")->property("value").toString(), QString());
        for (const char* row : {"autoTrailerRow", "autoPersianSubtitleRow", "notificationsRow", "autoDarkRow"})
            QVERIFY2(!shownItem(row)->property("on").toBool(), row);
        // The numbers read 0xAARRGGBB: an opaque dark grey with 0x29 in each channel, then opaque
        // white. The sample must have the same background as the swatch.
        QCOMPARE(colourOf("subtitleBackgroundSwatch").rgba(), 0xFF292929u);
        QCOMPARE(colourOf("subtitleColorSwatch").rgba(), 0xFFFFFFFFu);
        QCOMPARE(colourOf("subtitleSample").rgba(), 0xFF292929u);
        QVERIFY(findShownText(content(), QStringLiteral("version : ") + stored().version()));

        const QImage light = saveScreenshot(window(), QStringLiteral("settings-light"));
        m_app->theme().setDark(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("settings-dark"));
        // Back to light before the comparison, because a failing QCOMPARE returns at once and
        // would leave the dark theme to the tests that follow.
        m_app->theme().setDark(false);
        QCOMPARE(kinelo::test::notClearlyDarker(dark, light), QString());
    }

    // A press moves the switch and stores the value at once.
    void switchesFollowAtOnce()
    {
        openSettings();
        QVERIFY(click("autoTrailerRow"));
        // Checked without waiting, as is the store below: both must have changed by the time the
        // click returns.
        QVERIFY(shownItem("autoTrailerRow")->property("on").toBool());
        QVERIFY(stored().autoTrailer());
        // The track's colour, unlike the value, is given time to arrive.
        QTRY_COMPARE(colourOf("switchTrack"), m_app->theme().property("accentRed").value<QColor>());
        // The second press checks the way back and leaves the switch off, as the first start had
        // it.
        QVERIFY(click("autoTrailerRow"));
        QVERIFY(!stored().autoTrailer());
    }

    // "همه" is the last entry and is stored as it is; the choice closes the dialog.
    void theFavouriteCategoryDialog()
    {
        openSettings();
        QVERIFY(click("favouriteCategoryRow"));
        QTRY_VERIFY(shownDialog("favouriteCategoryDialog"));
        QVERIFY(findShownText(content(), QStringLiteral("این قابلیت برای مرتب سازی پیش فرض لیست فیلم ها کاربرد دارد")));
        QQuickItem* choice = shownItem("favouriteCategoryChoice");
        QVERIFY(choice);
        // The row's value was empty at the first start, yet the choice already stands on this last
        // entry.
        QCOMPARE(choice->property("currentText").toString(), QStringLiteral("همه"));
        const QStringList names = choice->property("model").toStringList();
        // The model is the stored categories and one entry more: with 10 categories it holds 11
        // names, and the extra one has index 10.
        QCOMPARE(names.size(), m_app->store().categories().all().size() + 1);
        QCOMPARE(names.last(), QStringLiteral("همه"));
        saveScreenshot(window(), QStringLiteral("settings-favourite-category-dialog"));

        // Emits the signal a pick from the list would give, without opening the list. The argument
        // has to be exactly an int for the signal to be found.
        QVERIFY(QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 0)));
        QTRY_VERIFY(dialogGone("favouriteCategoryDialog"));
        QCOMPARE(stored().favoriteCategory(), names.first());
        QCOMPARE(shownItem("favouriteCategoryRow")->property("value").toString(), names.first());

        QVERIFY(click("favouriteCategoryRow"));
        QTRY_VERIFY(shownDialog("favouriteCategoryDialog"));
        // Opened again, the choice starts from the stored category and no longer from the last
        // entry.
        QCOMPARE(shownItem("favouriteCategoryChoice")->property("currentText").toString(), names.first());
        // size() is wider than int, hence the cast; the last index is size() - 1.
        QVERIFY(QMetaObject::invokeMethod(shownItem("favouriteCategoryChoice"), "activated", Q_ARG(int, int(names.size() - 1))));
        QTRY_VERIFY(dialogGone("favouriteCategoryDialog"));
        QCOMPARE(stored().favoriteCategory(), QStringLiteral("همه"));
    }

    // The row follows at once and the dialog stays until it is dismissed.
    void theFontSizeDialogStaysOpen()
    {
        openSettings();
        QVERIFY(click("fontSizeRow"));
        QTRY_VERIFY(shownDialog("fontSizeDialog"));
        QQuickItem* choice = shownItem("fontSizeChoice");
        QCOMPARE(choice->property("currentText").toString(), QStringLiteral("14"));
        QVERIFY(findShownText(content(), QStringLiteral("سایز مورد نظر را انتخاب نمایید")));
        // Index 9, the tenth entry, is size 18. The row shows it as the text "18" while the store
        // holds the number 18.0.
        QVERIFY(QMetaObject::invokeMethod(choice, "activated", Q_ARG(int, 9)));
        QCOMPARE(shownItem("fontSizeRow")->property("value").toString(), QStringLiteral("18"));
        QCOMPARE(stored().fontSizeSubtitle(), 18.0);
        // Still open after the choice, where the category dialog would have closed.
        QVERIFY(shownDialog("fontSizeDialog"));
        saveScreenshot(window(), QStringLiteral("settings-font-size-dialog"));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(dialogGone("fontSizeDialog"));
        // Escape was used up by the dialog: the page underneath is still the current route.
        QCOMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/setting"));
    }

    // The background's picker has the opacity slider: a shade with half its opacity is stored
    // as "#AARRGGBB" and the swatch and the sample follow.
    void theBackgroundPickerWithOpacity()
    {
        openSettings();
        QVERIFY(click("subtitleBackgroundRow"));
        QTRY_VERIFY(shownDialog("backgroundPicker"));
        QTRY_VERIFY(shownItem("opacitySlider"));
        // The swatches have the focus from the start, which is what lets the arrow keys below
        // reach them without a click.
        QVERIFY(shownItem("swatches")->hasActiveFocus());
        QVERIFY(!shownItem("shades")); // the stored dark grey is none of the swatches
        // The keyboard: the third swatch (purple), then its darkest shade.
        QTest::keyClick(window(), Qt::Key_Left); // right to left: the next swatch lies to the left
        QTest::keyClick(window(), Qt::Key_Left);
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(shownItem("shades"));
        // Two steps from the first swatch lead to the third, index 2. Its main shade is taken as
        // the picked colour before any shade is clicked.
        QCOMPARE(colourOf("pickedColour").rgba(), 0xFF9C27B0u);
        // The click lands on the lightest shade of the purple, F3E5F5, as the comparison below
        // shows.
        QVERIFY(click("shade"));
        const QColor lightest = colourOf("pickedColour");
        QCOMPARE(lightest.rgba(), 0xFFF3E5F5u);
        QQuickItem* slider = shownItem("opacitySlider");
        // The arrow keys go to the item with the focus, which until now was not the slider.
        slider->forceActiveFocus();
        // Right to left, the slider's lower end lies at the right.
        const Qt::Key lower = slider->property("mirrored").toBool() ? Qt::Key_Right : Qt::Key_Left;
        // Fifty steps have to take full opacity to half, so one step is a hundredth. Half of 255
        // is 127.5, which may round either way; the check below therefore allows a difference of 1
        // from 128.
        for (int step = 0; step < 50; ++step)
            QTest::keyClick(window(), lower);
        const QColor picked = colourOf("pickedColour");
        QVERIFY2(qAbs(picked.alpha() - 128) <= 1, qPrintable(QString::number(picked.alpha())));
        // rgb() leaves the opacity out, so this shows that the slider changed nothing but the
        // alpha.
        QCOMPARE(picked.rgb(), lightest.rgb());
        saveScreenshot(window(), QStringLiteral("settings-colour-picker-opacity"));

        QVERIFY(click("confirmColour"));
        QTRY_VERIFY(dialogGone("backgroundPicker"));
        QCOMPARE(stored().bgcolorSubtitle(), colorToHex(picked));
        // With an alpha of 128 the stored text is "#80F3E5F5". The ending is checked against a
        // literal, so the check does not rest on colorToHex() alone.
        QVERIFY(stored().bgcolorSubtitle().endsWith(QLatin1String("F3E5F5")));
        QCOMPARE(colourOf("subtitleBackgroundSwatch").rgba(), picked.rgba());
        QCOMPARE(colourOf("subtitleSample").rgba(), picked.rgba());
    }

    // The text's picker has no opacity slider. A cancel leaves the swatch and writes the stored
    // colour in its eight-digit form; a confirmed accent shade is stored.
    void theTextPickerCancelledAndConfirmed()
    {
        openSettings();
        QVERIFY(click("subtitleColorRow"));
        QTRY_VERIFY(shownDialog("textColourPicker"));
        QVERIFY(!shownItem("opacitySlider"));
        // This click changes only the picker's preview, to red; the cancel below must keep it from
        // the page and the store.
        QVERIFY(click("swatch"));
        QCOMPARE(colourOf("pickedColour").rgba(), 0xFFF44336u);
        saveScreenshot(window(), QStringLiteral("settings-colour-picker"));
        QVERIFY(click("cancelColour"));
        QTRY_VERIFY(dialogGone("textColourPicker"));
        QCOMPARE(colourOf("subtitleColorSwatch").rgba(), 0xFFFFFFFFu);
        // The default is stored as "#ffffff", as the reset test shows; after the cancel the same
        // white reads with its alpha in front.
        QCOMPARE(stored().colorSubtitle(), QStringLiteral("#FFFFFFFF"));

        QVERIFY(click("subtitleColorRow"));
        QTRY_VERIFY(shownDialog("textColourPicker"));
        QVERIFY(!shownItem("shades"));
        // Yellow among the accents, whose main shade is A200.
        QQuickItem* accents = findShownText(content(), QStringLiteral("رنگ های تاکیدی"));
        QVERIFY(accents);
        // The tab is known only by its text, so its label is clicked.
        clickAt(accents);
        // Index 12 counts among the accents, so the click has to wait until all sixteen of them
        // show.
        QTRY_COMPARE(shownItemsNamed("swatch").size(), 16);
        clickAt(shownItemsNamed("swatch").at(12));
        QCOMPARE(colourOf("pickedColour").rgba(), 0xFFFFFF00u);
        QVERIFY(click("confirmColour"));
        QTRY_VERIFY(dialogGone("textColourPicker"));
        QCOMPARE(stored().colorSubtitle(), QStringLiteral("#FFFFFF00"));
        QCOMPARE(colourOf("subtitleColorSwatch").rgba(), 0xFFFFFF00u);

        // Opened again, the picker marks the stored colour among the swatches.
        QVERIFY(click("subtitleColorRow"));
        QTRY_VERIFY(shownDialog("textColourPicker"));
        // The shades show without a click this time, because the stored yellow belongs to one of
        // the swatches.
        QTRY_VERIFY(shownItem("shades"));
        QCOMPARE(colourOf("pickedColour").rgba(), 0xFFFFFF00u);
        const QList<QQuickItem*> swatches = shownItemsNamed("swatch");
        QCOMPARE(swatches.size(), 16);
        // Exactly one swatch is marked, the thirteenth; the loop also checks that the other
        // fifteen are not.
        for (int index = 0; index < swatches.size(); ++index)
            QCOMPARE(swatches.at(index)->property("current").toBool(), index == 12);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(dialogGone("textColourPicker"));
        QCOMPARE(stored().colorSubtitle(), QStringLiteral("#FFFFFF00"));
    }

    // The television view draws the subtitle in the style chosen above: size 18, the half
    // transparent background and the yellow text.
    void theTelevisionViewDrawsTheStyleChosenHere()
    {
        // Read before leaving the page and kept for the comparison at the end. The stored text has
        // to be a valid colour, as the result is used without a check.
        const QColor background = *colorFromHex(stored().bgcolorSubtitle());
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        auto* details = m_app->shell().registry().find<FilmDetailsController>();
        // The third film of the cache; the test needs it to exist and to have a part with a
        // subtitle.
        navigation()->openFilm(m_app->store().movieCache().all().at(2));
        // The parts are read only after the film's information has arrived, which takes a call to
        // the service.
        QTRY_COMPARE_WITH_TIMEOUT(details->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link,
                                  10000);
        const QList<SeasonPart>& parts = details->filmParts();
        const auto withSubtitle =
            std::find_if(parts.cbegin(), parts.cend(), [](const SeasonPart& p) { return p.subtitle.has_value(); });
        QVERIFY2(withSubtitle != parts.cend(), "the film has no part with a subtitle");
        player::Player* player = details->playback()->player();
        // A spy records only what is emitted after it was made, so it has to stand before
        // playLink().
        QSignalSpy loaded(player, &player::Player::fileLoaded);
        // The distance from the beginning is the index of the part that playLink() takes.
        details->playLink(int(withSubtitle - parts.cbegin()));
        // The call toggles, so it is made only when the subtitles are hidden; otherwise it would
        // switch them off.
        if (!details->playback()->subtitlesVisible())
            details->playback()->toggleSubtitles();
        QVERIFY(loaded.wait(10000));
        // Paused before the seek, so that the subtitle line at 1.2 seconds stays while it is
        // measured and its picture is taken.
        player->pause();
        player->seek(1.2);
        QTRY_VERIFY_WITH_TIMEOUT(!player->subtitleText().isEmpty(), 15000);
        QQuickItem* line = shownItem("subtitleLine");
        QVERIFY(line);
        QCOMPARE(line->property("color").value<QColor>().rgba(), 0xFFFFFF00u);
        // The stored size 18 is drawn one and a half times as large here: 18 * 1.5 = 27 pixels.
        QCOMPARE(line->property("font").value<QFont>().pixelSize(), 27);
        // The background belongs to the item around the text. rgba() compares the opacity too, so
        // the half transparent shade has to arrive whole.
        QCOMPARE(line->parentItem()->property("color").value<QColor>().rgba(), background.rgba());
        saveScreenshot(window(), QStringLiteral("settings-style-in-tv-view"), 800);
        // Leaves the player, so that openSettings() in the next test starts from the pages again.
        details->playback()->backToDetails();
    }

    // The reset icon restores the style and says so, even when the style is already the default.
    void theResetIconRestoresTheStyle()
    {
        openSettings();
        // The first round resets size 18, the purple and the yellow; the second finds the defaults
        // already in place.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(click("resetSubtitleStyle"));
            expectMessageBar(QStringLiteral("تغییرات زیر نویس"), QStringLiteral("تنظیمات به حالت اولیه برگشت"));
            QCOMPARE(stored().fontSizeSubtitle(), 14.0);
            // The defaults are stored with six digits; without an alpha they are drawn opaque,
            // which is why the sample below reads 0xFF292929.
            QCOMPARE(stored().bgcolorSubtitle(), QStringLiteral("#292929"));
            QCOMPARE(stored().colorSubtitle(), QStringLiteral("#ffffff"));
            QCOMPARE(shownItem("fontSizeRow")->property("value").toString(), QStringLiteral("14"));
            QCOMPARE(colourOf("subtitleSample").rgba(), 0xFF292929u);
            if (round == 0)
                saveScreenshot(window(), QStringLiteral("settings-reset-message"), 1300);
            // The bar must be gone before the next round, or that round could take this message
            // for its own.
            waitForNoMessageBar();
        }
    }

    // Before the bot has the code the service's message shows and the dialog stays; once it
    // has, the row shows the user name and the dialog closes. The copy icon also closes it.
    void theTelegramLink()
    {
        openSettings();
        QVERIFY(click("userNameRow"));
        QTRY_VERIFY(shownDialog("linkDialog"));
        // Read from the store, so that the dialog is checked against the code the program really
        // holds.
        const QString code = stored().vrfCode();
        QCOMPARE(missingText(content(),
                             {QStringLiteral(" کد مورد نظر را به ربات تلگرامی کینلو بدون کاراکتر اضافه ای ارسال کنید و سپس بر روی دکمه \"تنظیم کن\" کلیک کنید"),
                              code, QStringLiteral("ربات تلگرامی ما :"), QStringLiteral("@kinelo_dev_bot"),
                              QStringLiteral("تنظیم کن")}),
                 QString());
        QVERIFY(shownItem("verificationCode")->property("readOnly").toBool());
        // The copy icon at the field's end, the left, clear of the code at the right.
        QQuickItem* copyIcon = shownItem("fieldIcon");
        QQuickItem* field = shownItem("verificationCode");
        // Both edges are mapped to the scene to be comparable: the icon's right edge has to lie
        // left of the field's middle.
        QVERIFY(copyIcon->mapToScene(QPointF(copyIcon->width(), 0)).x() < field->mapToScene(QPointF(field->width() / 2, 0)).x());
        QCOMPARE(shownItem("verificationCode")->property("placeholderText").toString(),
                 QStringLiteral("کد را کپی و ارسال کنید"));
        saveScreenshot(window(), QStringLiteral("settings-link-dialog"));

        QVERIFY(click("botName"));
        // value(0) gives an empty address when nothing was opened, so the comparison fails instead
        // of reading past the list.
        QCOMPARE(m_opened.value(0), QUrl(QStringLiteral("https://t.me/kinelo_dev_bot")));

        QVERIFY(click("fetchUserName"));
        expectMessageBar(QStringLiteral("خطا"), QStringLiteral("این کد هنوز برای ربات تلگرام کینلو ارسال نشده است"));
        QVERIFY(shownDialog("linkDialog"));
        saveScreenshot(window(), QStringLiteral("settings-link-not-sent-yet"), 1300);
        waitForNoMessageBar();

        // Plays the bot's part: ties the code to a user name, so that the same button succeeds the
        // next time.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/bot_code"), {{"code", code}, {"username", "kinelo_fan"}}).status,
                 200);
        QVERIFY(click("fetchUserName"));
        QTRY_VERIFY(dialogGone("linkDialog"));
        QTRY_COMPARE(shownItem("userNameRow")->property("value").toString(), QStringLiteral("kinelo_fan"));
        QCOMPARE(stored().usernameUser(), QStringLiteral("kinelo_fan"));

        QVERIFY(click("userNameRow"));
        QTRY_VERIFY(shownDialog("linkDialog"));
        // The clipboard is shared with the whole system; cleared first, it cannot pass the check
        // with a text left from before.
        QGuiApplication::clipboard()->clear();
        QVERIFY(click("fieldIcon"));
        // Still the code read at the beginning: linking the user has not changed it.
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QTRY_VERIFY(dialogGone("linkDialog"));
        expectMessageBar(QStringLiteral("کد تاییدیه"), QStringLiteral("در کلیپ بورد شما ذخیره شد"));
        waitForNoMessageBar();
    }

    // Switched on, the service is told; with the service failing the switch returns.
    void theNotificationsSwitch()
    {
        openSettings();
        QVERIFY(click("notificationsRow"));
        QVERIFY(shownItem("notificationsRow")->property("on").toBool());
        // The row has moved already, while the store is waited for.
        QTRY_VERIFY(stored().activeNotifyTelegram());
        // The service keeps the switch under the user name linked in the test before. A missing
        // name would read as false and fail here.
        QCOMPARE(m_service.adminState()["notifications"].toObject()["kinelo_fan"].toBool(), true);

        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 {{"http_500", QJsonObject{{"path", "/api/setActiveNotify"}}}})
                     .status,
                 200);
        // This press asks for off. The row has to come back to on, and the store must still hold
        // true.
        QVERIFY(click("notificationsRow"));
        expectMessageBar(QStringLiteral("خطا در ارتباط با سرور"),
                         QStringLiteral("لطفا اینترنت خود را چک کرده و یا بعدا تلاش کنید"));
        QTRY_VERIFY(shownItem("notificationsRow")->property("on").toBool());
        QVERIFY(stored().activeNotifyTelegram());
        saveScreenshot(window(), QStringLiteral("settings-notifications-failed"), 1300);
        waitForNoMessageBar();

        // A refusal shows the service's reason; the switch returns to what the service accepted.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 {{"error_envelope", QJsonObject{{"path", "/api/setActiveNotify"}, {"msg", "بعدا تلاش کنید"}}}})
                     .status,
                 200);
        QVERIFY(click("notificationsRow"));
        expectMessageBar(QStringLiteral("خطا"), QStringLiteral("بعدا تلاش کنید"));
        QTRY_VERIFY(shownItem("notificationsRow")->property("on").toBool());
        QVERIFY(stored().activeNotifyTelegram());
        // Each post replaces the faults before it: the second brought the service's own reason
        // instead of the connection message, and this empty one leaves none.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), {}).status, 200);
        waitForNoMessageBar();
    }

    void backLeavesTheRouteAndTheHighlight()
    {
        openSettings();
        QCOMPARE(navigation()->selectedMenuEntry(), int(Navigation::Settings));
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        // Checked without waiting: once the route is back at "/home", the highlight must have
        // moved with it.
        QCOMPARE(navigation()->selectedMenuEntry(), int(Navigation::Home));
    }
};

int main(int argc, char* argv[])
{
    // The class is handed over as a type, because the test object needs the home directory that is
    // passed to its constructor.
    return kinelo::test::runScreenTest<SettingsUiTest>(argc, argv);
}

#include "tst_settings_ui.moc"
