import QtQuick
import Kinelo

RoutePage {
    title: "دروانه"

    readonly property DrovaneController drovaneController: App.controller("DrovaneController")
}
