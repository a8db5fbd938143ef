pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo
import "ColourSwatches.js" as Swatches

// Picks a colour among the primary and the accent swatches and their shades, starting at
// startColour, which is marked wherever it lies among them; withOpacity adds a slider for the
// colour's opacity. "تنظیم کن" gives the colour picked through confirmed; "انصراف", back or a
// click outside give cancelled. Arrow keys move among the swatches and shades, Space or Enter
// picks, Tab moves on.
SettingsDialog {
    id: dialog

    property bool withOpacity: false
    property color startColour
    property color picked
    property int group: 0
    property int swatch: -1
    property bool confirming: false
    readonly property var shades: swatch >= 0 ? Swatches.groups[group].swatches[swatch] : []

    signal confirmed(color colour)
    signal cancelled

    function pick(hex: string) {
        const colour = Qt.color(hex);
        picked = Qt.rgba(colour.r, colour.g, colour.b, picked.a);
    }
    function chooseSwatch(index: int) {
        swatch = index;
        pick(shades[Swatches.groups[group].mainShade]);
    }

    width: 480
    onAboutToShow: {
        confirming = false;
        picked = startColour;
        const place = Swatches.find(startColour);
        group = place ? place.group : 0;
        swatch = place ? place.swatch : -1;
        swatchGrid.forceActiveFocus();
    }
    onClosed: confirming ? confirmed(picked) : cancelled()

    component SwatchMark: Rectangle {
        required property string hex
        property bool current: false

        border.width: current ? 3 : 1
        border.color: current ? (Theme.dark ? "white" : "black") : Theme.outlineColor
        color: hex

        FeatherIcon {
            anchors.centerIn: parent
            visible: parent.current
            code: 0xE92D // check
            size: 16
            color: Qt.color(parent.hex).hslLightness > 0.6 ? "black" : "white"
        }
    }

    BoldText {
        width: parent.width
        text: dialog.title
        color: Theme.text
        font.pixelSize: 16
    }

    Row {
        spacing: 8

        Repeater {
            model: Swatches.groups

            AppButton {
                required property var modelData
                required property int index

                text: modelData.title
                accent: dialog.group === index
                // Checked for a screen reader: the group that shows. Exclusive, so that a press
                // on the group showing leaves it checked.
                checkable: true
                autoExclusive: true
                checked: dialog.group === index
                onClicked: {
                    dialog.group = index;
                    dialog.swatch = -1;
                }
            }
        }
    }

    GridView {
        id: swatchGrid

        objectName: "swatches"
        Accessible.role: Accessible.List
        Accessible.name: "رنگ‌ها"
        width: parent.width
        height: Math.ceil(count / Math.floor(width / cellWidth)) * cellHeight
        cellWidth: 44
        cellHeight: 44
        interactive: false
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        model: Swatches.groups[dialog.group].swatches
        Keys.onSpacePressed: dialog.chooseSwatch(currentIndex)
        Keys.onReturnPressed: dialog.chooseSwatch(currentIndex)

        delegate: Item {
            id: swatchCell

            required property var modelData
            required property int index

            function choose() {
                swatchGrid.currentIndex = swatchCell.index;
                dialog.chooseSwatch(swatchCell.index);
            }

            width: 44
            height: 44
            Accessible.role: Accessible.RadioButton
            Accessible.name: "رنگ " + Swatches.groups[dialog.group].names[swatchCell.index]
            Accessible.checkable: true
            Accessible.checked: dialog.swatch === index
            Accessible.onPressAction: choose()

            SwatchMark {
                objectName: "swatch"
                anchors.centerIn: parent
                width: 34
                height: 34
                radius: 17
                hex: swatchCell.modelData[Swatches.groups[dialog.group].mainShade]
                current: dialog.swatch === swatchCell.index
            }
            Rectangle {
                anchors.fill: parent
                visible: swatchGrid.activeFocus && swatchGrid.currentIndex === swatchCell.index
                radius: 22
                color: "transparent"
                border.color: Theme.accentRed
                border.width: 2
            }
            TapHandler {
                onTapped: swatchCell.choose()
            }
        }
    }

    ListView {
        id: shadeList

        objectName: "shades"
        Accessible.role: Accessible.List
        Accessible.name: "سایه‌ها"
        width: parent.width
        height: 40
        visible: dialog.swatch >= 0
        orientation: ListView.Horizontal
        spacing: 4
        interactive: false
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        model: dialog.shades
        Keys.onSpacePressed: dialog.pick(dialog.shades[currentIndex])
        Keys.onReturnPressed: dialog.pick(dialog.shades[currentIndex])

        delegate: SwatchMark {
            id: shade

            required property int index
            required property string modelData

            function choose() {
                shadeList.currentIndex = shade.index;
                dialog.pick(shade.modelData);
            }

            objectName: "shade"
            Accessible.role: Accessible.RadioButton
            Accessible.name: "سایهٔ " + (index + 1) + "، " + modelData
            Accessible.checkable: true
            Accessible.checked: current
            Accessible.onPressAction: choose()
            hex: modelData
            width: (shadeList.width - shadeList.spacing * (shadeList.count - 1)) / shadeList.count
            height: 40
            radius: 6
            current: Swatches.sameHue(Qt.color(modelData), dialog.picked)

            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                visible: shadeList.activeFocus && shadeList.currentIndex === shade.index
                radius: 8
                color: "transparent"
                border.color: Theme.accentRed
                border.width: 2
            }
            TapHandler {
                onTapped: shade.choose()
            }
        }
    }

    Row {
        visible: dialog.withOpacity
        spacing: 10

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "شفافیت"
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 14
        }
        Slider {
            id: opacitySlider

            objectName: "opacitySlider"
            Accessible.name: "شفافیت"
            width: 300
            from: 0
            to: 1
            stepSize: 0.01
            value: dialog.picked.a
            onMoved: dialog.picked = Qt.rgba(dialog.picked.r, dialog.picked.g, dialog.picked.b, value)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Math.round(dialog.picked.a * 100) + " %"
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 14
        }
    }

    Rectangle {
        objectName: "pickedColour"
        width: parent.width
        height: 36
        radius: 10
        color: dialog.picked
        border.color: Theme.outlineColor
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        AppButton {
            objectName: "confirmColour"
            text: "تنظیم کن"
            accent: true
            onClicked: {
                dialog.confirming = true;
                dialog.close();
            }
        }
        AppButton {
            objectName: "cancelColour"
            text: "انصراف"
            onClicked: dialog.close()
        }
    }
}
