import QtQuick
import QtQuick.Layouts
import Kinelo

// The home feed: the search field, the tabs over the feed carousel, the banners, the categories,
// the carousels by origin and the series news, in one vertical scroll. A pull at the top loads
// everything again. Each section follows its own list of the AppController.
Item {
    id: feed

    required property AppController app
    signal searchSubmitted(string text)

    component OriginCarousel: ColumnLayout {
        id: origin

        required property string heading
        required property var films

        Layout.fillWidth: true
        spacing: 4

        Image {
            Layout.preferredWidth: 350
            Layout.preferredHeight: implicitHeight * 350 / Math.max(1, implicitWidth)
            source: origin.heading
            fillMode: Image.PreserveAspectFit
        }
        Carousel {
            Layout.fillWidth: true
            Layout.preferredHeight: 380
            values: origin.films
            viewportFraction: 0.3
            loop: true
            card: FeedCarouselCard {
                imageHeight: 270
            }
        }
    }

    Flickable {
        id: scroll

        objectName: "homeFeedScroll"
        anchors.fill: parent
        contentHeight: sections.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (pullIndicator.armed) feed.app.reloadFeed()

        ColumnLayout {
            id: sections

            x: 10
            y: 10
            width: scroll.width - 20
            spacing: 14

            AppTextField {
                objectName: "homeSearchField"
                Layout.fillWidth: true
                color: Theme.hint
                placeholderText: "جست و جو کنید ..."
                iconCode: 0xE9CC
                onAccepted: feed.searchSubmitted(text)
                onIconAction: feed.searchSubmitted(text)
            }

            FeedTabStrip {
                Layout.fillWidth: true
                Layout.preferredHeight: 20
                app: feed.app
            }

            Carousel {
                objectName: "feedCarousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 420
                values: feed.app.feedMovies
                viewportFraction: 0.3
                sideScale: 0.4
                loop: true
                card: FeedCarouselCard {
                    imageHeight: 300
                }
            }

            Carousel {
                id: bannerStrip

                objectName: "bannerCarousel"
                visible: feed.app.banners.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                values: feed.app.banners
                autoplayInterval: 3000
                card: Item {
                    id: banner

                    property var entry: ({})
                    property bool current: false

                    NetworkImageBox {
                        anchors.centerIn: parent
                        width: Math.min(700, parent.width)
                        height: parent.height
                        source: banner.entry.image_large ?? ""
                    }
                    MouseArea {
                        anchors.fill: parent
                        onPressed: bannerStrip.touched = true
                        onClicked: App.openLink(banner.entry.link)
                    }
                }
            }

            FeedHeading {
                icon: 0xE96E
                title: "دسته بندی ها"
            }
            CategoryGrid {
                objectName: "categoryGrid"
                Layout.fillWidth: true
                Layout.preferredHeight: 140
                app: feed.app
            }

            OriginCarousel {
                objectName: "iranianCarousel"
                heading: "qrc:/kinelo/img/ir_cat.png"
                films: feed.app.iranianMovies
            }
            OriginCarousel {
                objectName: "koreanCarousel"
                heading: "qrc:/kinelo/img/core_cat.png"
                films: feed.app.koreanMovies
            }
            OriginCarousel {
                objectName: "foreignCarousel"
                heading: "qrc:/kinelo/img/all_cat.png"
                films: feed.app.foreignMovies
            }

            FeedHeading {
                icon: 0xE91F
                title: "اخبار سریال ها"
            }
            Carousel {
                objectName: "seriesNewsCarousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                values: feed.app.seriesNews
                itemWidth: 400
                overlap: 330
                onValuesChanged: console.debug("rebiuld")
                card: SeriesNewsCard {}
            }
        }
    }

    PullToRefresh {
        id: pullIndicator

        flickable: scroll
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
