import QtQuick
import Kinelo

RoutePage {
    title: "در حال اتصال به سرور"

    readonly property LoadingController loadingController: App.controller("LoadingController")
    readonly property SettingsController settingsController: App.controller("SettingsController")
}
