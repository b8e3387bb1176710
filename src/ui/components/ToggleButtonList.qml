import QtQuick
import Brevanta

// A vertical single-choice list of CheckBoxListItem rows, one per value of `values`
// (joined by ","), no gap between them. `selected` marks rows from outside; a tap leaves
// the tapped row alone selected, sets `selected` to its value and raises `change`.
ToggleButtonListBase {
    id: list

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: list.width

        Repeater {
            id: rows
            model: list.rowValues
            delegate: CheckBoxListItem {
                required property string modelData
                required property int index
                objectName: "row_" + modelData
                width: column.width
                Component.onCompleted: {
                    initWithTitle(modelData)
                    selected = list.isRowSelected(index)
                }
                onChange: list.rowChanged(index, selected)
            }
        }
    }

    onMarksChanged: {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row)
                row.selected = list.isRowSelected(i)
        }
    }
}
