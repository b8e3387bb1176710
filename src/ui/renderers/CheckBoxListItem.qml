import QtQuick
import Brevanta

// One choice row of the chart options: the region's map icon, its title, its abbreviation
// and a check box. `selected` is the check box's state; a tap anywhere on the row flips it
// (a tap on the check box flips it by itself) and raises `change`.
//   CheckBoxListItem { width: parent.width; Component.onCompleted: initWithTitle("South") }
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier
    readonly property real rowHeight: 56 * f
    property string value: ""
    property alias iconSource: icon.source
    readonly property alias titleLabel: titleLabel
    readonly property alias abbreviation: abbreviationLabel
    readonly property alias checkbox: checkbox
    signal change

    // The title, its abbreviation in brackets when the region table has one, and its map icon.
    function initWithTitle(title) {
        value = title
        titleLabel.text = title
        const letters = RegionTable.abbreviation(title)
        if (letters)
            abbreviationLabel.text = "(" + letters + ")"
        icon.source = RegionTable.iconSource(title)
    }

    function flip() {
        selected = !selected
        row.change()
    }

    onCreateChildren: {
        titleLabel.textStyle = getStyle("titleStyle")
        abbreviationLabel.textStyle = getStyle("abbreviationStyle")
    }
    onMeasure: measuredHeight = rowHeight
    onUpdateDisplayList: (w, h) => { layoutHeight = rowHeight }
    onUpdateSkin: currentCSSState = selected ? "selected" : "up"

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: row.styles.backgroundColor ?? "#FFFFFF"
    }
    Rectangle {
        objectName: "separator"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(1, row.f)
        color: row.styles.separatorColor ?? "#D9DDE1"
    }

    // The row's tap area.
    Item {
        id: group
        objectName: "group"
        anchors.fill: parent
        anchors.leftMargin: (row.styles.paddingLeft ?? 16) * row.f
        anchors.rightMargin: (row.styles.paddingRight ?? 16) * row.f

        TapHandler {
            onTapped: row.flip()
        }

        Image {
            id: icon
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            width: source != "" ? 36 * row.f : 0
            height: 36 * row.f
            fillMode: Image.PreserveAspectFit
        }
        SimpleTextField {
            id: titleLabel
            objectName: "titleLabel"
            anchors.left: icon.right
            anchors.leftMargin: icon.width > 0 ? 12 * row.f : 0
            anchors.verticalCenter: parent.verticalCenter
            autoSize: "left"
        }
        SimpleTextField {
            id: abbreviationLabel
            objectName: "abbreviation"
            anchors.left: titleLabel.right
            anchors.leftMargin: 8 * row.f
            anchors.verticalCenter: parent.verticalCenter
            autoSize: "left"
        }
        Rectangle {
            id: checkbox
            objectName: "checkbox"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 28 * row.f
            height: width
            radius: 4 * row.f
            border.width: Math.max(1, row.f)
            border.color: row.selected ? "#0274BD" : "#8A96A3"
            color: "#FFFFFF"

            Image {
                anchors.centerIn: parent
                width: parent.width * 0.7
                height: width
                fillMode: Image.PreserveAspectFit
                visible: row.selected
                source: Density.image("icon_checkMark.png")
            }
            // The check box flips by itself; the row's tap area does not see this tap.
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8 * row.f
                onClicked: row.flip()
            }
        }
    }
}
