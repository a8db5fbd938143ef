import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// One download of the list: a film file with its poster, names and progress or play button, or
// a subtitle file with its check mark once complete; a finished file whose file is still there
// offers to open it and to show it in its folder. Double tap continues the transfer, a long
// press stops it, sliding to the left offers the delete action. From the keyboard Enter continues,
// Space stops, Delete uncovers the delete action and a second Delete deletes.
SwipeDelegate {
    id: entry

    required property int index
    required property bool isVideo
    required property string nameEn
    required property string nameFa
    required property string title
    required property string poster
    required property real progress
    required property string progressText
    required property string sizeText
    required property bool playable
    required property bool done
    required property bool fileFound
    required property string subtitleText
    required property DownloadsController downloads
    readonly property color textColor: Theme.text

    padding: 10
    height: isVideo ? 120 : 56
    // An item delegate takes no keyboard focus of its own; the entry is a Tab stop. A press does not
    // take the focus, which would scroll the list to the entry under a slide.
    focusPolicy: Qt.TabFocus

    onDoubleClicked: downloads.resumeAt(index)
    onPressAndHold: downloads.pauseAt(index)
    Keys.onReturnPressed: downloads.resumeAt(index)
    Keys.onEnterPressed: downloads.resumeAt(index)
    Keys.onSpacePressed: downloads.pauseAt(index)
    Keys.onDeletePressed: swipe.position < -0.99 ? downloads.removeAt(index) : swipe.open(SwipeDelegate.Right)
    Accessible.name: (nameFa || title) + "، " + (done ? "کامل" : progressText)
    Accessible.description: "Enter ادامه، Space توقف، دو بار Delete حذف"

    background: Rectangle {
        radius: 12
        color: Theme.surface
        border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)
    }

    FocusRing {
        radius: 14
    }

    // Sliding to the left uncovers the action at the right edge whatever the page's direction.
    swipe.right: Rectangle {
        objectName: "deleteAction"
        LayoutMirroring.enabled: false
        width: entry.width / 5
        height: entry.height
        anchors.right: parent.right
        radius: 12
        color: Theme.accentRed

        FeatherIcon {
            anchors.centerIn: parent
            code: 0xE9EF
            size: 26
            color: "white"
        }
        SwipeDelegate.onClicked: entry.downloads.removeAt(entry.index)
    }

    // A finished file's actions: opened with the desktop's program, shown in its folder.
    component FileAction: RoundButton {
        id: action

        required property int code

        width: 34
        height: 34
        contentItem: FeatherIcon {
            code: action.code
            size: 16
            color: entry.textColor
        }
        background: Rectangle {
            radius: width / 2
            color: "transparent"
            border.color: Qt.rgba(0.62, 0.62, 0.62, 0.8)
        }

        FocusRing {
            radius: width / 2
        }
    }

    contentItem: Loader {
        sourceComponent: entry.isVideo ? filmContent : subtitleContent
    }

    Component {
        id: filmContent

        RowLayout {
            spacing: 12

            NetworkImageBox {
                Layout.preferredWidth: 66
                Layout.preferredHeight: 100
                source: entry.poster
            }
            Column {
                Layout.fillWidth: true
                spacing: 4

                Repeater {
                    model: [entry.nameEn, entry.nameFa, entry.title]

                    Text {
                        required property string modelData

                        width: parent.width
                        text: modelData
                        horizontalAlignment: Text.AlignLeft  // the start edge: mirrored with the page
                        elide: Text.ElideRight
                        color: entry.textColor
                        font.family: Theme.fnormal
                        font.pixelSize: 12
                    }
                }
            }
            Column {
                visible: entry.fileFound
                spacing: 8

                FileAction {
                    objectName: "openDownloaded"
                    code: 0xE95E
                    Accessible.name: "باز کردن با برنامه سیستم"
                    onClicked: entry.downloads.openFileAt(entry.index)
                }
                FileAction {
                    objectName: "showDownloaded"
                    code: 0xE96E
                    Accessible.name: "نمایش در پوشه"
                    onClicked: entry.downloads.showInFolderAt(entry.index)
                }
            }
            RoundButton {
                objectName: "playDownloaded"
                visible: entry.playable
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                Layout.rightMargin: 12
                onClicked: entry.downloads.playAt(entry.index)
                Accessible.name: "پخش"
                Accessible.onPressAction: clicked()
                contentItem: FeatherIcon {
                    code: 0xE9BB
                    size: 20
                    color: Theme.accentRed
                }
                background: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.color: Theme.accentRed
                    border.width: 2
                }

                FocusRing {
                    radius: width / 2
                }
            }
            Column {
                visible: !entry.playable
                Layout.rightMargin: 6
                spacing: 4

                ProgressRing {
                    anchors.horizontalCenter: parent.horizontalCenter
                    progress: entry.progress
                    text: entry.progressText
                    textColor: entry.textColor
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: entry.sizeText
                    color: entry.textColor
                    font.family: Theme.fnormal
                    font.pixelSize: 10
                }
            }
        }
    }

    Component {
        id: subtitleContent

        RowLayout {
            spacing: 10

            FeatherIcon {
                code: 0xE9AD
                size: 20
                color: entry.textColor
            }
            Text {
                Layout.fillWidth: true
                text: entry.subtitleText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                color: entry.textColor
                font.family: Theme.fnormal
                font.pixelSize: 13
            }
            Row {
                visible: entry.fileFound
                spacing: 6

                FileAction {
                    objectName: "openDownloaded"
                    code: 0xE95E
                    Accessible.name: "باز کردن با برنامه سیستم"
                    onClicked: entry.downloads.openFileAt(entry.index)
                }
                FileAction {
                    objectName: "showDownloaded"
                    code: 0xE96E
                    Accessible.name: "نمایش در پوشه"
                    onClicked: entry.downloads.showInFolderAt(entry.index)
                }
            }
            FeatherIcon {
                objectName: "subtitleDone"
                visible: entry.done
                code: 0xE92D
                size: 20
                color: Theme.accentRed
            }
        }
    }
}
