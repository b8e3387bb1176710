import QtQuick
import Brevanta

// A row type of its own for cascade tests: counts its hooks.
BaseRenderer {
    id: row
    property int created: 0
    property int measured: 0
    property int valuesSet: 0
    property int skinsUpdated: 0
    property int laidOut: 0
    property var shown: null
    property real rowHeight: 0

    onCreateChildren: created++
    onMeasure: measured++
    onSetValues: { valuesSet++; shown = rowData }
    onUpdateSkin: { skinsUpdated++; currentCSSState = selected ? "selected" : "up" }
    onUpdateDisplayList: (w, h) => { laidOut++; if (rowHeight > 0) layoutHeight = rowHeight }

    Rectangle {
        objectName: "background"
        width: row.width
        height: row.height
        color: row.styles.backgroundColor
    }
}
