#include "app/application.h"
#include "app/app_controller.h"
#include "app/startup.h"
#include "screens/loading/loading_controller.h"
#include "store/store_error.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::saveScreenshot;

class ShellUiTest : public QObject
{
    Q_OBJECT

public:
    explicit ShellUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    QString m_documents;
    QString m_installFile;
    std::unique_ptr<Application> m_app;
    // A discovery location that accepts connections and never answers, so that the loading
    // screen can be seen waiting.
    QTcpServer m_silentServer;

    QQuickWindow* window() const { return m_app->window(); }
    Router* router() const { return m_app->shell().router(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
        m_installFile = kinelo::test::writeInstallFile(
            m_home, QStringLiteral("http://127.0.0.1:%1/discovery.txt").arg(m_silentServer.serverPort()),
            "0123456789abcdef0123456789ABCDEF", "kinelo_test_bot");
        QVERIFY(!m_installFile.isEmpty());
        m_documents = QDir(m_home).filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(m_documents));
        {
            // A store left by an older version of the program.
            store::LocalStore old(m_documents, QString());
            QVERIFY(old.settings().setVersion(QStringLiteral("0.9.0")).ok());
        }
        m_app = std::make_unique<Application>(m_installFile);
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase() { m_app.reset(); }

    void startUpFilledTheStore()
    {
        QCOMPARE(QDir(m_documents).entryList({QStringLiteral("*.box")}, QDir::Files).size(), 15);
        const store::SettingsStore settings = m_app->store().settings();
        QCOMPARE(settings.version(), QCoreApplication::applicationVersion());
        QVERIFY(!settings.version().isEmpty());
        QVERIFY(QRegularExpression(QStringLiteral("^im-[A-Z0-9]{6}$")).match(settings.vrfCode()).hasMatch());
        QVERIFY(settings.gitUrl().endsWith(QStringLiteral("/discovery.txt")));
        QCOMPARE(window()->minimumSize(), QSize(1200, 600));
    }

    void aSecondStartFindsTheBoxesHeld()
    {
        Application second(m_installFile);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("already open")));
        QVERIFY(!second.start());
        QVERIFY(second.error().contains(QStringLiteral("filter_movie_list")));
    }

    void aBrokenInstallFileEndsTheStart()
    {
        const QString broken = QDir(m_home).filePath(QStringLiteral("broken.ini"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[install]\ndiscovery_url=http://127.0.0.1:9/d.txt\nshared_key=short\ntelegram_bot=b\n");
        file.close();
        Application second(broken);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("shared_key must be 32")));
        QVERIFY(!second.start());
    }

    void loadingRouteWaitsThenOffersARetry()
    {
        QCOMPARE(router()->stackNames(), QStringList{QStringLiteral("/loadin")});
        auto* loading = qobject_cast<LoadingController*>(m_app->shell().controller(QStringLiteral("LoadingController")));
        QVERIFY(loading && !loading->failed());
        saveScreenshot(window(), QStringLiteral("route-loadin-waiting"), 1500);

        QTRY_VERIFY(m_silentServer.hasPendingConnections());
        m_silentServer.close();
        delete m_silentServer.nextPendingConnection();
        QTRY_VERIFY(loading->failed());
        QCOMPARE(m_app->shell().messageBar()->title(), QStringLiteral("دریافت آدرس"));
        saveScreenshot(window(), QStringLiteral("route-loadin-retry"), 1300);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->shell().messageBar()->title().isEmpty(), 10000);
    }

    void everyRouteShows_data()
    {
        QTest::addColumn<QString>("route");
        for (const RouteSpec& spec : routeTable()) {
            if (spec.name != QLatin1String("/loadin") && spec.name != QLatin1String("/home"))
                QTest::newRow(qPrintable(spec.name)) << spec.name;
        }
    }

    void everyRouteShows()
    {
        QFETCH(QString, route);
        if (router()->currentRoute() != QLatin1String("/home"))
            QVERIFY(router()->replaceAll(QStringLiteral("/home")));
        QVERIFY(router()->goTo(route));
        for (const RouteSpec& spec : routeTable()) {
            for (const QString& type : spec.name == route ? spec.controllers : QStringList())
                QVERIFY2(m_app->shell().registry().isAlive(type), qPrintable(type));
        }
        saveScreenshot(window(), QStringLiteral("route-") + route.mid(1));
        m_app->shell().goBack();
        QCOMPARE(router()->currentRoute(), QStringLiteral("/home"));
    }

    void homeInBothThemes()
    {
        router()->replaceAll(QStringLiteral("/home"));
        saveScreenshot(window(), QStringLiteral("route-home-light"));
        auto* app = qobject_cast<AppController*>(m_app->shell().controller(QStringLiteral("AppController")));
        QVERIFY(app);
        app->setDark(true);
        saveScreenshot(window(), QStringLiteral("route-home-dark"));
        app->setDark(false);
    }

    void homeDrawerAndExitDialog()
    {
        router()->replaceAll(QStringLiteral("/home"));
        QTRY_COMPARE(window()->findChildren<QObject*>(QStringLiteral("sideDrawer")).size(), 1);
        QObject* drawer = window()->findChild<QObject*>(QStringLiteral("sideDrawer"));
        QMetaObject::invokeMethod(drawer, "open");
        saveScreenshot(window(), QStringLiteral("home-drawer"), 700);
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_VERIFY(!drawer->property("visible").toBool());

        m_app->shell().goBack();
        QVERIFY(m_app->shell().dialogs()->isOpen());
        saveScreenshot(window(), QStringLiteral("home-exit-dialog"), 500);
        m_app->shell().dialogs()->trigger(1);
        QVERIFY(!m_app->shell().dialogs()->isOpen());
    }

    void messageBarAndDialog()
    {
        m_app->shell().showMessageBar(QStringLiteral("دریافت آدرس"),
                                      QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد"));
        saveScreenshot(window(), QStringLiteral("message-bar"), 1300);
        m_app->shell().goBack();
        QTRY_VERIFY(m_app->shell().messageBar()->title().isEmpty());

        m_app->shell().dialogs()->showAppDialog(
            QStringLiteral("خروج از اپلیکیشن"), QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
            {{QStringLiteral("بله"), true, {}}, {QStringLiteral("خیر"), false, {}}});
        saveScreenshot(window(), QStringLiteral("app-dialog"), 500);
        m_app->shell().goBack();
        QVERIFY(!m_app->shell().dialogs()->isOpen());
    }

    void openLinkOfAnEmptyTextShowsTheError()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open link")));
        m_app->shell().openLink(QString());
        QCOMPARE(m_app->shell().messageBar()->message(), QStringLiteral("نمیتوان لینک را باز کرد!"));
        saveScreenshot(window(), QStringLiteral("open-link-error"), 1300);
        m_app->shell().goBack();
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<ShellUiTest>(argc, argv);
}

#include "tst_shell_ui.moc"
