pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo

// The filters of the film list in one bar: year, genre, country, sort order and type, from the
// right edge. The bar scrolls sideways when the window is too narrow for all five.
Rectangle {
    id: bar

    required property MovieListController list

    height: 55
    radius: 10
    color: Theme.dark ? "black" : "#E0E0E0"
    border.color: "black"
    border.width: 1

    Flickable {
        id: strip

        objectName: "filterStrip"
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        contentWidth: Math.max(row.width, width)
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {
            policy: strip.contentWidth > strip.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        // Right to left: the first dropdown at the right end, which shows first.
        onContentWidthChanged: contentX = contentWidth - width
        onWidthChanged: contentX = contentWidth - width

        Row {
            id: row

            x: strip.contentWidth - width
            y: (strip.height - height) / 2
            padding: 5
            spacing: 10

            Repeater {
                model: [
                    { filter: MovieListController.Years, hint: "انتخاب سال", width: 150, icon: 0, search: "" },
                    { filter: MovieListController.Genres, hint: "انتخاب ژانر", width: 200, icon: 0xE987, search: "" },
                    { filter: MovieListController.Countries, hint: "انتخاب کشور سازنده", width: 200, icon: 0xE96B,
                      search: "نام کشور ..." },
                    { filter: MovieListController.Sort, hint: "مرتب بر اساس", width: 140, icon: 0xE96A, search: "" },
                    { filter: MovieListController.Type, hint: "نوع ", width: 140, icon: 0xE969, search: "" }
                ]

                FilterDropdown {
                    required property var modelData

                    objectName: "filter" + modelData.filter
                    width: modelData.width
                    hint: modelData.hint
                    iconCode: modelData.icon
                    searchHint: modelData.search
                    several: modelData.filter <= MovieListController.Countries
                    options: bar.list.options(modelData.filter)
                    chosen: bar.list.choices[modelData.filter]
                    onPicked: value => {
                        if (several)
                            bar.list.toggleChoice(modelData.filter, value);
                        else
                            bar.list.chooseOne(modelData.filter, value);
                    }
                    onListClosed: bar.list.closeChoices(modelData.filter)
                    onActiveFocusChanged: if (activeFocus) strip.showItem(this)
                }
            }
        }

        function showItem(item: Item) {
            const left = item.mapToItem(row, 0, 0).x;
            contentX = Math.max(0, Math.min(left - 10, contentWidth - width));
        }
    }
}
