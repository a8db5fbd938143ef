import QtQuick
import Kinelo

// The banners of the "ads" box, 200 high, moving on every 3 s until the user touches the strip;
// a tap opens a banner's address.
Carousel {
    id: bannerStrip

    required property BannerListModel banners

    visible: bannerStrip.entryCount > 0
    entries: banners
    autoplayInterval: 3000
    card: Item {
        id: banner

        property var entry: ({})
        property bool current: false

        NetworkImageBox {
            anchors.centerIn: parent
            width: Math.min(700, parent.width)
            height: parent.height
            // A banner whose row has gone is being taken down: it keeps its picture rather than
            // ask for the missing picture's.
            source: banner.entry === null ? source : banner.entry.imageLarge ?? ""
        }
        Pressable {
            objectName: "bannerButton"
            activeFocusOnTab: banner.current
            Accessible.role: Accessible.Link
            Accessible.name: banner.entry?.spokenName ?? ""
            onPressedChanged: if (pressed) bannerStrip.touched = true
            onActivated: App.openLink(banner.entry.link)
        }
    }
}
