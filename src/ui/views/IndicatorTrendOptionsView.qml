import QtQuick
import Brevanta

// The chart options, in landscape: the one region the trend chart draws and whether it
// draws the seasonally adjusted series. Every choice changes the shared settings record at
// once; Done stores it and goes back to the trend screen.
SimpleView {
    id: view
    objectName: "indicatorTrendOptionsView"

    property IndicatorTrendOptionsPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    property string regionsHeading: "Region"
    property string seasonalHeading: "Seasonal Adjustment"
    readonly property alias regionsHeader: regionsHeader
    readonly property alias regionList: regionList
    readonly property alias seasonalHeader: seasonalHeader
    readonly property alias seasonalComponentAdjusted: seasonalComponentAdjusted
    property bool opened: false
    property bool listening: false

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    function showRecordAdjusted() {
        if (model && model.indicatorSettings)
            seasonalComponentAdjusted.selected = model.indicatorSettings.adjusted
    }

    // Tear-down step, when the screen leaves.
    function cleanUp() {
        listening = false
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        if (opened || !model)
            return
        opened = true
        settingsWatch.target = model
        model.setIndicatorData(view.data)
        model.loadSettings()
        listening = true
        seasonalComponentAdjusted.initWithTitle("Seasonally Adjusted")
        showRecordAdjusted()
    }

    Connections {
        id: settingsWatch
        target: null
        function onSettingLoaded() { view.showRecordAdjusted() }
    }

    HeaderBarEventListener {
        type: "doneClick"
        onTriggered: if (view.model) view.model.goToTrendOptions()
    }

    Rectangle {
        anchors.fill: parent
        color: "#F4F6F8"
    }

    component Heading: Text {
        width: parent.width
        leftPadding: 16 * view.multiplier
        topPadding: 14 * view.multiplier
        bottomPadding: 6 * view.multiplier
        font: headingFont.font
        color: headingFont.color
    }
    SimpleLabel {
        id: headingFont
        visible: false
        textStyle: "trendOptionsHeading"
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: sections.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections
            width: parent.width

            Heading {
                id: regionsHeader
                objectName: "regionsHeader"
                visible: regionList.visible
                text: view.regionsHeading
            }
            ToggleButtonList {
                id: regionList
                objectName: "regionList"
                width: parent.width
                height: implicitHeight
                visible: view.model ? view.model.numRegions > 1 : false
                values: view.model ? view.model.allIndicatorRegions : ""
                selected: view.model && view.model.indicatorSettings ? view.model.indicatorSettings.regionsToShow : ""
                onChange: if (view.model) view.model.setSelectedRegions(regionList.selected)
            }
            Heading {
                id: seasonalHeader
                objectName: "seasonalHeader"
                visible: seasonalComponentAdjusted.visible
                text: view.seasonalHeading
            }
            CheckBoxListItem {
                id: seasonalComponentAdjusted
                objectName: "seasonalComponentAdjusted"
                width: parent.width
                visible: view.model ? view.model.showAdjusted || view.model.numRegions <= 1 : false
                onChange: if (view.listening && view.model) view.model.setAdjusted(selected)
            }
        }
    }
}
