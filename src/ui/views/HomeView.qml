import QtQuick
import Brevanta

// The dashboard: one scrolling list, a row per indicator in the indicator model's order.
// One instance is re-used for every "navigateHome"; the container gives it a new
// presentation model each time it places it, then calls init() and announces creation
// complete again.
SimpleView {
    id: view
    objectName: "homeView"

    property HomePresentationModel model: null
    readonly property alias indicatorList: indicatorList
    readonly property alias scroller: indicatorList
    // The list the rows show: the shared indicator model of the latest presentation model.
    // It is kept while one presentation model is torn down and the next one arrives, since a
    // list whose model goes away pools its rows, and Qt hands pooled rows to a new model
    // with the old rows' data (the re-used dashboard showed the indicators of its last
    // scroll position).
    property IndicatorModel shownIndicators: null
    onModelChanged: {
        if (model && model.indicators !== shownIndicators)
            shownIndicators = model.indicators
    }
    // The row the last tap selected (-1: none).
    property int selectedIndex: -1

    // Post-construct step, each time the screen is placed.
    function init() {
        selectedIndex = -1
        indicatorList.positionViewAtBeginning()
        indicatorList.contentY = indicatorList.originY
    }

    // Tear-down step, when the screen leaves.
    function cleanUp() {
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        if (!model)
            return
        const alert = model.popupAlert
        if (alert && typeof alert.onHidePopupAlert === "function")
            alert.onHidePopupAlert()
        model.updateAllIndicators()
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    ListView {
        id: indicatorList
        objectName: "indicatorList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        highlightFollowsCurrentItem: false
        model: view.shownIndicators

        Connections {
            target: indicatorList.model
            ignoreUnknownSignals: true
            function onModelReset() { view.selectedIndex = -1 }
        }

        delegate: IndicatorListItemRenderer {
            required property IndicatorVO indicator
            required property int index
            width: ListView.view.width
            rowData: indicator
            selected: index === view.selectedIndex
            onTapped: {
                view.selectedIndex = index
                if (view.model)
                    view.model.indicatorList_clickHandler(indicator)
            }
        }
    }
}
