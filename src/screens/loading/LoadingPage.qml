import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kinelo

// The first screen: a blurred cinema picture, a white busy indicator, the typed-out title, and
// the waiting text or, after a failed start, the retry button.
RoutePage {
    id: page

    required property LoadingController loadingController
    required property SettingsController settingsController

    color: "black"
    Component.onCompleted: loadingController.runStartup()

    Image {
        id: backdrop

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "qrc:/kinelo/img/bg-loadin.jpg"
        visible: false
    }
    FastBlur {
        anchors.fill: parent
        source: backdrop
        radius: 12
        cached: true
    }

    Column {
        anchors.centerIn: parent
        spacing: 24

        BusyIndicator {
            id: busy

            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            running: true
            contentItem: Item {
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1100
                    loops: Animation.Infinite
                    running: busy.running
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.color: Qt.rgba(1, 1, 1, 0.25)
                    border.width: 6
                }
                Rectangle {
                    width: 18
                    height: 18
                    radius: 9
                    color: "white"
                    x: parent.width / 2 - width / 2
                    y: -3
                }
            }
        }

        TypedTitle {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 30
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !page.loadingController.failed
            text: "در حال دریافت اطلاعات اندکی صبر کنید..."
            color: "white"
            font.family: Theme.fnormal
            font.pixelSize: 15
        }

        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.loadingController.failed
            accent: true
            text: "ارتباط مجدد"
            onClicked: page.loadingController.runStartup()
        }
    }
}
