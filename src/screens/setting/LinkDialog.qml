import QtQuick
import QtQuick.Controls
import Kinelo

// The Telegram link: the verification code to send to the bot, the bot's name, and the button
// that asks the service who sent the code. It shows while the controller says so.
SettingsDialog {
    id: dialog

    required property SettingsController settings

    objectName: "linkDialog"
    title: "اتصال به ربات تلگرام"
    onClosed: settings.closeLinkDialog()

    Connections {
        target: dialog.settings

        function onLinkDialogOpenChanged() {
            if (dialog.settings.linkDialogOpen)
                dialog.open();
            else
                dialog.close();
        }
    }

    Text {
        width: parent.width
        text: " کد مورد نظر را به ربات تلگرامی کینلو بدون کاراکتر اضافه ای ارسال کنید و سپس بر روی دکمه "
              + "\"تنظیم کن\"" + " کلیک کنید"
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.fnormal
        font.pixelSize: 15
    }
    AppTextField {
        objectName: "verificationCode"
        // As written, the field already reads right to left: the code at the right, the copy
        // icon at the end, the left.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        width: parent.width
        readOnly: true
        text: dialog.settings.verificationCode
        placeholderText: "کد را کپی و ارسال کنید"
        iconCode: 0xE947 // copy
        iconName: "کپی کد"
        onIconAction: dialog.settings.copyCode()
    }
    Row {
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "ربات تلگرامی ما :"
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 15
        }
        AbstractButton {
            objectName: "botName"
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            text: "@" + dialog.settings.telegramBot
            onClicked: dialog.settings.openBot()
            Accessible.onPressAction: clicked()
            contentItem: Text {
                text: parent.text
                color: Theme.accentRed
                font.family: Theme.fnormal
                font.pixelSize: 15
                font.underline: parent.visualFocus
            }

            FocusRing {
                radius: 6
            }
        }
    }
    AppButton {
        objectName: "fetchUserName"
        width: parent.width
        wide: true
        text: "تنظیم کن"
        onClicked: dialog.settings.fetchUserName()
    }
}
