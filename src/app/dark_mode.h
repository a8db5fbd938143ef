#pragma once

#include "store/settings_store.h"

#include <QTime>
#include <QTimer>
#include <functional>

namespace kinelo::app {

class Theme;

// Where the theme's dark flag comes from: the setting "isDarkMode", which the day/night switch
// writes, and the automatic mode (setting "autoDark"), which turns the flag on from 20:00 to 8:00
// and off otherwise without storing it. The automatic mode checks the clock every second, for
// the first fifty checks after each start.
class DarkMode
{
public:
    DarkMode(Theme& theme, store::SettingsStore settings);

    // Gives the theme the stored flag and runs the automatic checks from the first one again.
    void start();
    store::WriteStatus remember(bool dark) const;

    // Tests replace the clock of the automatic mode and the period of its checks.
    void setClock(std::function<QTime()> clock, int periodMs);
    int checks() const { return m_checks; }

private:
    void check();

    Theme& m_theme;
    store::SettingsStore m_settings;
    QTimer m_timer;
    int m_checks = 0;
    std::function<QTime()> m_clock = &QTime::currentTime;
};

} // namespace kinelo::app
