import QtQuick
import Kinelo

RoutePage {
    title: "تنظیمات"

    required property SettingsController settingsController
}
