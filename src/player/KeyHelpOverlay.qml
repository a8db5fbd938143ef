import QtQuick
import Kinelo

// The keys of the television view, over the picture until "?" or Escape closes it.
Rectangle {
    id: overlay

    objectName: "keyHelpOverlay"
    color: Qt.rgba(0, 0, 0, 0.8)
    visible: false

    readonly property var keys: [
        ["Space", "پخش / توقف"],
        ["← →", "ده ثانیه عقب / جلو"],
        ["↑ ↓", "بلندی صدا"],
        ["F", "تمام صفحه"],
        ["Esc", "خروج از تمام صفحه"],
        ["Z", "زیرنویس ۱۰۰ میلی‌ثانیه زودتر"],
        ["X", "زیرنویس ۱۰۰ میلی‌ثانیه دیرتر"],
        ["S", "اندازهٔ بعدی زیرنویس"],
        ["?", "نمایش این راهنما"]
    ]

    Column {
        anchors.centerIn: parent
        spacing: 6

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "کلیدهای پخش"
            color: "white"
            font.family: Theme.fbold
            font.bold: true
            font.pixelSize: 18
        }
        Repeater {
            model: overlay.keys

            Row {
                id: keyRow

                required property var modelData

                LayoutMirroring.enabled: true
                spacing: 16

                Text {
                    width: 70
                    text: keyRow.modelData[0]
                    color: "#FFEB3B"
                    font.pixelSize: 15
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    width: 240
                    text: keyRow.modelData[1]
                    color: "white"
                    font.family: Theme.fnormal
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
    }
}
