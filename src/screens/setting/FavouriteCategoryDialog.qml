import QtQuick
import Kinelo

// Chooses the favourite category among the stored ones and "همه"; a choice closes the dialog.
SettingsDialog {
    id: dialog

    required property SettingsController settings

    objectName: "favouriteCategoryDialog"
    title: "دسته بندی مورد علاقه"

    Text {
        width: parent.width
        text: "این قابلیت برای مرتب سازی پیش فرض لیست فیلم ها کاربرد دارد"
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.fnormal
        font.pixelSize: 15
    }
    SettingsComboBox {
        objectName: "favouriteCategoryChoice"
        width: parent.width
        model: dialog.settings.categoryChoices
        currentIndex: dialog.settings.favouriteCategoryRow
        onActivated: row => {
            dialog.settings.chooseFavouriteCategory(row);
            dialog.close();
        }
    }
}
