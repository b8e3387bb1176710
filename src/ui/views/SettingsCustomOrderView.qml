import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Brevanta

// The custom order screen: the indicators in their current order; after Edit the rows can
// be dragged by their handles, and Save stores the order shown. Back and Cancel store nothing.
SimpleView {
    id: view
    objectName: "settingsCustomOrderView"

    property SettingsCustomOrderPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    readonly property alias settingsList: settingsList
    // The row being dragged (-1: none).
    property int dragIndex: -1

    state: model ? model.currentState : "normal"
    states: [
        State { name: "normal" },
        State { name: "editOrder" }
    ]

    function cleanUp() {
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        if (model)
            model.loadSettings()
    }

    // Where the pointer holding the dragged row is, in the list's own coordinates.
    property real dragListY: 0
    // Within this distance of the list's top or bottom edge (or past it) a dragged row
    // scrolls the list, faster the nearer the edge, so one drag takes a row anywhere.
    readonly property real autoScrollEdge: 48 * multiplier
    readonly property real autoScrollSpeed: 12 * multiplier // per tick, at the edge

    // The row under a point of the list moves to that place while it is dragged.
    function dragTo(listY) {
        dragListY = listY
        moveDraggedRow()
    }
    function moveDraggedRow() {
        if (dragIndex < 0 || !model)
            return
        const top = settingsList.contentY
        const y = Math.max(top, Math.min(dragListY + top, top + settingsList.height - 1))
        const target = settingsList.indexAt(settingsList.width / 2, y)
        if (target >= 0 && target !== dragIndex && model.indicatorSettings.move(dragIndex, target))
            dragIndex = target
    }
    // The scroll of one tick for the pointer's place: negative up, 0 away from the edges.
    function autoScrollStep() {
        if (dragIndex < 0)
            return 0
        const depth = dragListY < autoScrollEdge ? dragListY - autoScrollEdge
                    : dragListY > settingsList.height - autoScrollEdge ? dragListY - (settingsList.height - autoScrollEdge)
                    : 0
        return Math.max(-1, Math.min(1, depth / autoScrollEdge)) * autoScrollSpeed
    }

    Timer {
        interval: 16
        repeat: true
        running: view.autoScrollStep() !== 0
        onTriggered: {
            const first = settingsList.originY
            const last = first + Math.max(0, settingsList.contentHeight - settingsList.height)
            const y = Math.max(first, Math.min(last, settingsList.contentY + view.autoScrollStep()))
            if (y === settingsList.contentY)
                return
            settingsList.contentY = y
            view.moveDraggedRow()
        }
    }

    HeaderBarEventListener {
        type: "editClick"
        onTriggered: { if (view.model) view.model.onEditCustomerOrderClick() }
    }
    HeaderBarEventListener {
        type: "saveClick"
        onTriggered: { if (view.model) view.model.onSaveOrderOrderClick() }
    }

    Rectangle {
        anchors.fill: parent
        color: "#F4F6F8"
    }

    Item {
        id: header
        objectName: "header"
        width: parent.width
        height: instructionLabel.implicitHeight + 24 * view.multiplier

        SimpleLabel {
            id: instructionLabel
            objectName: "instructionLabel"
            x: 16 * view.multiplier
            y: 12 * view.multiplier
            width: parent.width - 32 * view.multiplier
            wrapMode: Text.WordWrap
            textStyle: "settingsInstructions"
            text: view.state === "editOrder"
                  ? "Drag and drop the indicators to customize the order in which you would like them to appear."
                  : "Touch edit to change the custom order of indicators below:"
        }
    }

    ListView {
        id: settingsList
        objectName: "settingsList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.model ? view.model.indicatorSettings : null

        // The class of the scroll bar; a dragged row swaps it for one without bars.
        property Component scrollerSkin: defaultScrollerSkin
        property T.ScrollBar scrollerSkinInstance: null
        ScrollBar.vertical: scrollerSkinInstance
        onScrollerSkinChanged: {
            if (scrollerSkinInstance)
                scrollerSkinInstance.destroy()
            scrollerSkinInstance = scrollerSkin ? scrollerSkin.createObject(settingsList) : null
        }
        Component.onCompleted: scrollerSkinInstance = scrollerSkin.createObject(settingsList)

        Component {
            id: defaultScrollerSkin
            ScrollBar {}
        }

        delegate: Loader {
            id: rowLoader
            required property IndicatorSettingsVO settings
            required property int index
            width: ListView.view ? ListView.view.width : 0
            height: item ? item.implicitHeight : 0
            z: item ? item.z : 0
            sourceComponent: view.state === "editOrder" ? draggableRow : plainRow

            Component {
                id: plainRow
                SettingsListItemRenderer {
                    width: rowLoader.width
                    rowData: rowLoader.settings
                }
            }
            Component {
                id: draggableRow
                DraggableIconItemRenderer {
                    width: rowLoader.width
                    rowData: rowLoader.settings
                    list: settingsList
                    onDragStarted: listY => {
                        view.dragListY = listY
                        view.dragIndex = rowLoader.index
                    }
                    onDragMoved: listY => view.dragTo(listY)
                    onDragEnded: view.dragIndex = -1
                }
            }
        }
    }
}
