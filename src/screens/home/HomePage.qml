pragma ComponentBehavior: Bound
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

                    anchors.fill: parent
                    currentIndex: page.navigation.currentPage

                    ExplorePage {
                        explore: page.exploreController
                        navigation: page.navigation
                    }
                    DetailsPage {
                        details: page.filmDetailsController
                        downloads: page.downloadsController
                        comments: page.commentsController
                    }
                    HomeFeed {
                        id: homeFeed

                        feed: page.homeFeedController
                        onSearchSubmitted: text => {
                            page.searchController.runSearch(text);
                            page.searchController.openSearchDialog();
                        }
                    }
                    DownloadsPage {
                        downloads: page.downloadsController
                    }
                    SavedFilmsPage {
                        savedFilms: page.savedFilmsController
                        navigation: page.navigation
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
            homeFeed.focusSearch();
        }
    }

    SideMenuDrawer {
        app: page.appController
        navigation: page.navigation
    }

    SearchDialog {
        search: page.searchController
        navigation: page.navigation
        backdropSource: page
    }
}
