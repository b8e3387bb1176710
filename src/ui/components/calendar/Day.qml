import QtQuick
import Brevanta

// One day cell: its number, a marker when the day has releases, an opaque background that
// turns transparent when the day is selected. A blank cell shows nothing and takes no tap.
StyleClient {
    id: cell

    property DayModel day: null
    property CalendarGridModel gridModel: null
    readonly property bool hasReleases: day ? day.hasReleases : false
    readonly property var highlightedFormat: TextUtil.readTextFormatMap(styles.highlightedDateStyle || "")
    readonly property rect markerBox: gridModel ? gridModel.markerRect(width, height) : Qt.rect(0, 0, 0, 0)

    state: day && day.selected ? "selected" : "normal"
    states: [
        State { name: "normal" },
        State {
            name: "selected"
            PropertyChanges { target: background; opacity: 0 }
        }
    ]

    Rectangle {
        id: background
        objectName: "background"
        anchors.fill: parent
        color: cell.styles.backgroundColor || "#FFFFFF"
    }

    SimpleTextField {
        objectName: "dateLabel"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        textStyle: cell.hasReleases ? cell.styles.highlightedDateStyle : cell.styles.dateStyle
        text: cell.day ? cell.day.label : ""
    }

    Rectangle {
        objectName: "marker"
        visible: cell.hasReleases
        color: cell.highlightedFormat.color || "#0274BD"
        x: cell.markerBox.x
        y: cell.markerBox.y
        width: cell.markerBox.width
        height: cell.markerBox.height
    }

    TapHandler {
        enabled: cell.day ? !cell.day.blank : false
        onTapped: cell.day.tap()
    }
}
