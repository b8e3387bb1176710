import QtQuick
import Brevanta

// A settings row that can be dragged by its handle: the record's title, and the drag-handle
// icon at the right end. A press on the handle (widened by 20 units on each side, not
// scaled by density) turns the list from scrolling to dragging until the pointer is
// released; a press anywhere else leaves the list scrolling.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier
    readonly property real rowHeight: 64 * f
    // The list that owns the row: its `interactive` is the touch (true) or mouse (false)
    // mode, and its `scrollerSkin` the class of its scroll bar.
    property ListView list: null
    // The scroller skin while a row is dragged.
    property Component dragModeScrollerSkin: Component { NoScrollBarScrollerSkin {} }
    property Component rememberedScrollerSkin: null
    readonly property alias dragRegion: dragRegion
    property int paddingLeft: 0
    property int paddingRight: 0

    readonly property int extraDragThumbHitPaddingLeft: 20
    readonly property int extraDragThumbHitPaddingTop: 20
    readonly property int extraDragThumbHitPaddingRight: 20
    readonly property int extraDragThumbHitPaddingBottom: 20

    // The handle was pressed (the row starts dragging), moved to a list point, released.
    signal dragStarted(real listY)
    signal dragMoved(real listY)
    signal dragEnded

    function repaint() {
        background.color = getStyle(dragging ? "dragBackgroundColor" : "backgroundColor") || "#FFFFFF"
        separator.color = getStyle("separatorColor") || "#D9DDE1"
    }

    function handleSource() {
        return Density.dpi >= 200 ? "qrc:/assets/images/highRes/icon_dragHandle.png"
                                  : "qrc:/assets/images/lowRes/icon_dragHandle.png"
    }

    // The label follows the record; empty data leaves the label as it was.
    onRowDataChanged: {
        if (rowData)
            label = rowData.title
        decorator.source = handleSource()
    }

    onCreateChildren: {
        paddingLeft = intStyle("paddingLeft")
        paddingRight = intStyle("paddingRight")
        labelField.textStyle = getStyle("titleStyle")
        decorator.source = handleSource()
        repaint()
    }

    onMeasure: measuredHeight = rowHeight
    // The dragged row lies above its neighbours.
    onDraggingChanged: {
        z = dragging ? 1 : 0
        repaint()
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
        decorator.width = decorator.implicitWidth
        decorator.height = decorator.implicitHeight
        decorator.x = w - paddingRight - decorator.width
        decorator.y = (rowHeight - decorator.height) / 2
        labelField.x = paddingLeft
        labelField.y = (rowHeight - labelField.implicitHeight) / 2
        labelField.width = Math.max(0, decorator.x - paddingLeft)
        dragRegion.x = decorator.x - extraDragThumbHitPaddingLeft
        dragRegion.y = decorator.y - extraDragThumbHitPaddingTop
        dragRegion.width = decorator.width + extraDragThumbHitPaddingLeft + extraDragThumbHitPaddingRight
        dragRegion.height = decorator.height + extraDragThumbHitPaddingTop + extraDragThumbHitPaddingBottom
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    SimpleTextField {
        id: labelField
        objectName: "labelField"
        autoSize: "none"
        elide: Text.ElideRight
        maximumLineCount: 1
        height: implicitHeight
        text: row.label
        onImplicitHeightChanged: row.invalidateDisplayList()
    }

    Image {
        id: decorator
        objectName: "decorator"
        onStatusChanged: if (status === Image.Ready) row.invalidateDisplayList()
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }

    function beginDrag() {
        dragging = true
        if (!list)
            return
        list.interactive = false
        rememberedScrollerSkin = list.scrollerSkin
        list.scrollerSkin = dragModeScrollerSkin
    }

    function endDrag() {
        if (!dragging)
            return
        dragging = false
        if (!list)
            return
        list.interactive = true
        // The bars come back a frame later, once the list has settled.
        const owner = list, skin = rememberedScrollerSkin
        Qt.callLater(() => { owner.scrollerSkin = skin })
    }

    // A row removed while dragged (its list was rebuilt) never sees the release: the list
    // must not stay in mouse mode.
    Component.onDestruction: {
        if (dragging) {
            dragEnded()
            endDrag()
        }
    }

    function listY(mouse) {
        return dragRegion.mapToItem(list ?? row, mouse.x, mouse.y).y
    }

    // Invisible: it only takes the presses that start a drag.
    MouseArea {
        id: dragRegion
        objectName: "dragRegion"
        preventStealing: true
        onPressed: mouse => {
            row.beginDrag()
            row.dragStarted(row.listY(mouse))
        }
        onPositionChanged: mouse => row.dragMoved(row.listY(mouse))
        onReleased: {
            row.dragEnded()
            row.endDrag()
        }
        onCanceled: {
            row.dragEnded()
            row.endDrag()
        }
    }
}
