#include "app_controller.h"

namespace kinelo::app {

AppController::AppController(store::SettingsStore settings, QObject* parent)
    : Controller(parent), m_settings(std::move(settings))
{
}

void AppController::onStart()
{
    setDark(m_settings.isDarkMode());
}

void AppController::setDark(bool dark)
{
    if (m_isDark == dark)
        return;
    m_isDark = dark;
    emit isDarkChanged();
}

} // namespace kinelo::app
