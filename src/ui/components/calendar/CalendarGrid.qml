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
            // Whole pixels, so that a renderer rounding the cells outwards keeps the gaps.
            x: Math.round(cell.x)
            y: Math.round(cell.y)
            width: Math.round(cell.x + cell.width) - x
            height: Math.round(cell.y + cell.height) - y
            visible: Math.floor(index / 7) < calendarGrid.rowCount
        }
    }
}
