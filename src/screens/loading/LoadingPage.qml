import QtQuick
import QtQuick.Controls
import Kinelo

// The first screen: a blurred cinema picture, a white busy indicator, the typed-out title, and
// the waiting text or, after a failed start, the retry button and, when an earlier start stored a
// catalogue, the way on without the service.
RoutePage {
    id: page

    required property LoadingController loadingController
    required property SettingsController settingsController

    color: "black"
    Component.onCompleted: loadingController.runStartup()

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "qrc:/kinelo/img/bg-loadin-blurred.jpg"
    }

    Column {
        anchors.centerIn: parent
        spacing: 24

        RingBusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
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

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.loadingController.failed
            spacing: 16

            AppButton {
                objectName: "retryButton"
                accent: true
                text: "ارتباط مجدد"
                onClicked: page.loadingController.runStartup()
            }
            // The catalogue of the last successful start, without the service.
            AppButton {
                objectName: "goOfflineButton"
                visible: page.loadingController.canGoOffline
                text: "ادامه بدون اتصال"
                onClicked: page.loadingController.goOffline()
            }
        }
    }
}
