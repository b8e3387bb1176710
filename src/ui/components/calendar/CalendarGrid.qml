import QtQuick
import Brevanta

// The 6 x 7 day cells of the shown month, made once. The grid's background shows in the
// gaps and behind the selected cell; the sixth row is taken out when the month does not
// reach it.
StyleClient {
    id: calendarGrid

    property CalendarGridModel model: null
    readonly property int rowCount: model ? model.rowCount : 5

    height: model ? model.gridHeight(width, rowCount) : 0

    Rectangle {
        anchors.fill: parent
        color: calendarGrid.styles.backgroundColor || "#C9D3DC"
    }

    Repeater {
        model: 42
        delegate: Day {
            required property int index
            readonly property rect cell: calendarGrid.model ? calendarGrid.model.cellRect(index, calendarGrid.width) : Qt.rect(0, 0, 0, 0)
            objectName: "day" + index
            day: calendarGrid.model ? calendarGrid.model.day(index) : null
            gridModel: calendarGrid.model
            x: cell.x
            y: cell.y
            width: cell.width
            height: cell.height
            visible: Math.floor(index / 7) < calendarGrid.rowCount
        }
    }
}
