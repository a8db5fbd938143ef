import QtQuick
import QtQuick.Controls
import Kinelo

// Page 1 of the main window: the empty state, the details view of the current film, or the
// television view while a film file plays.
Item {
    id: page

    required property FilmDetailsController details
    required property DownloadsController downloads
    required property CommentsController comments
    readonly property PlaybackController playback: details.playback
    readonly property detailsFilm film: details.film

    Column {
        visible: !page.details.hasFilm
        anchors.centerIn: parent
        spacing: 12

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            fillMode: Image.PreserveAspectFit
            source: "qrc:/kinelo/img/Fans-bro.png"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "فیلمی برای تماشا انتخاب نکرده اید"
            font.family: Theme.fnormal
            font.pixelSize: 13
            color: Theme.text
        }
    }

    CommentsSheet {
        details: page.details
        comments: page.comments
    }

    // A home screen built to show the film's comments opens them a second after it shows.
    Timer {
        interval: 1000
        running: page.details.openCommentsOnShow
        onTriggered: {
            page.details.openCommentsOnShow = false;
            page.comments.openSheet();
        }
    }

    ReportDialog {
        id: reportDialog

        details: page.details
    }

    Loader {
        id: tvLoader

        anchors.fill: parent
        active: page.details.hasFilm && page.playback.inTvMode
        sourceComponent: TvView {
            playback: page.playback
            nameEn: page.film.nameEn
            nameFa: page.film.nameFa
            description: page.film.description
            onReportRequested: reportDialog.open()
        }
    }

    // The one picture of the page's player (libmpv draws a player into one view only): in the
    // header of the details view, or moved into the television view while that shows.
    PlayerView {
        readonly property var tvView: tvLoader.item

        parent: tvView ? tvView.videoSlot : headerSlot
        anchors.fill: parent
        player: page.playback.player
        controlSet: tvView ? PlayerView.Desktop : PlayerView.Compact
        subtitleVisible: tvView ? page.playback.subtitlesVisible : true
        subtitleColor: tvView ? page.playback.subtitleStyle.color : "white"
        subtitleBackground: tvView ? page.playback.subtitleStyle.background : Qt.rgba(0, 0, 0, 0.5)
        subtitleFontSize: tvView ? page.playback.subtitleFontSize : 14
        subtitleTiming: tvView !== null
        onSubtitleSizeCycled: page.playback.cycleSubtitleSize()
    }

    Flickable {
        id: scroll

        objectName: "detailsScroll"
        visible: page.details.hasFilm && !page.playback.inTvMode
        anchors.fill: parent
        contentHeight: header.height + panel.height
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -80) page.details.refresh()

        Connections {
            target: page.details
            function onFilmShown() {
                scroll.cancelFlick();
                scroll.contentY = scroll.originY;
            }
        }

        // The collapsing header: the trailer's video behind, the poster in front, drawn larger
        // while the header is open and shrinking as it scrolls away.
        Rectangle {
            id: header

            readonly property real collapse: Math.max(0, Math.min(1, scroll.contentY / height))

            width: scroll.width
            height: 350
            color: "black"
            clip: true

            Item {
                id: headerSlot

                anchors.fill: parent
                anchors.topMargin: header.collapse * 175
            }

            NetworkImageBox {
                objectName: "headerPoster"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: header.collapse * 60
                width: 130
                height: 130 * 1.45
                scale: 1.5 - 0.5 * header.collapse
                largestScale: 1.5
                source: page.film.poster
            }
        }

        Rectangle {
            id: panel

            y: header.height - 20
            width: scroll.width
            height: Math.max(facts.implicitHeight + 60, scroll.height - header.height + 20)
            radius: 20
            color: Theme.dark ? Theme.darkSurface : Theme.lightBackground

            Column {
                id: facts

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24
                spacing: 16

                DetailsNameRow {
                    width: parent.width
                    film: page.film
                    onSaveClicked: page.details.toggleSaved()
                }

                Text {
                    width: parent.width
                    text: page.film.description
                    wrapMode: Text.Wrap
                    maximumLineCount: 8
                    elide: Text.ElideRight
                    lineHeight: 1.3
                    font.family: Theme.fnormal
                    font.pixelSize: 14
                    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.8) : Theme.lightSecondaryText
                }

                Repeater {
                    model: [
                        { icon: 0xE927, label: "سال ساخت :", value: page.film.yearText },
                        { icon: 0xE9E7, label: "ژانر :", value: page.film.genre },
                        { icon: 0xE939, label: "مدت زمان :", value: page.film.durationText },
                        { icon: 0xE978, label: "کشور سازنده :", value: page.film.country }
                    ]

                    Row {
                        id: fact

                        required property var modelData

                        anchors.left: parent ? parent.left : undefined
                        spacing: 8
                        FeatherIcon {
                            code: fact.modelData.icon
                            size: 16
                            color: Theme.accentRed
                        }
                        Text {
                            text: fact.modelData.label
                            font.family: Theme.fbold
                            font.bold: true
                            font.pixelSize: 14
                            color: Theme.text
                        }
                        Text {
                            text: fact.modelData.value
                            font.family: Theme.fnormal
                            font.pixelSize: 14
                            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.8) : Theme.lightSecondaryText
                        }
                    }
                }

                // The comments button over the links; while the answer is awaited the block
                // shows only the shapes of its placeholder entries.
                Item {
                    visible: !page.details.linksFailed
                    width: parent.width
                    height: linksBlock.implicitHeight

                    Column {
                        id: linksBlock

                        width: parent.width
                        spacing: 8
                        enabled: !page.details.linksLoading

                        FeatherIcon {
                            objectName: "commentsButton"
                            anchors.right: parent.right
                            code: 0xE999
                            size: 17
                            color: Theme.icon

                            Pressable {
                                anchors.margins: -4
                                ringRadius: 8
                                Accessible.name: "نظرات"
                                onActivated: page.comments.openSheet()
                            }
                            ToolTipArea {
                                text: "نظرات"
                            }
                        }
                        LinksArea {
                            width: parent.width
                            details: page.details
                            downloads: page.downloads
                        }
                    }
                    LoadingSkeleton {
                        objectName: "linksSkeleton"
                        anchors.fill: parent
                        target: linksBlock
                        active: page.details.linksLoading
                    }
                }

                Rectangle {
                    visible: page.details.linksFailed
                    width: parent.width
                    height: 56
                    radius: 10
                    color: Qt.rgba(1, 0.16, 0.16, 0.1)
                    border.color: Theme.accentRed

                    // Anchors name the left-to-right sides: the page mirrors them.
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        text: "دریافت اطلاعات فیلم با خطا مواجه شد"
                        font.family: Theme.fnormal
                        font.pixelSize: 13
                        color: Theme.text
                    }
                    FeatherIcon {
                        objectName: "retryButton"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        code: 0xE9C4
                        size: 20
                        color: Theme.accentRed

                        Pressable {
                            anchors.margins: -4
                            ringRadius: 8
                            Accessible.name: "تلاش دوباره"
                            onActivated: page.details.refresh()
                        }
                    }
                }
            }
        }
    }
}
