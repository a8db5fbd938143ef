import QtQuick
import QtQuick.Layouts
import Kinelo

// The card that sends a film request: what to write, a picture, the field and its button, and the
// link to the requests sent. While a request is on its way the button turns and the field holds
// the text sent.
Rectangle {
    id: form

    property bool sending: false
    signal submitted(string text)
    signal listRequested

    implicitHeight: column.implicitHeight + 40
    radius: 12
    color: Theme.surface
    border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        BoldText {
            Layout.fillWidth: true
            text: "درخواست فیلم"
            color: Theme.text
            font.pixelSize: 20
        }
        Text {
            objectName: "requestIntro"
            Layout.fillWidth: true
            text: "در کینلو اگر فیلمی را یافت نکردید کافیست نام فیلم به همراه سال ساخت را برای ما ارسال کنید تا کمتر از چند ساعت به بانک فیلم خود اضافه کنیم."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 14
        }
        Image {
            objectName: "requestPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: 250
            source: "qrc:/kinelo/img/req-movie-bg.png"
            fillMode: Image.PreserveAspectFit
        }
        AppTextField {
            id: field

            objectName: "requestField"
            Layout.fillWidth: true
            horizontalAlignment: TextInput.AlignHCenter
            placeholderText: "نام فیلم به همراه سال ساخت"
            readOnly: form.sending
            onAccepted: form.submitted(text)
        }
        WideButton {
            objectName: "submitRequest"
            Layout.fillWidth: true
            text: "ثبت درخواست"
            busy: form.sending
            onClicked: form.submitted(field.text)
        }
        Text {
            objectName: "showRequestList"
            Layout.alignment: Qt.AlignHCenter
            text: "مشاهده لیست درخواست ها"
            color: Theme.accentRed
            font.family: Theme.fnormal
            font.pixelSize: 14
            font.underline: true

            Pressable {
                ringRadius: 4
                Accessible.role: Accessible.Link
                Accessible.name: parent.text
                onActivated: form.listRequested()
            }
        }
    }
}
