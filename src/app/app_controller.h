#pragma once

#include "controller.h"
#include "store/settings_store.h"

#include <QVariantList>

namespace kinelo::app {

class DarkMode;

// The controller every route shares: the program's version and the side menu's entries. Its start
// starts the theme's dark mode again.
class AppController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(QString version READ version CONSTANT)
    // The side menu's entries in order, each {title, icon, action}.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries CONSTANT)

public:
    AppController(store::SettingsStore settings, DarkMode& darkMode, QObject* parent = nullptr);

    void onStart() override;

    static QVariantList menuEntries();
    QString version() const { return m_settings.version(); }

private:
    store::SettingsStore m_settings;
    DarkMode& m_darkMode;
};

} // namespace kinelo::app
