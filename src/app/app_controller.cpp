/*
 * Starts dark mode when the controller starts and turns a fixed table into the list of maps that
 * QML draws the side menu from. The controller keeps its own settings store but only a reference
 * to the dark mode, which must therefore outlive it.
 */
#include "app_controller.h"

#include "dark_mode.h"
#include "navigation.h"

namespace kinelo::app {

AppController::AppController(store::SettingsStore settings, DarkMode& darkMode, QObject* parent)
    : Controller(parent), m_settings(std::move(settings)), m_darkMode(darkMode)
{
}

void AppController::onStart()
{
    m_darkMode.start();
}

QVariantList AppController::menuEntries()
{
    struct Entry
    {
        const char* title;
        int icon;
        Navigation::MenuAction action;
    };
    // The order here is the order on screen. Titles are UTF-8 bytes, hence fromUtf8 below.
    static const Entry entries[] = {{"صفحه اصلی", 0xE980, Navigation::Home},
                                    {"لیست فیلم ها", 0xE98D, Navigation::MovieList},
                                    {"درخواست ها", 0xE95B, Navigation::Requests},
                                    {"نظرات من", 0xE999, Navigation::MyComments},
                                    {"دروانه", 0xE925, Navigation::Drovane},
                                    {"تنظیمات", 0xE9CF, Navigation::Settings},
                                    {"وب سایت", 0xE95E, Navigation::Website},
                                    {"پشتیبانی (تلگرام)", 0xE9CD, Navigation::Telegram},
                                    {"اینستاگرام", 0xE984, Navigation::Instagram}};
    QVariantList list;
    for (const Entry& entry : entries) {
        // The keys are the names QML reads, so renaming one means changing the menu too. The
        // action goes out as a plain int.
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(entry.title)},
                                {QStringLiteral("icon"), entry.icon},
                                {QStringLiteral("action"), int(entry.action)}});
    }
    return list;
}

} // namespace kinelo::app
