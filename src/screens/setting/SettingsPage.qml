import QtQuick
import QtQuick.Controls
import Kinelo

// The user's preferences in three sections: films and subtitles, the Telegram link and
// notifications, and the automatic dark mode. Every row shows its controller's value and every
// change goes through the controller.
SideRouteFrame {
    id: page

    required property SettingsController settingsController
    readonly property SettingsController settings: settingsController

    backdropShown: false

    Flickable {
        id: list

        objectName: "settingsList"
        anchors.fill: parent
        anchors.margins: 10
        contentHeight: sections.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sections

            width: list.width
            spacing: 20

            SettingsSection {
                width: parent.width
                title: "فیلم / سریال"

                SettingsRow {
                    objectName: "favouriteCategoryRow"
                    text: "دسته بندی مورد علاقه"
                    value: page.settings.favouriteCategory
                    onClicked: categoryDialog.open()
                }
                SettingsSwitchRow {
                    objectName: "autoTrailerRow"
                    text: "تریلر اتومات"
                    description: "زمانی که وارد صفحه توضیحات فیلم میشود به صورت اتومات تریلر پخش میشود"
                    on: page.settings.autoTrailer
                    onToggled: on => page.settings.autoTrailer = on
                }
                SettingsSwitchRow {
                    objectName: "autoPersianSubtitleRow"
                    text: "پخش زیر نویس فارسی اتومات"
                    description: "زمانی که فیلم پخش میشود در صورتی که فیلم زیر نویس فارسی داشه باشد ب صورت اتومات به فیلم اضافه میشود"
                    on: page.settings.autoPersianSubtitle
                    onToggled: on => page.settings.autoPersianSubtitle = on
                }
                SettingsRow {
                    objectName: "fontSizeRow"
                    text: "سایز فونت زیر نویس"
                    value: page.settings.subtitleFontSizeShown
                    onClicked: fontSizeDialog.open()
                }
                SettingsRow {
                    objectName: "subtitleBackgroundRow"
                    text: "رنگ پس زمینه زیر نویس"
                    onClicked: backgroundPicker.open()

                    ColourSwatch {
                        objectName: "subtitleBackgroundSwatch"
                        color: page.settings.subtitleBackground
                    }
                }
                SettingsRow {
                    objectName: "subtitleColorRow"
                    text: "رنگ متن زیر نویس"
                    onClicked: textColourPicker.open()

                    ColourSwatch {
                        objectName: "subtitleColorSwatch"
                        color: page.settings.subtitleColor
                    }
                }
                SubtitleSampleRow {
                    settings: page.settings
                }
            }

            SettingsSection {
                width: parent.width
                title: "اطلاع رسانی / تلگرام"

                SettingsRow {
                    objectName: "userNameRow"
                    text: "نام کاربری"
                    value: page.settings.userName
                    onClicked: page.settings.showLinkDialog()
                }
                SettingsSwitchRow {
                    objectName: "notificationsRow"
                    text: "اطلاع رسانی"
                    description: "زمانی که شما نظر میگذارید و یا درخواست فیلم میدهید اگر درخواست تایید و رد شود ربات تلگرامی به شما اطلاع رسانی میکند."
                    on: page.settings.notifications
                    onToggled: on => page.settings.setNotifications(on)
                }
            }

            SettingsSection {
                width: parent.width
                title: "اتودارک"

                SettingsSwitchRow {
                    objectName: "autoDarkRow"
                    text: "فعال سازی"
                    description: "با فعال بودن این گزینه از ساعت 8 شب الی 8 صبح حالت دارک مود به صورت اتوماتیک فعال میشود"
                    on: page.settings.autoDark
                    onToggled: on => page.settings.autoDark = on
                }
            }
        }
    }

    FavouriteCategoryDialog {
        id: categoryDialog

        settings: page.settings
    }
    FontSizeDialog {
        id: fontSizeDialog

        settings: page.settings
    }
    ColourPickerDialog {
        id: backgroundPicker

        objectName: "backgroundPicker"
        title: "رنگ پس زمینه زیر نویس"
        withOpacity: true
        startColour: page.settings.subtitleBackground
        onConfirmed: colour => page.settings.chooseSubtitleColour(SettingsController.Background, colour)
        onCancelled: page.settings.keepSubtitleColour(SettingsController.Background)
    }
    ColourPickerDialog {
        id: textColourPicker

        objectName: "textColourPicker"
        title: "رنگ متن زیر نویس"
        startColour: page.settings.subtitleColor
        onConfirmed: colour => page.settings.chooseSubtitleColour(SettingsController.Text, colour)
        onCancelled: page.settings.keepSubtitleColour(SettingsController.Text)
    }
    LinkDialog {
        settings: page.settings
    }
}
