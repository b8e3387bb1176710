import QtQuick
import Brevanta

// A settings row with a check mark: the record's title, wrapping, and the check mark the
// style sheet names ("checkMarkIcon"), shown exactly while the row is selected. 64 units
// high whatever the list offers.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier
    readonly property real rowHeight: 64 * f
    readonly property alias checkMark: checkMark
    // A tap on the row: the list toggles its selection.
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
        checkMark.source = getStyle("checkMarkIcon") || ""
        repaint()
    }

    onMeasure: measuredHeight = rowHeight

    onSetValues: {
        titleField.text = rowData ? rowData.title : ""
        invalidateDisplayList()
    }

    onUpdateSkin: {
        checkMark.visible = selected && checkMark.source != ""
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
        checkMark.x = w - paddingRight
        checkMark.y = (rowHeight - checkMark.height) / 2
    }

    TapHandler {
        onTapped: row.tapped()
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    Image {
        id: checkMark
        objectName: "checkMark"
        visible: false
        onStatusChanged: if (status === Image.Ready) row.invalidateDisplayList()
    }

    SimpleTextField {
        id: titleField
        objectName: "titleField"
        autoSize: "none"
        wrapMode: Text.WordWrap
        height: implicitHeight
        onImplicitHeightChanged: row.invalidateDisplayList()
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }
}
