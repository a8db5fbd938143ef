import QtQuick
import Kinelo

// The user's film requests: the form that sends a film's name, or the list of the requests sent
// with their review state. The form stays built while the list shows, so its field keeps its text.
SideRouteFrame {
    id: page

    required property ExploreController exploreController
    required property RequestsController requestsController
    readonly property RequestsController requests: requestsController

    // The card sits in the middle, and scrolls in a window too low for it.
    Flickable {
        id: formArea

        visible: !page.requests.showingList
        anchors.fill: parent
        contentHeight: Math.max(height, form.height + 40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        RequestForm {
            id: form

            objectName: "requestForm"
            x: (formArea.width - width) / 2
            y: (formArea.contentHeight - height) / 2
            width: Math.min(formArea.width - 40, 640)
            sending: page.requests.sending
            onSubmitted: text => page.requests.submit(text)
            onListRequested: page.requests.showRequestList()
        }
    }

    RequestList {
        visible: page.requests.showingList
        anchors.fill: parent
        requests: page.requests
    }
}
