pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The search in the outside film index: the banners, the feature's picture and title, then what
// the membership check allows (the waiting text, the error box or the search area). The details
// of a hit open in a sheet, a link plays in a dialog over the whole window.
SideRouteFrame {
    id: page

    required property DrovaneController drovaneController
    readonly property DrovaneController drovane: drovaneController

    Flickable {
        id: scroller

        objectName: "drovaneScroll"
        anchors.fill: parent
        contentHeight: column.height + 40
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            y: 20
            width: scroller.width
            spacing: 16

            BannerCarousel {
                objectName: "drovaneBanners"
                width: parent.width
                height: 200
                banners: page.drovane.banners
            }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 160
                fillMode: Image.PreserveAspectFit
                source: "qrc:/kinelo/img/drovane.png"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                BoldText {
                    objectName: "drovaneTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "دروانه | جایی که همه فیلمی هست"
                    color: Theme.text
                }
                HelpButton {
                    objectName: "drovaneHelp"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "دروانه دیتابیس وب مستران فیلم و سریال میباشد . کینلو اولین اپلیکیشنی است که از آن رو نمایی کرده!"
                }
            }
            DrovaneStatusPart {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(700, parent.width - 40)
                drovane: page.drovane
                view: scroller
            }
        }
    }

    DrovaneDetailsSheet {
        drovane: page.drovane
    }
    DrovanePlayerDialog {
        drovane: page.drovane
    }
}
