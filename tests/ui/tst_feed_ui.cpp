#include "app/application.h"
#include "app/image_cache.h"
#include "catalogue/film_files.h"
#include "player/player.h"
#include "screens/home/home_feed_controller.h"
#include "support/player_scene.h"
#include "support/ui_harness.h"
#include "ui/film_list_model.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <limits>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::carouselIn;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::notClearlyDarker;
using kinelo::test::roleValue;
using kinelo::test::saveScreenshot;
using kinelo::test::showsErrorPicture;

namespace {

// Film cards, two a row, and images shown over the window; the sheet lives beside the program's own
// QML files so that it sees their types.
const char* const kSheet = R"(
import QtQuick
import Kinelo
Rectangle {
    id: sheet

    property FilmListModel films: null
    property var addresses: []
    color: Theme.dark ? "#151515" : "#F3F3F3"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    Column {
        anchors.fill: parent
        Flow {
            width: parent.width
            Repeater {
                model: films
                FilmCard { films: sheet.films; width: 620 }
            }
        }
        Row {
            spacing: 20
            Repeater {
                model: addresses
                NetworkImageBox { required property string modelData; objectName: "sheetImage"; source: modelData; width: 160; height: 200 }
            }
        }
    }
}
)";

} // namespace

// The home feed against the development service: every section, the bookmarks, film cards with
// each badge colour, the trailer preview and the network image's loading and failed states.
class FeedUiTest : public QObject
{
    Q_OBJECT

public:
    explicit FeedUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    HomeFeedController* feedController() { return m_app->shell().registry().find<HomeFeedController>(); }
    QQuickItem* item(const char* name) const { return window()->findChild<QQuickItem*>(QLatin1String(name)); }

    // A list of films as cards show them.
    std::unique_ptr<FilmListModel> filmList(const QList<Movie>& films) const
    {
        auto list = std::make_unique<FilmListModel>(m_app->store().categories(), m_app->store().savedFilms());
        list->replace(films);
        return list;
    }

    // A sheet of the given films and image addresses laid over the window, the theme dark or light
    // until the sheet goes; the caller deletes it.
    QQuickItem* showSheet(FilmListModel* films, const QStringList& addresses, bool dark)
    {
        QQmlEngine* engine = qmlEngine(window());
        QQmlComponent component(engine);
        component.setData(kSheet, QUrl(QStringLiteral("qrc:/Kinelo/FeedTestSheet.qml")));
        for (int tries = 0; tries < 100 && component.isLoading(); ++tries)
            QTest::qWait(50);
        if (!component.isReady()) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* sheet = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("films"), QVariant::fromValue(films)}, {QStringLiteral("addresses"), addresses}}));
        if (!sheet)
            return nullptr;
        Theme& theme = m_app->theme();
        connect(sheet, &QObject::destroyed, &theme, [&theme, before = theme.dark()] { theme.setDark(before); });
        theme.setDark(dark);
        sheet->setParentItem(window()->contentItem());
        sheet->setSize(window()->contentItem()->size());
        sheet->setZ(1000);
        return sheet;
    }

    static QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    // Whether the carousel's current card lies in the middle of the strip.
    static bool centredCardShown(QQuickItem* carousel)
    {
        auto* current = carousel->property("currentItem").value<QQuickItem*>();
        if (!current)
            return false;
        const qreal centre = current->mapToItem(carousel, QPointF(current->width() / 2, 0)).x();
        return qAbs(centre - carousel->width() / 2) < 1;
    }

    // Scrolls the feed down a screen at a time with a picture at each stop; every section and
    // its heading come into view on the way. top is the first picture.
    void scrollFeedTopToBottom(const QString& theme, QImage& top)
    {
        QQuickItem* scroll = item("homeFeedScroll");
        QVERIFY(scroll);
        QStringList sectionsNotSeen{"homeSearchField", "feedCarousel",    "bannerCarousel",  "categoryGrid",
                                    "iranianCarousel", "koreanCarousel", "foreignCarousel", "seriesNewsCarousel"};
        QStringList textsNotSeen{QStringLiteral("دسته بندی ها"), QStringLiteral("اخبار سریال ها"),
                                 feedController()->categories()->records().first().name,
                                 roleValue(*feedController()->seriesNews(), 0, "title").toString()};
        const qreal step = scroll->height() * 0.9;
        // The bottom as it stands at each stop: the sections below the first screen come a few
        // frames after it.
        const auto end = [scroll] { return scroll->property("contentHeight").toReal() - scroll->height(); };
        int shot = 0;
        for (qreal y = 0; y < end() + step; y += step) {
            scroll->setProperty("contentY", std::min(y, end()));
            const QImage picture = saveScreenshot(window(), QStringLiteral("feed-%1-%2").arg(theme).arg(++shot), 1500);
            if (shot == 1)
                top = picture;
            sectionsNotSeen.removeIf([this](const QString& name) { return isShown(item(qPrintable(name))); });
            textsNotSeen.removeIf([this](const QString& text) { return findShownText(window()->contentItem(), text); });
        }
        scroll->setProperty("contentY", 0);
        QVERIFY(shot >= 3);
        QCOMPARE(sectionsNotSeen, QStringList());
        QCOMPARE(textsNotSeen, QStringList());
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }

    void cleanupTestCase() { m_app.reset(); }

    void theFeedInBothThemes()
    {
        QTRY_VERIFY(item("homeFeedScroll"));
        QImage light;
        scrollFeedTopToBottom(QStringLiteral("light"), light);
        m_app->theme().chooseDarkMode(true);
        QImage dark;
        scrollFeedTopToBottom(QStringLiteral("dark"), dark);
        QCOMPARE(notClearlyDarker(dark, light), QString());
        m_app->theme().chooseDarkMode(false);
    }

    void postersAreKeptInTheDiskCache()
    {
        int files = 0;
        for (QDirIterator it(imageCacheFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++files;
        QVERIFY2(files > 10, qPrintable(QStringLiteral("%1 files in %2").arg(files).arg(imageCacheFolder())));
    }

    // The series news starts at its first item; the feed strip and the strips by origin, which
    // loop, at their first film. Their width must not move them on while the feed is laid out.
    void everyStripStartsAtItsFirstEntry_data()
    {
        QTest::addColumn<QString>("strip");
        for (const char* strip :
             {"feedCarousel", "iranianCarousel", "koreanCarousel", "foreignCarousel", "seriesNewsCarousel"})
            QTest::newRow(strip) << QString::fromLatin1(strip);
    }

    void everyStripStartsAtItsFirstEntry()
    {
        QFETCH(QString, strip);
        QQuickItem* carousel = nullptr;
        QTRY_VERIFY((carousel = carouselIn(item(qPrintable(strip)))));
        QTRY_VERIFY(carousel->property("count").toInt() > 0);
        const int entries = carousel->property("entryCount").toInt();
        QVERIFY(entries > 0);
        QCOMPARE(carousel->property("currentIndex").toInt() % entries, 0);
    }

    // A new width of the window lays the feed strip out anew on its first film.
    void theFeedStripKeepsItsFilmAcrossWidths()
    {
        QQuickItem* carousel = nullptr;
        QTRY_VERIFY((carousel = carouselIn(item("feedCarousel"))));
        QTRY_VERIFY(centredCardShown(carousel));
        const int entries = carousel->property("entryCount").toInt();
        QVERIFY(entries > 0);
        const QSize before = window()->size();
        for (const int width : {1920, 1500, 1281, 1700, before.width()}) {
            window()->resize(width, before.height());
            QTRY_VERIFY(centredCardShown(carousel));
            QTest::qWait(400);
            QVERIFY2(carousel->property("currentIndex").toInt() % entries == 0,
                     qPrintable(QStringLiteral("at width %1: slot %2 of %3 films")
                                    .arg(width)
                                    .arg(carousel->property("currentIndex").toInt())
                                    .arg(entries)));
        }
    }

    void aTabFillsTheFeedCarousel()
    {
        feedController()->chooseFeedTab(3);
        QQuickItem* carousel = item("feedCarousel");
        QVERIFY(carousel);
        const auto* series = carousel->property("entries").value<QAbstractItemModel*>();
        QVERIFY(series && series->rowCount() > 0);
        for (int row = 0; row < series->rowCount(); ++row)
            QVERIFY(roleValue(*series, row, "isSerial").toBool());
        // The centred card shows its series.
        QTRY_VERIFY(carousel->property("currentItem").value<QQuickItem*>());
        const QString name =
            roleValue(*series, carousel->property("currentIndex").toInt() % series->rowCount(), "nameEn").toString();
        QTRY_VERIFY(findShownText(carousel->property("currentItem").value<QQuickItem*>(), name));
        saveScreenshot(window(), QStringLiteral("feed-tab-series"), 1200);
        feedController()->chooseFeedTab(0);
    }

    void aBookmarkTurnsAtOnce()
    {
        QQuickItem* carousel = item("feedCarousel");
        QVERIFY(carousel);
        // Until the strip has laid out its slots around the centred card, that card can still be
        // taken down.
        QTRY_VERIFY(centredCardShown(carousel));
        auto* current = carousel->property("currentItem").value<QQuickItem*>();
        auto* button = current->findChild<QQuickItem*>(QStringLiteral("savedButton"));
        QVERIFY(button);
        const bool before = button->property("saved").toBool();
        const qsizetype savedBefore = m_app->store().savedFilms().all().size();

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button).toPoint());
        QTRY_COMPARE(button->property("saved").toBool(), !before);
        QCOMPARE(m_app->store().savedFilms().all().size(), savedBefore + (before ? -1 : 1));
        QCOMPARE(button->childItems().first()->property("code").toInt(), before ? 0xE924 : 0xE9BF);
        saveScreenshot(window(), QStringLiteral("feed-bookmarked"), 300);

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button).toPoint());
        QTRY_COMPARE(button->property("saved").toBool(), before);
        QCOMPARE(m_app->store().savedFilms().all().size(), savedBefore);
        QTest::mouseMove(window(), QPoint(1, 1)); // its tool tip would stay over the next pictures
    }

    void filmCardsWithEveryBadge()
    {
        struct Badge
        {
            double rate;
            const char* text;
            const char* background;
        };
        const Badge badges[] = {{4.0, "4.0", "#E0E0E0"}, {3.9, "3.9", "#FFEBEB"}, {4.1, "4.1", "#F2E6D3"},
                                {6.0, "6.0", "#F2E6D3"}, {6.1, "6.1", "#D7F2D3"},
                                {std::numeric_limits<double>::quiet_NaN(), "nan", "#E0E0E0"}};
        const QList<Movie> stored = m_app->store().movieCache().all();
        QList<Movie> films;
        for (int i = 0; i < 6; ++i) {
            Movie film = stored.at(i);
            film.imdb_rate = badges[i].rate;
            film.is_serial = i == 1;
            films.append(film);
        }
        const std::unique_ptr<FilmListModel> list = filmList(films);
        for (const bool dark : {false, true}) {
            std::unique_ptr<QQuickItem> sheet(showSheet(list.get(), {}, dark));
            QVERIFY(sheet);
            const auto labels = itemsNamed(sheet.get(), QStringLiteral("seriesLabel"));
            QCOMPARE(labels.size(), 6);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(labels.at(i)->isVisible(), i == 1);
            const auto badgeItems = itemsNamed(sheet.get(), QStringLiteral("imdbBadge"));
            QCOMPARE(badgeItems.size(), 6);
            for (int i = 0; i < 6; ++i) {
                QTRY_VERIFY2(findShownText(badgeItems.at(i), QLatin1String(badges[i].text)), badges[i].text);
                QCOMPARE(badgeItems.at(i)->property("color").value<QColor>(), QColor(QLatin1String(badges[i].background)));
            }
            saveScreenshot(window(), dark ? QStringLiteral("film-cards-dark") : QStringLiteral("film-cards-light"), 2000);
        }
    }

    // A long press plays the trailer in the preview; closing it silences and stops the player, which
    // goes with the dialog once that has faded out.
    void theTrailerPreview()
    {
        const Movie film = m_app->store().movieCache().all().at(3);
        const std::unique_ptr<FilmListModel> list = filmList({film});
        std::unique_ptr<QQuickItem> sheet(showSheet(list.get(), {}, true));
        QVERIFY(sheet);
        QTRY_COMPARE(itemsNamed(sheet.get(), QStringLiteral("imdbBadge")).size(), 1);
        const QList<QQuickItem*> badges = itemsNamed(sheet.get(), QStringLiteral("imdbBadge"));
        QQuickItem* card = badges.first()->parentItem();
        QTRY_VERIFY(kinelo::test::isWhollyShown(card)); // laid out in the sheet
        const QPoint point = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        // Held until the press counts as long, however late a busy machine delivers that.
        QTest::mousePress(window(), Qt::LeftButton, {}, point);
        QTRY_VERIFY(card->property("previewDialog").value<QObject*>());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, point);
        QObject* dialog = card->property("previewDialog").value<QObject*>();
        QTRY_VERIFY(dialog->property("opened").toBool());
        QPointer<player::Player> player = dialog->property("player").value<player::Player*>();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 0.5, 15000);
        auto* preview = dialog->property("contentItem").value<QQuickItem*>();
        QVERIFY(findShownText(preview, QStringLiteral("مشاهده پیش نمایش ") + film.name_en));
        QQuickItem* stage = kinelo::test::findShownItem(preview, QStringLiteral("playerStage"));
        QVERIFY(stage);
        QTRY_VERIFY(kinelo::test::showsPicture(window(), stage));
        saveScreenshot(window(), QStringLiteral("trailer-preview"), 300);

        QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
        QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 3000);
        QVERIFY(!card->property("previewDialog").value<QObject*>());
    }

    void imagesLoadingAndFailed()
    {
        const QString poster = posterAddress(m_app->store().movieCache().all().at(5));
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"stall_headers", QJsonObject{{"path", QUrl(poster).path()}}}})
                     .status,
                 200);
        const QString missing = m_service.baseUrl() + QStringLiteral("/no-such-poster.png");
        for (const bool dark : {false, true}) {
            std::unique_ptr<QQuickItem> sheet(
                showSheet(nullptr, {missing, poster + QStringLiteral("?v=") + QString::number(dark)}, dark));
            QVERIFY(sheet);
            const QList<QQuickItem*> images = itemsNamed(sheet.get(), QStringLiteral("sheetImage"));
            QCOMPARE(images.size(), 2);
            QTRY_VERIFY(images.at(0)->property("failed").toBool());
            QVERIFY(images.at(1)->property("loading").toBool());
            QTRY_VERIFY(showsErrorPicture(images.at(0)));
            QVERIFY(findShownText(images.at(1), QStringLiteral("درحال دریافت تصویر")));
            saveScreenshot(window(), dark ? QStringLiteral("images-dark") : QStringLiteral("images-light"), 1500);
            QVERIFY(images.at(1)->property("loading").toBool());
        }
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
    }

    // A film without a picture: the error picture at once, and no request for the file server's
    // folder. The sheet's other picture, asked for with the card's, shows the service counting.
    void aFilmWithoutAPictureAsksForNothing()
    {
        Movie film = m_app->store().movieCache().all().at(7);
        film.image.clear();
        const QString missingPath = QStringLiteral("/files/posters/never-made.jpg");
        const std::unique_ptr<FilmListModel> list = filmList({film});
        std::unique_ptr<QQuickItem> sheet(showSheet(list.get(), {m_service.baseUrl() + missingPath}, false));
        QVERIFY(sheet);
        QQuickItem* poster = itemsNamed(sheet.get(), QStringLiteral("cardPoster")).value(0);
        QVERIFY(poster);
        QVERIFY2(poster->property("failed").toBool(), qPrintable(poster->property("source").toString()));
        QTRY_VERIFY(showsErrorPicture(poster));
        QTRY_VERIFY(m_service.requestCount(missingPath) > 0); // counted, however often the loader asks
        QCOMPARE(m_service.requestCount(QUrl(film.server_address + QLatin1Char('/')).path()), 0);
        saveScreenshot(window(), QStringLiteral("film-card-without-picture"));
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<FeedUiTest>(argc, argv);
}

#include "tst_feed_ui.moc"
