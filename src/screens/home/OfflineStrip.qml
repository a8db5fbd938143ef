import QtQuick
import QtQuick.Layouts
import Kinelo

// Across the top of the main window while it works without the service: what is shown and the
// way back to the loading screen, which tries the service again.
Rectangle {
    id: strip

    implicitHeight: 44
    color: Theme.accentRed
    visible: App.workingOffline

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16

        BoldText {
            objectName: "offlineNotice"
            Layout.fillWidth: true
            text: "بدون اتصال به سرور: فیلم‌های آخرین اتصال موفق، فیلم‌های ذخیره شده و دانلودها در دسترس‌اند"
            color: "white"
            font.pixelSize: 14
            elide: Text.ElideLeft
        }
        AppButton {
            objectName: "tryServiceAgainButton"
            text: "تلاش دوباره"
            padding: 4
            onClicked: App.tryServiceAgain()
        }
    }
}
