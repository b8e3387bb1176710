import QtQuick
import Brevanta

// One indicator in full: icon, title and dates, level and change with the direction mark and
// its notes, the highlight with live links, the small history chart (a tap opens the trend),
// four buttons and the two share pictures. A horizontal swipe, drag or the Left/Right keys
// open the previous or next indicator of the dashboard order. The logic is the model's.
SimpleView {
    id: view
    objectName: "indicatorDetailView"

    property IndicatorDetailPresentationModel model: null
    readonly property real multiplier: Density.multiplier2
    readonly property IndicatorVO indicator: model ? model.indicator : null
    readonly property alias scroller: scroller

    // The layout's operations; the model holds their rules.
    function rateChangeValue(indicator) { return model ? model.rateChangeValue(indicator) : "" }
    function rateChangeUnitofMeasure(indicator) { return model ? model.rateChangeUnitofMeasure(indicator) : "" }
    function displayDash(displaySymbol, change) { return model ? model.displayDash(displaySymbol, change) : false }
    function getRotation(displaySymbol, change) { return model ? model.getRotation(displaySymbol, change) : 0 }
    function showSeePressReleaseDisclaimer(indicator) {
        return model ? model.showSeePressReleaseDisclaimer(indicator) : false
    }
    function replaceUrls(text) { return model ? model.replaceUrls(text) : "" }

    // Tear-down step, when the screen leaves.
    function cleanUp() {
        swipeArea.gestures = false
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        swipeArea.gestures = true // touch input as gestures, so that swipes are recognised
        if (model)
            model.creationComplete(typeof view.data === "object" ? view.data : null)
        view.forceActiveFocus()
    }

    // Only plain arrow keys; the keypad flag is no modifier (a Mac sets it on every arrow key).
    function isPlain(event) { return (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier }

    focus: true
    Keys.onLeftPressed: event => {
        if (!isPlain(event)) {
            event.accepted = false
            return
        }
        if (model)
            model.onSwipe(1, 0)
    }
    Keys.onRightPressed: event => {
        if (!isPlain(event)) {
            event.accepted = false
            return
        }
        if (model)
            model.onSwipe(-1, 0)
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    SwipeArea {
        id: swipeArea
        objectName: "swipeArea"
        anchors.fill: parent
        onSwiped: (offsetX, offsetY) => {
            if (view.model)
                view.model.onSwipe(offsetX, offsetY)
        }

        Flickable {
            id: scroller
            objectName: "scroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                objectName: "content"
                width: scroller.width
                topPadding: 12 * view.multiplier
                bottomPadding: 16 * view.multiplier
                leftPadding: 22 * view.multiplier
                rightPadding: 22 * view.multiplier
                spacing: 10 * view.multiplier

                readonly property real innerWidth: width - leftPadding - rightPadding

                // Icon, title and dates.
                Item {
                    id: header
                    objectName: "header"
                    width: content.innerWidth
                    height: Math.max(icon.height, headerText.height)

                    Image {
                        id: icon
                        objectName: "icon"
                        width: 48 * view.multiplier
                        height: 48 * view.multiplier
                        fillMode: Image.PreserveAspectFit
                        // Bound to the paths, so that it follows them.
                        source: view.model && view.model.indicatorIcon
                                ? view.model.iconSource(Density.densityClass) : ""
                        visible: status === Image.Ready
                    }

                    Column {
                        id: headerText
                        x: icon.visible ? icon.width + 10 * view.multiplier : 0
                        width: parent.width - x
                        spacing: 2 * view.multiplier

                        SimpleTextField {
                            id: indicatorTitle
                            objectName: "indicatorTitle"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            textStyle: "detailTitle"
                            text: view.model ? view.model.titleText(view.indicator) : ""
                        }
                        SimpleTextField {
                            id: pubDate
                            objectName: "pubDate"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            textStyle: "detailDate"
                            text: view.model ? view.model.pubDateText(view.indicator) : ""
                        }
                        SimpleTextField {
                            id: reportDate
                            objectName: "reportDate"
                            width: parent.width
                            textStyle: "detailDate"
                            text: view.model ? view.model.reportDateText(view.indicator) : ""
                        }
                    }
                }

                // Level, change and the direction mark; the change goes below a long level.
                Flow {
                    id: figures
                    objectName: "figures"
                    width: content.innerWidth
                    spacing: 12 * view.multiplier

                    SimpleTextField {
                        id: rateChange
                        objectName: "rateChange"
                        autoSize: "left"
                        height: Math.max(implicitHeight, changeRow.height)
                        verticalAlignment: Text.AlignVCenter
                        textStyle: "detailLevel"
                        text: view.indicator ? view.rateChangeValue(view.indicator) : ""
                    }
                    Row {
                        id: changeRow
                        spacing: 12 * view.multiplier
                        height: Math.max(percentChange.implicitHeight, markBox.height)

                        SimpleTextField {
                            id: percentChange
                            objectName: "percentChange"
                            autoSize: "left"
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: "detailChange"
                            text: view.indicator ? view.rateChangeUnitofMeasure(view.indicator) : ""
                        }
                        Item {
                            id: markBox
                            width: Math.max(arrow.width, dash.width)
                            height: Math.max(arrow.height, dash.height)
                            anchors.verticalCenter: parent.verticalCenter
                            visible: view.indicator !== null

                            readonly property bool showsDash: view.indicator
                                ? view.displayDash(view.indicator.displaySymbol, view.indicator.percentChange) : false

                            Image {
                                id: arrow
                                objectName: "arrow"
                                anchors.centerIn: parent
                                source: Density.image("icon_arrowGrayVertical.png")
                                visible: !markBox.showsDash
                                rotation: view.indicator
                                    ? view.getRotation(view.indicator.displaySymbol, view.indicator.percentChange) : 0
                            }
                            Image {
                                id: dash
                                objectName: "dash"
                                anchors.centerIn: parent
                                source: Density.image("icon_Dash.png")
                                visible: markBox.showsDash
                            }
                        }
                    }
                }

                // The notes on significance and the pointer to the press release.
                SimpleTextField {
                    id: isSignificant
                    objectName: "isSignificant"
                    width: content.innerWidth
                    wrapMode: Text.WordWrap
                    textStyle: "detailNote"
                    text: "* The change is not statistically significant."
                    visible: view.indicator ? view.indicator.isNotSignificant : false
                }
                SimpleTextField {
                    id: statisticalSignificanceNotReported
                    objectName: "statisticalSignificanceNotReported"
                    width: content.innerWidth
                    wrapMode: Text.WordWrap
                    textStyle: "detailNote"
                    text: "\u00BA Statistical significance is not reported for this change."
                    visible: {
                        const s = view.indicator ? view.indicator.displaySymbol : NaN
                        return s === 7 || s === 8 || s === 9
                    }
                }
                SimpleTextField {
                    id: disclaimer
                    objectName: "pressReleaseDisclaimer"
                    width: content.innerWidth
                    wrapMode: Text.WordWrap
                    textStyle: "detailNote"
                    text: "See the press release for the significance of this change."
                    visible: view.indicator ? view.showSeePressReleaseDisclaimer(view.indicator) : false
                }

                // The release highlight, its addresses as links.
                SimpleTextField {
                    id: description
                    objectName: "description"
                    width: content.innerWidth
                    wrapMode: Text.WordWrap
                    textStyle: "helveticaNeue14px colorDarkGray"
                    textFormat: Text.RichText
                    // Rich text takes its link colour from a style sheet, not from linkColor.
                    text: view.indicator
                          ? "<style>a { color: #0274BD; }</style>" + view.replaceUrls(view.indicator.description) : ""
                    onLinkActivated: link => {
                        if (view.model)
                            view.model.openLink(link)
                    }
                }

                // The small history chart with its heading; a tap opens the trend screen.
                Column {
                    id: chartArea
                    objectName: "chartArea"
                    width: content.innerWidth
                    spacing: 4 * view.multiplier
                    visible: view.model ? view.model.showChart : false

                    SimpleTextField {
                        id: graphHeading
                        objectName: "graphHeading"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textStyle: "detailHeading"
                        text: view.model ? view.model.graphHeading : ""
                    }

                    IndicatorHistoryChart {
                        id: chart
                        objectName: "chart"
                        width: parent.width
                        height: 160 * view.multiplier
                        dataPoints: view.model ? view.model.chartDataPoints : undefined
                        locations: view.model ? view.model.currentChartLocations : ""
                        adjusted: view.model ? view.model.currentChartAdjusted : true
                        // The last two years of a monthly series; the trend screen shows more.
                        baseNumber: 6
                        minIndex: Math.max(0, chart.totalPoints - 24)
                        maxIndex: chart.totalPoints - 1
                        labelStyle: "detailChartLabel"
                        showChartLines: true

                        TapHandler {
                            objectName: "chartTap"
                            // Like the buttons, a tap that slips a little still taps: a swipe
                            // takes the point from it, a drag past the platform's distance not.
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: {
                                if (view.model)
                                    view.model.goToTrend()
                            }
                        }
                    }

                    Row {
                        spacing: 6 * view.multiplier

                        Image {
                            id: rotateicon
                            objectName: "rotateicon"
                            source: Density.image("icon_rotate.png")
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        SimpleTextField {
                            id: rotate
                            objectName: "rotate"
                            autoSize: "left"
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: "detailHint"
                            text: "Tap the chart to see the whole trend in landscape."
                        }
                    }
                }

                // The four buttons.
                Column {
                    objectName: "buttons"
                    width: content.innerWidth
                    spacing: 8 * view.multiplier

                    IndicatorDetailButtonSkin {
                        objectName: "definitionButton"
                        width: parent.width
                        text: "Definition"
                        enabled: view.indicator !== null
                        onClicked: if (view.model) view.model.goToDefinition()
                    }
                    IndicatorDetailButtonSkin {
                        objectName: "reportButton"
                        width: parent.width
                        text: "Full Report"
                        enabled: view.model ? view.model.hasPDF(view.indicator) : false
                        onClicked: if (view.model) view.model.goToIndicatorPDF()
                    }
                    IndicatorDetailButtonSkin {
                        objectName: "scheduleButton"
                        width: parent.width
                        text: "Release Schedule"
                        enabled: view.model ? view.model.showScheduleData && view.indicator !== null : false
                        onClicked: if (view.model) view.model.goToSchedule()
                    }
                    IndicatorDetailButtonSkin {
                        objectName: "currentDataButton"
                        width: parent.width
                        text: "Current Data on the Web"
                        enabled: view.indicator !== null
                        onClicked: if (view.model) view.model.goToQuorvelSearch()
                    }
                }

                // Sharing by e-mail and on Twitter.
                Row {
                    id: shareGroup
                    objectName: "shareGroup"
                    spacing: 16 * view.multiplier
                    anchors.horizontalCenter: parent.horizontalCenter

                    Image {
                        objectName: "emailButton"
                        source: Density.image("emailButton.png")
                        TapHandler {
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: if (view.model) view.model.onEmailClick()
                        }
                    }
                    Image {
                        objectName: "twitterButton"
                        source: Density.image("twitterButton.png")
                        TapHandler {
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: if (view.model) view.model.onTwitterClick()
                        }
                    }
                }
            }
        }
    }

    // Where a neighbour exists; they take no taps.
    Image {
        id: prevPageArrow
        objectName: "prevPageArrow"
        source: Density.image("icon_pagePrevious.png")
        anchors.left: parent.left
        anchors.leftMargin: 4 * view.multiplier
        anchors.verticalCenter: parent.verticalCenter
        enabled: false
        visible: view.model ? view.model.showPrevArrow : false
    }
    Image {
        id: nextPageArrow
        objectName: "nextPageArrow"
        source: Density.image("icon_pageNext.png")
        anchors.right: parent.right
        anchors.rightMargin: 4 * view.multiplier
        anchors.verticalCenter: parent.verticalCenter
        enabled: false
        visible: view.model ? view.model.showNextArrow : false
    }
}
