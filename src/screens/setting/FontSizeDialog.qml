import QtQuick
import Kinelo

// Chooses the subtitle's font size from 9 to 18; the row follows at once and the dialog stays
// until it is dismissed.
SettingsDialog {
    id: dialog

    required property SettingsController settings

    objectName: "fontSizeDialog"
    title: "سایز فونت زیر نویس"
    white: true

    BoldText {
        width: parent.width
        text: "سایز مورد نظر را انتخاب نمایید"
        font.pixelSize: 16
    }
    SettingsComboBox {
        objectName: "fontSizeChoice"
        width: parent.width
        onWhite: true
        model: dialog.settings.fontSizeChoices
        currentIndex: dialog.settings.fontSizeChoices.indexOf(dialog.settings.subtitleFontSizeShown)
        onActivated: row => dialog.settings.chooseFontSize(dialog.settings.fontSizeChoices[row])
    }
}
