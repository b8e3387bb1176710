import QtQuick
import Brevanta

// A plain settings row: the record's title on one line over a background, with a separator
// along the bottom edge. 64 units high whatever the list offers.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier
    readonly property real rowHeight: 64 * f
    // A tap on the row: the list passes its selected item on.
    signal tapped

    property int paddingTop: 0
    property int paddingLeft: 0
    property int paddingRight: 0
    property int paddingBottom: 0
    property int horizontalGap: 0
    property int verticalGap: 0

    function repaint() {
        background.color = getStyle("backgroundColor") || "#FFFFFF"
        separator.color = getStyle("separatorColor") || "#D9DDE1"
    }

    onCreateChildren: {
        paddingTop = intStyle("paddingTop")
        paddingLeft = intStyle("paddingLeft")
        paddingRight = intStyle("paddingRight")
        paddingBottom = intStyle("paddingBottom")
        horizontalGap = intStyle("horizontalGap")
        verticalGap = intStyle("verticalGap")
        titleField.textStyle = getStyle("titleStyle")
        repaint()
    }

    onMeasure: measuredHeight = rowHeight

    onSetValues: {
        titleField.text = rowData ? rowData.title : ""
        invalidateDisplayList()
    }

    onUpdateSkin: {
        currentCSSState = selected ? "selected" : "up"
        repaint()
    }

    onUpdateDisplayList: (w, h) => {
        layoutHeight = rowHeight
        background.width = w
        background.height = rowHeight
        separator.width = w
        separator.height = 1 * f
        separator.y = rowHeight - separator.height
        titleField.x = paddingLeft
        titleField.width = Math.max(0, w - paddingLeft - paddingRight)
        titleField.y = (rowHeight - titleField.implicitHeight) / 2
    }

    TapHandler {
        onTapped: row.tapped()
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    SimpleTextField {
        id: titleField
        objectName: "titleField"
        autoSize: "none"
        elide: Text.ElideRight
        maximumLineCount: 1
        height: implicitHeight
        onImplicitHeightChanged: row.invalidateDisplayList()
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }
}
