import QtQuick
import QtQuick.Layouts
import Kinelo

// The home feed: the search field, the tabs over the feed carousel, the banners, the categories,
// the carousels by origin and the series news, in one vertical scroll. A pull at the top loads
// everything again. Each section follows its own list model of the HomeFeedController.
Item {
    id: homeFeed

    required property HomeFeedController feed
    signal searchSubmitted(string text)

    // Puts the keyboard in the search field (Ctrl+F).
    function focusSearch() {
        searchField.forceActiveFocus(Qt.ShortcutFocusReason);
        searchField.selectAll();
    }

    // A section below the feed's first screen. It is made over the frames after the feed's first
    // one, so that the feed shows sooner; it takes its place in the column once made.
    component LaterSection: Loader {
        Layout.fillWidth: true
        asynchronous: true
    }

    component OriginCarousel: ColumnLayout {
        id: origin

        required property string heading
        required property FilmListModel films
        required property HomeFeedController feed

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
            entries: origin.films
            viewportFraction: 0.3
            loop: true
            card: FeedCarouselCard {
                imageHeight: 270
                feed: origin.feed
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
        onDragEnded: if (pullIndicator.armed) homeFeed.feed.reloadFeed()

        ColumnLayout {
            id: sections

            x: 10
            y: 10
            // The feed's own width, known before the scroll view's: a strip made at a passing
            // width would make its cards again and move on from its first entry.
            width: homeFeed.width - 20
            spacing: 14

            AppTextField {
                id: searchField

                objectName: "homeSearchField"
                Layout.fillWidth: true
                color: Theme.hint
                placeholderText: "جست و جو کنید ..."
                iconCode: 0xE9CC
                iconName: "جستجو"
                onAccepted: homeFeed.searchSubmitted(text)
                onIconAction: homeFeed.searchSubmitted(text)
            }

            FeedTabStrip {
                Layout.fillWidth: true
                Layout.preferredHeight: 20
                feed: homeFeed.feed
            }

            Carousel {
                objectName: "feedCarousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 420
                entries: homeFeed.feed.feedMovies
                viewportFraction: 0.3
                sideScale: 0.4
                loop: true
                card: FeedCarouselCard {
                    imageHeight: 300
                    feed: homeFeed.feed
                }
            }

            BannerCarousel {
                objectName: "bannerCarousel"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                banners: homeFeed.feed.banners
            }

            FeedHeading {
                icon: 0xE96E
                title: "دسته بندی ها"
            }
            LaterSection {
                Layout.preferredHeight: 140
                sourceComponent: CategoryGrid {
                    objectName: "categoryGrid"
                    feed: homeFeed.feed
                }
            }

            LaterSection {
                sourceComponent: OriginCarousel {
                    objectName: "iranianCarousel"
                    heading: "qrc:/kinelo/img/ir_cat.png"
                    films: homeFeed.feed.iranianMovies
                    feed: homeFeed.feed
                }
            }
            LaterSection {
                sourceComponent: OriginCarousel {
                    objectName: "koreanCarousel"
                    heading: "qrc:/kinelo/img/core_cat.png"
                    films: homeFeed.feed.koreanMovies
                    feed: homeFeed.feed
                }
            }
            LaterSection {
                sourceComponent: OriginCarousel {
                    objectName: "foreignCarousel"
                    heading: "qrc:/kinelo/img/all_cat.png"
                    films: homeFeed.feed.foreignMovies
                    feed: homeFeed.feed
                }
            }

            FeedHeading {
                icon: 0xE91F
                title: "اخبار سریال ها"
            }
            LaterSection {
                Layout.preferredHeight: 100
                sourceComponent: Carousel {
                    objectName: "seriesNewsCarousel"
                    entries: homeFeed.feed.seriesNews
                    itemWidth: 400
                    overlap: 330
                    card: SeriesNewsCard {
                        feed: homeFeed.feed
                    }
                }
            }
        }
    }

    PullToRefresh {
        id: pullIndicator

        flickable: scroll
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
