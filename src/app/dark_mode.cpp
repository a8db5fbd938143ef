/*
 * Drives the theme's dark flag from one repeating timer: start() applies the stored flag at once,
 * and with autoDark on, the clock overrides it from the first tick, one period later.
 */
#include "dark_mode.h"

#include "logging/logging.h"
#include "theme.h"

namespace kinelo::app {

namespace {
constexpr int kCheckPeriodMs = 1000;
constexpr int kMaxChecks = 50;
} // namespace

DarkMode::DarkMode(Theme& theme, store::SettingsStore settings)
    : m_theme(theme), m_settings(std::move(settings))
{
    m_timer.setInterval(kCheckPeriodMs);
    // The timer is also the connection's context, so the connection ends with this object's own
    // member.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { check(); });
}

void DarkMode::start()
{
    m_checks = 0;
    m_theme.setDark(m_settings.isDarkMode());
    m_timer.start();
}

store::WriteStatus DarkMode::remember(bool dark) const
{
    return m_settings.setIsDarkMode(dark);
}

void DarkMode::setClock(std::function<QTime()> clock, int periodMs)
{
    m_clock = std::move(clock);
    m_timer.setInterval(periodMs);
}

void DarkMode::check()
{
    ++m_checks;
    // Fifty ticks can set the theme; the 51st only stops the timer, as does autoDark turned off,
    // until start() runs again.
    if (m_checks > kMaxChecks || !m_settings.autoDark()) {
        m_timer.stop();
        return;
    }
    qCDebug(lcApp) << "check time";
    const int hour = m_clock().hour();
    // The range wraps midnight, hence the "or": 23 and 7 give dark, 8 and 19 light.
    m_theme.setDark(hour >= 20 || hour < 8);
}

} // namespace kinelo::app
