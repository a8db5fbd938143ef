// Stands for the desktop's services on a private session bus: the screen saver, the notification
// service and the file manager. Each call it receives is one line on standard output,
// "<member> <arguments separated by |>", with " -> <answer>" for the calls that answer a number;
// "ready" once every service is on the bus. The screen saver answers a moment after it has
// written the call down, as a busy one would, so that what happens meanwhile is seen.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kScreenSaverAnswerMs = 300;

QString argumentText(const QVariant& argument)
{
    if (argument.metaType() == QMetaType::fromType<QStringList>())
        return argument.toStringList().join(QLatin1Char(','));
    return argument.canConvert<QString>() ? argument.toString() : QStringLiteral("?");
}

class RecordingService : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QStringList arguments;
        for (const QVariant& argument : message.arguments())
            arguments.append(argumentText(argument));
        QString line = message.member() + QLatin1Char(' ') + arguments.join(QLatin1Char('|'));
        QDBusMessage reply = message.createReply();
        if (message.member() == QLatin1String("Inhibit") || message.member() == QLatin1String("Notify")) {
            const quint32 answer = ++m_lastNumber;
            reply << answer;
            line += QStringLiteral(" -> %1").arg(answer);
        }
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
        if (message.member() == QLatin1String("Inhibit"))
            QTimer::singleShot(kScreenSaverAnswerMs, [connection, reply] { connection.send(reply); });
        else
            connection.send(reply);
        return true;
    }

private:
    quint32 m_lastNumber = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    RecordingService service;
    const std::pair<const char*, const char*> offered[] = {
        {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
        {"org.freedesktop.Notifications", "/org/freedesktop/Notifications"},
        {"org.freedesktop.FileManager1", "/org/freedesktop/FileManager1"},
    };
    for (const auto& [name, path] : offered) {
        if (!bus.registerVirtualObject(QString::fromLatin1(path), &service) ||
            !bus.registerService(QString::fromLatin1(name))) {
            std::fprintf(stderr, "desktop_bus_fakes: cannot offer %s\n", name);
            return 1;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
