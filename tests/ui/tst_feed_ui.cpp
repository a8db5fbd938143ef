#include "../devserver/devserver_fixture.h"
#include "app/app_controller.h"
#include "app/application.h"
#include "app/image_cache.h"
#include "net/film_values.h"
#include "player/player.h"
#include "ui_harness.h"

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
using kinelo::test::saveScreenshot;

namespace {

// Film cards and images shown over the window; the sheet lives beside the program's own QML files
// so that it sees their types.
const char* const kSheet = R"(
import QtQuick
Rectangle {
    property bool dark: false
    property var films: []
    property var addresses: []
    color: dark ? "#151515" : "#F3F3F3"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    Column {
        anchors.fill: parent
        Repeater {
            model: films
            FilmCard { required property var modelData; film: modelData; dark: parent.parent.dark; width: 900 }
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
    AppController* appController()
    {
        return qobject_cast<AppController*>(m_app->shell().controller(QStringLiteral("AppController")));
    }
    QQuickItem* item(const char* name) const { return window()->findChild<QQuickItem*>(QLatin1String(name)); }

    // A sheet of the given films and image addresses laid over the window; the caller deletes it.
    QQuickItem* showSheet(const QVariantList& films, const QStringList& addresses, bool dark)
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
            {{QStringLiteral("films"), films}, {QStringLiteral("addresses"), addresses}, {QStringLiteral("dark"), dark}}));
        if (!sheet)
            return nullptr;
        sheet->setParentItem(window()->contentItem());
        sheet->setSize(window()->contentItem()->size());
        sheet->setZ(1000);
        return sheet;
    }

    // The visible tree under root, in drawing order, of the items named name.
    static QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                found.append(child);
            found.append(itemsNamed(child, name));
        }
        return found;
    }

    static QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    void scrollFeedTopToBottom(const QString& theme)
    {
        QQuickItem* scroll = item("homeFeedScroll");
        QVERIFY(scroll);
        const qreal step = scroll->height() * 0.9;
        const qreal end = scroll->property("contentHeight").toReal() - scroll->height();
        int shot = 0;
        for (qreal y = 0; y < end + step; y += step) {
            scroll->setProperty("contentY", std::min(y, end));
            saveScreenshot(window(), QStringLiteral("feed-%1-%2").arg(theme).arg(++shot), 1500);
        }
        scroll->setProperty("contentY", 0);
        QVERIFY(shot >= 3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_service.start());
        m_app = std::make_unique<Application>(
            kinelo::test::writeInstallFile(m_home, m_service.discoveryUrl(), m_service.key()));
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->shell().router()->currentRoute(), QStringLiteral("/home"), 15000);
    }

    void cleanupTestCase() { m_app.reset(); }

    void theFeedInBothThemes()
    {
        QTRY_VERIFY(item("homeFeedScroll"));
        scrollFeedTopToBottom(QStringLiteral("light"));
        appController()->chooseDarkMode(true);
        scrollFeedTopToBottom(QStringLiteral("dark"));
        appController()->chooseDarkMode(false);
    }

    void postersAreKeptInTheDiskCache()
    {
        int files = 0;
        for (QDirIterator it(imageCacheFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++files;
        QVERIFY2(files > 10, qPrintable(QStringLiteral("%1 files in %2").arg(files).arg(imageCacheFolder())));
    }

    void aTabFillsTheFeedCarousel()
    {
        appController()->chooseFeedTab(3);
        QQuickItem* carousel = item("feedCarousel");
        QVERIFY(carousel);
        const QVariantList series = carousel->property("values").toList();
        QVERIFY(!series.isEmpty());
        for (const QVariant& film : series)
            QVERIFY(film.toMap().value("is_serial").toBool());
        saveScreenshot(window(), QStringLiteral("feed-tab-series"), 1200);
        appController()->chooseFeedTab(0);
    }

    void aBookmarkTurnsAtOnce()
    {
        QQuickItem* carousel = item("feedCarousel");
        QVERIFY(carousel);
        auto* current = carousel->property("currentItem").value<QQuickItem*>();
        QVERIFY(current);
        auto* button = current->findChild<QQuickItem*>(QStringLiteral("savedButton"));
        QVERIFY(button);
        const bool before = button->property("saved").toBool();
        const qsizetype savedBefore = m_app->store().savedFilms().all().size();

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button).toPoint());
        QTRY_COMPARE(button->property("saved").toBool(), !before);
        QCOMPARE(m_app->store().savedFilms().all().size(), savedBefore + (before ? -1 : 1));
        saveScreenshot(window(), QStringLiteral("feed-bookmarked"), 300);

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button).toPoint());
        QTRY_COMPARE(button->property("saved").toBool(), before);
        QCOMPARE(m_app->store().savedFilms().all().size(), savedBefore);
    }

    void filmCardsWithEveryBadge()
    {
        const double rates[] = {4.0, 3.9, 4.1, 6.0, 6.1, std::numeric_limits<double>::quiet_NaN()};
        const QList<Movie> stored = m_app->store().movieCache().all();
        QVariantList films;
        for (int i = 0; i < 6; ++i) {
            Movie film = stored.at(i);
            film.imdb_rate = rates[i];
            film.is_serial = i == 1;
            films.append(net::filmValues(film));
        }
        for (const bool dark : {false, true}) {
            std::unique_ptr<QQuickItem> sheet(showSheet(films, {}, dark));
            QVERIFY(sheet);
            const auto labels = itemsNamed(sheet.get(), QStringLiteral("seriesLabel"));
            QCOMPARE(labels.size(), 6);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(labels.at(i)->isVisible(), i == 1);
            saveScreenshot(window(), dark ? QStringLiteral("film-cards-dark") : QStringLiteral("film-cards-light"), 2000);
        }
    }

    // A long press plays the trailer in the preview; closing it silences and stops the player, which
    // goes with the dialog at once.
    void theTrailerPreview()
    {
        QVariantList films{net::filmValues(m_app->store().movieCache().all().at(3))};
        std::unique_ptr<QQuickItem> sheet(showSheet(films, {}, true));
        QVERIFY(sheet);
        QTRY_COMPARE(itemsNamed(sheet.get(), QStringLiteral("imdbBadge")).size(), 1);
        const QList<QQuickItem*> badges = itemsNamed(sheet.get(), QStringLiteral("imdbBadge"));
        QQuickItem* card = badges.first()->parentItem();
        const QPoint point = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, point);
        QTest::qWait(1200);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, point);

        QTRY_VERIFY(card->property("previewDialog").value<QObject*>());
        QObject* dialog = card->property("previewDialog").value<QObject*>();
        QTRY_VERIFY(dialog->property("opened").toBool());
        QPointer<player::Player> player = dialog->property("player").value<player::Player*>();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 0.5, 15000);
        saveScreenshot(window(), QStringLiteral("trailer-preview"), 300);

        QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
        QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 1000);
        QVERIFY(!card->property("previewDialog").value<QObject*>());
    }

    void imagesLoadingAndFailed()
    {
        const QString poster = net::filmValues(m_app->store().movieCache().all().at(5)).value("posterAddress").toString();
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"stall_headers", QJsonObject{{"path", QUrl(poster).path()}}}})
                     .status,
                 200);
        const QString missing = m_service.baseUrl() + QStringLiteral("/no-such-poster.png");
        for (const bool dark : {false, true}) {
            std::unique_ptr<QQuickItem> sheet(showSheet({}, {missing, poster + QStringLiteral("?v=") + QString::number(dark)}, dark));
            QVERIFY(sheet);
            const QList<QQuickItem*> images = itemsNamed(sheet.get(), QStringLiteral("sheetImage"));
            QCOMPARE(images.size(), 2);
            QTRY_VERIFY(images.at(0)->property("failed").toBool());
            QVERIFY(images.at(1)->property("loading").toBool());
            saveScreenshot(window(), dark ? QStringLiteral("images-dark") : QStringLiteral("images-light"), 1500);
            QVERIFY(images.at(1)->property("loading").toBool());
        }
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<FeedUiTest>(argc, argv);
}

#include "tst_feed_ui.moc"
