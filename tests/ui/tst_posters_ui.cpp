// Every poster of the home feed belongs to its card's film: right after start, after each strip
// moves, and after a change of theme. A card's picture is grabbed and compared with the posters
// the development service serves, at the card's size: the nearest must be its own film's.
// CTest runs it at 100 % and, through QT_SCALE_FACTOR, at 150 %.

#include "app/application.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::carouselIn;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::roleValue;
using kinelo::test::saveScreenshot;

namespace {

// The strips of the feed whose cards show posters, in the order of the feed.
const QStringList kStrips{QStringLiteral("feedCarousel"), QStringLiteral("iranianCarousel"),
                          QStringLiteral("koreanCarousel"), QStringLiteral("foreignCarousel"),
                          QStringLiteral("seriesNewsCarousel")};

// The poster address of a card's entry: the roles of a film, or of a news item about one.
QString posterOf(const QVariant& entry)
{
    const QObject* roles = entry.value<QObject*>();
    return roles ? roles->property("posterAddress").toString() : QString();
}

// The card a poster box belongs to: its nearest ancestor with an "entry".
QQuickItem* cardOf(QQuickItem* box)
{
    for (QQuickItem* item = box->parentItem(); item; item = item->parentItem()) {
        if (item->property("entry").isValid())
            return item;
    }
    return nullptr;
}

// Mean difference per channel of two pictures brought to a small common size, on white.
double distance(const QImage& a, const QImage& b)
{
    constexpr int kSide = 16;
    const auto small = [](const QImage& image) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        return flat.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage x = small(a);
    const QImage y = small(b);
    double sum = 0;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (kSide * kSide * 3);
}

// A picture fitted into size as the box draws it: scaled to cover, centred, cut.
QImage coverFit(const QImage& picture, const QSize& size)
{
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                       size.height());
}

} // namespace

class PostersUiTest : public QObject
{
    Q_OBJECT

public:
    explicit PostersUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;
    QHash<QString, QImage> m_served;
    qreal m_lastContentX = 0;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* item(const QString& name) const { return window()->findChild<QQuickItem*>(name); }

    QQuickItem* carouselOf(const QString& strip) const { return carouselIn(item(strip)); }

    QImage served(const QString& address)
    {
        if (!m_served.contains(address)) {
            QImage picture;
            if (address.startsWith(m_service.baseUrl()))
                picture = QImage::fromData(m_service.get(address.mid(m_service.baseUrl().size())).body);
            m_served.insert(address, picture);
        }
        return m_served.value(address);
    }

    // Every poster address any strip shows: the posters a card's picture is told apart from.
    QStringList candidates() const
    {
        QStringList addresses;
        for (const QString& strip : kStrips) {
            QQuickItem* carousel = carouselOf(strip);
            const auto* entries = carousel ? carousel->property("entries").value<QAbstractItemModel*>() : nullptr;
            for (int row = 0; entries && row < entries->rowCount(); ++row) {
                const QString address = roleValue(*entries, row, "posterAddress").toString();
                if (!address.isEmpty() && !addresses.contains(address))
                    addresses.append(address);
            }
        }
        return addresses;
    }

    static QImage grab(QQuickItem* box)
    {
        const QSharedPointer<QQuickItemGrabResult> result = box->grabToImage();
        if (!result)
            return {};
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return {};
        return result->image();
    }

    // The strip has come to rest: not moving, and where it was at the last look.
    bool settled(QQuickItem* carousel)
    {
        const qreal x = carousel->property("contentX").toReal();
        const bool still = !carousel->property("moving").toBool() && x == m_lastContentX;
        m_lastContentX = x;
        return still;
    }

    static QList<QQuickItem*> shownPosters(QQuickItem* carousel)
    {
        QList<QQuickItem*> boxes = itemsNamed(carousel, QStringLiteral("cardPoster"));
        boxes.removeIf([](const QQuickItem* box) { return !isShown(box); });
        return boxes;
    }

    // Every poster of the strip on screen is loaded and faded in (cards may still be made anew
    // while the feed fills, so they are looked up each time).
    static bool picturesShown(QQuickItem* carousel)
    {
        const QList<QQuickItem*> boxes = shownPosters(carousel);
        return !boxes.isEmpty() && std::ranges::all_of(boxes, [](const QQuickItem* box) {
            auto* drawn = box->findChild<QQuickItem*>(QStringLiteral("roundedPicture"));
            return !box->property("loading").toBool() && drawn && drawn->opacity() == 1;
        });
    }

    // Brings the strip into the feed's view.
    void showStrip(const QString& strip)
    {
        QQuickItem* scroll = item(QStringLiteral("homeFeedScroll"));
        QQuickItem* named = item(strip);
        QVERIFY(scroll && named);
        const qreal top = named->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        const qreal end = std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height());
        scroll->setProperty("contentY", std::clamp(top - 40, 0.0, end));
        QTRY_VERIFY(isShown(named));
    }

    // Each card of the strip on screen shows its own film's poster.
    void checkStrip(const QString& strip, const QString& when)
    {
        showStrip(strip);
        QQuickItem* carousel = carouselOf(strip);
        QVERIFY(carousel);
        QTRY_VERIFY(settled(carousel));
        QTRY_VERIFY_WITH_TIMEOUT(picturesShown(carousel), 15000);
        const QStringList addresses = candidates();
        const QList<QQuickItem*> shown = shownPosters(carousel);
        const QList<QPointer<QQuickItem>> boxes(shown.cbegin(), shown.cend());
        // A card the strip let go of while an earlier picture was grabbed is no longer shown.
        const auto stillShown = [](const QPointer<QQuickItem>& box) { return box && isShown(box); };
        for (const QPointer<QQuickItem>& box : boxes) {
            if (!stillShown(box))
                continue;
            QQuickItem* card = cardOf(box);
            QVERIFY(card);
            const QString own = posterOf(card->property("entry"));
            QCOMPARE(box->property("source").toString(), own);
            const QImage drawn = grab(box);
            if (!stillShown(box) || box->property("source").toString() != own)
                continue;
            QVERIFY2(!drawn.isNull(), qPrintable(own));
            QString nearest;
            double best = std::numeric_limits<double>::max();
            for (const QString& address : addresses) {
                const QImage poster = served(address);
                QVERIFY2(!poster.isNull(), qPrintable(address));
                if (const double d = distance(drawn, coverFit(poster, drawn.size())); d < best) {
                    best = d;
                    nearest = address;
                }
            }
            QVERIFY2(nearest == own, qPrintable(QStringLiteral("%1, %2: a card of %3 shows %4")
                                                    .arg(strip, when, own, nearest)));
        }
    }

    void checkEveryStrip(const QString& when)
    {
        for (const QString& strip : kStrips) {
            checkStrip(strip, when);
            if (QTest::currentTestFailed())
                return;
        }
        item(QStringLiteral("homeFeedScroll"))->setProperty("contentY", 0);
    }

private slots:
    void initTestCase()
    {
        kinelo::test::startAtHome(m_service, m_app, m_home);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item(QStringLiteral("homeFeedScroll")));
    }

    void cleanupTestCase() { m_app.reset(); }

    void afterStart() { checkEveryStrip(QStringLiteral("after start")); }

    void afterEachStripMoves()
    {
        for (const QString& strip : kStrips) {
            showStrip(strip);
            QQuickItem* carousel = carouselOf(strip);
            QVERIFY(carousel);
            for (int step = 0; step < 3; ++step) {
                carousel->setProperty("currentIndex", carousel->property("currentIndex").toInt() + 1);
                QTRY_VERIFY(settled(carousel));
            }
            checkStrip(strip, QStringLiteral("after moving"));
        }
        saveScreenshot(window(), QStringLiteral("posters-moved"));
    }

    void afterAThemeChange()
    {
        m_app->theme().chooseDarkMode(true);
        checkEveryStrip(QStringLiteral("in the dark theme"));
        m_app->theme().chooseDarkMode(false);
        checkEveryStrip(QStringLiteral("back in the light theme"));
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<PostersUiTest>(argc, argv);
}

#include "tst_posters_ui.moc"
