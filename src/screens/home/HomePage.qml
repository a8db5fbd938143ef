// Not "ComponentBehavior: Bound": the loaders of the pages would refuse their bound components
// (Qt 6.4 makes a loader's item in a context of its own).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// The main window: five pages switched by the bottom bar, the side menu beside them and as a
// drawer from the right edge, over a blurred picture of the theme.
RoutePage {
    id: page

    required property DownloadsController downloadsController
    required property SearchController searchController
    required property FilmDetailsController filmDetailsController
    required property CommentsController commentsController
    required property ExploreController exploreController
    required property SavedFilmsController savedFilmsController
    required property HomeFeedController homeFeedController

    ThemeBackdrop {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OfflineStrip {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SideMenuPanel {
                Layout.preferredWidth: page.width * 0.2
                Layout.fillHeight: true
                Layout.margins: 10
                app: page.appController
                navigation: page.navigation
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                StackLayout {
                    id: pages

                    // The pages shown so far, one bit each. A page is made the first time it
                    // shows and kept from then on, so that the first frame of the window needs
                    // only the page it opens on. The first page is marked once the stack is
                    // complete and has sized its pages: made before, it would be laid out at a
                    // passing width first.
                    property int shownPages: 0

                    function wasShown(index: int): bool {
                        return (shownPages & (1 << index)) !== 0;
                    }

                    anchors.fill: parent
                    currentIndex: page.navigation.currentPage
                    onCurrentIndexChanged: shownPages |= 1 << currentIndex
                    Component.onCompleted: shownPages |= 1 << currentIndex

                    Loader {
                        active: pages.wasShown(Navigation.Explore)
                        sourceComponent: ExplorePage {
                            explore: page.exploreController
                            navigation: page.navigation
                        }
                    }
                    Loader {
                        active: pages.wasShown(Navigation.Details)
                        sourceComponent: DetailsPage {
                            details: page.filmDetailsController
                            downloads: page.downloadsController
                            comments: page.commentsController
                        }
                    }
                    Loader {
                        id: feedSlot

                        active: pages.wasShown(Navigation.Feed)
                        sourceComponent: HomeFeed {
                            feed: page.homeFeedController
                            onSearchSubmitted: text => {
                                page.searchController.runSearch(text);
                                page.searchController.openSearchDialog();
                            }
                        }
                    }
                    Loader {
                        active: pages.wasShown(Navigation.Downloads)
                        sourceComponent: DownloadsPage {
                            downloads: page.downloadsController
                        }
                    }
                    Loader {
                        active: pages.wasShown(Navigation.Saved)
                        sourceComponent: SavedFilmsPage {
                            savedFilms: page.savedFilmsController
                            navigation: page.navigation
                        }
                    }
                }

                BoldText {
                    visible: page.navigation.currentPage < Navigation.Explore
                             || page.navigation.currentPage > Navigation.Saved
                    anchors.centerIn: parent
                    text: "صفحه یافت نشد"
                    color: Theme.text
                }
            }
        }

        BottomNavBar {
            Layout.fillWidth: true
            navigation: page.navigation
            unfinishedDownloads: page.downloadsController.unfinishedCount
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        context: Qt.ApplicationShortcut
        enabled: page.StackView.status === StackView.Active
        onActivated: {
            page.navigation.switchPage(Navigation.Feed);
            feedSlot.item.focusSearch();
        }
    }

    SideMenuDrawer {
        app: page.appController
        navigation: page.navigation
    }

    // The search dialog is made the first time a search opens it.
    KeptLoader {
        anchors.fill: parent
        wanted: page.searchController.dialogOpen
        sourceComponent: Item {
            SearchDialog {
                search: page.searchController
                navigation: page.navigation
                backdropSource: page
            }
        }
    }
}
