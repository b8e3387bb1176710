import QtQuick
import Brevanta

// The month title between the two arrows, over the day names. Each arrow's tap area is a
// third of the header wide and the header's full height; the previous one is hidden on the
// current month and before it.
StyleClient {
    id: header

    property CalendarHeaderModel model: null

    readonly property real paddingTop: Number(styles.paddingTop) || 0
    readonly property real paddingBottom: Number(styles.paddingBottom) || 0
    readonly property real gap: Number(styles.gap) || 0
    readonly property real buttonPadding: Number(styles.buttonPadding) || 0
    readonly property real titleRowHeight: Math.max(titleField.implicitHeight, lastArrow.implicitHeight,
                                                    nextArrow.implicitHeight)

    height: paddingTop + titleRowHeight + gap + dayNames.height + paddingBottom

    Rectangle {
        anchors.fill: parent
        color: header.styles.backgroundColor || "#F4F6F8"
    }

    Image {
        id: lastArrow
        objectName: "lastArrow"
        source: header.styles.lastArrow || ""
        visible: header.model ? header.model.previousVisible : false
        x: header.buttonPadding
        y: header.paddingTop + (header.titleRowHeight - height) / 2
    }

    SimpleTextField {
        id: titleField
        objectName: "monthTitle"
        textStyle: header.styles.titleStyle
        text: header.model ? header.model.title : ""
        x: lastArrow.x + lastArrow.implicitWidth
        width: Math.max(0, nextArrow.x - x)
        height: implicitHeight
        y: header.paddingTop + (header.titleRowHeight - height) / 2
    }

    Image {
        id: nextArrow
        objectName: "nextArrow"
        source: header.styles.nextArrow || ""
        x: header.width - header.buttonPadding - implicitWidth
        y: header.paddingTop + (header.titleRowHeight - height) / 2
    }

    Row {
        id: dayNames
        y: header.paddingTop + header.titleRowHeight + header.gap
        width: header.width
        height: childrenRect.height

        Repeater {
            model: ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"]
            delegate: SimpleTextField {
                required property string modelData
                textStyle: header.styles.dayStyle
                text: modelData
                width: header.width / 7
                height: implicitHeight
            }
        }
    }

    MouseArea {
        objectName: "previousArea"
        width: header.width / 3
        height: header.height
        visible: lastArrow.visible
        onClicked: header.model.previousTapped()
    }

    MouseArea {
        objectName: "nextArea"
        x: header.width - width
        width: header.width / 3
        height: header.height
        onClicked: header.model.nextTapped()
    }
}
