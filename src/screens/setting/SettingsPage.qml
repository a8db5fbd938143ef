import QtQuick
import Kinelo

RoutePage {
    title: "تنظیمات"

    readonly property SettingsController settingsController: App.controller("SettingsController")
}
