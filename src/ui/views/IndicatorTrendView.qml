import QtQuick
import Brevanta

// The trend screen, in landscape: the settings line (regions and variant shown), the
// full-size history chart with its touch read-out, and the date ranges under it. Opened
// with the indicator as navigation data; a new screen and model for every visit.
SimpleView {
    id: view
    objectName: "indicatorTrendView"

    property IndicatorTrendPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    readonly property alias header: header
    readonly property alias chart: chart
    readonly property alias toggleBar: toggleBar
    property bool opened: false

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    // Caption helpers of the layout; a missing or empty text comes back as it is.
    function getMonthFromData(text) { return text && model ? model.getMonthFromData(text) : text }
    function getYearFromData(text) { return text && model ? model.getYearFromData(text) : text }

    // Tear-down step, when the screen leaves.
    function cleanUp() {
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        if (opened || !model)
            return
        opened = true
        model.setIndicatorData(view.data)
        model.startProcessing()
        model.loadSettings()
    }

    HeaderBarEventListener {
        type: "optionsClick"
        onTriggered: if (view.model) view.model.goToTrendOptions()
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Item {
        id: header
        objectName: "header"
        width: parent.width
        height: 40 * view.multiplier

        SimpleTextField {
            id: settingsLabel
            objectName: "settingsLabel"
            anchors.verticalCenter: parent.verticalCenter
            x: 16 * view.multiplier
            width: parent.width - 2 * x
            elide: Text.ElideRight
            textStyle: "trendSettingsLine"
            text: view.model ? view.model.settingsHeader : ""
        }
    }

    IndicatorHistoryChart {
        id: chart
        objectName: "chart"
        anchors.top: header.bottom
        anchors.bottom: toggleBar.top
        anchors.bottomMargin: 8 * view.multiplier
        x: 8 * view.multiplier
        // Room on the right for the half of the last time label that passes the plot.
        width: parent.width - x - 48 * view.multiplier

        dataPoints: view.model ? view.model.chartDataPoints : undefined
        locations: view.model && view.model.indicatorSettings ? view.model.indicatorSettings.regionsToShow : ""
        adjusted: view.model && view.model.indicatorSettings ? view.model.indicatorSettings.adjusted : true
        // The chosen range's last points; kept when the points arrive or change.
        minIndex: view.model ? view.model.minIndexFor(totalPoints, view.model.dateRange) : 0
        maxIndex: totalPoints - 1
        showDetailAxis: true
        showChartLines: true
        topBorder: true
        labelStyle: "chartLabel"
        baseNumber: 6

        Component.onCompleted: updateChart()
    }

    DateRangeToggleButtonBar {
        id: toggleBar
        objectName: "toggleBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * view.multiplier
        width: parent.width
        buttonWidth: 88 * view.multiplier
        buttonHeight: 36 * view.multiplier
        rangeType: view.model ? view.model.rangeType : "semiAnnual"
        selectedButton: view.model ? "show_" + view.model.dateRange : ""
        onDateRangeSelected: (data) => {
            if (view.model)
                view.model.selectDateRange(data)
        }
    }
}
