#pragma once

#include "controller.h"
#include "store/settings_store.h"

namespace kinelo::app {

// The controller of the main window, looked up by every route: theme and navigation state.
class AppController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit AppController(store::SettingsStore settings, QObject* parent = nullptr);

    void onStart() override;

    bool isDark() const { return m_isDark; }
    void setDark(bool dark);
    QString version() const { return m_settings.version(); }

signals:
    void isDarkChanged();

private:
    store::SettingsStore m_settings;
    bool m_isDark = false;
};

} // namespace kinelo::app
