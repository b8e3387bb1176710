import QtQuick
import QtQuick.Shapes
import Brevanta

// The history line chart: one line per region of `locations`, the vertical range fitted to
// round values, ticks and time labels under the plot, and (with `showDetailAxis`) a touch
// read-out. A host gives it an indicator's processed points and keeps the window ending at
// the last point:
//   IndicatorHistoryChart {
//       id: chart
//       dataPoints: model.chartDataPoints   // IndicatorDataPoints in a QVariant, from C++
//       locations: settings.regionsToShow   // "United States,South"
//       adjusted: settings.adjusted
//       minIndex: Math.max(0, chart.totalPoints - 24)
//       maxIndex: chart.totalPoints - 1
//       showDetailAxis: true                // the full-size chart; the small one leaves it off
//       labelStyle: "chartLabel"
//   }
// Each change of the points, locations, variant or label slots refilters at once; the drawing
// follows 250 ms after the last request of any chart (one shared timer). `totalPoints`,
// `minValue`, `maxValue`, `midPointValue` and the `change` signal report each update.
// Every text of the chart comes from the history document and is shown as plain text.
HistoryChartItem {
    id: chart

    readonly property real m: Density.multiplier2
    // Layout sizes, scaled by the density factor.
    property real axisWidth: 44 * m
    property real inset: 6 * m
    // Room above the grid for the unit caption, which never reaches the top frame line.
    property real topArea: Math.max(16 * m, unitsLabel.implicitHeight + 2 * m)
    property real bottomArea: 30 * m
    readonly property string captionStyle: labelStyle !== "" ? labelStyle : "chartLabel"
    // The divider: at zero when the range holds it, else along the plot's bottom.
    readonly property real dividerY: (minValue < 0 && maxValue > 0) || zeroInYAxisMarks(minValue, midPointValue, maxValue)
        ? (maxValue - 0) / (maxValue - minValue) * paths.height
        : paths.height

    chartGrid: grid
    chartPaths: paths
    popupWidth: detailPopUp.width

    // Text styles, read once per style and copied onto the visible texts.
    SimpleLabel { id: captionFont; visible: false; textStyle: chart.captionStyle }
    SimpleLabel { id: titleFont; visible: false; textStyle: "helveticaNeue14px colorDarkGray" }
    SimpleLabel { id: abbreviationFont; visible: false; textStyle: "helveticaNeueBold12px" }
    SimpleLabel { id: valueFont; visible: false; textStyle: "helveticaNeue12px" }

    Text {
        id: unitsLabel
        objectName: "unitsLabel"
        x: grid.x + paths.x
        y: (chart.topArea - height) / 2
        text: chart.model.displayUnits
        textFormat: Text.PlainText
        font: captionFont.font
        color: captionFont.color
    }

    Item {
        id: vertLabels
        objectName: "vertLabels"
        x: 0
        y: grid.y + paths.y
        width: chart.axisWidth - 4 * chart.m
        height: paths.height

        component AxisCaption: Item {
            property alias text: caption.text
            property alias captionName: caption.objectName
            width: vertLabels.width
            Text {
                id: caption
                anchors.right: parent.right
                anchors.verticalCenter: parent.top
                textFormat: Text.PlainText
                font: captionFont.font
                color: captionFont.color
            }
        }
        AxisCaption {
            objectName: "labelGroup1"
            y: 0
            captionName: "label1"
            text: chart.axisCaption(chart.maxValue)
        }
        AxisCaption {
            objectName: "labelGroup2"
            y: vertLabels.height / 2
            captionName: "label2"
            text: chart.axisCaption(chart.midPointValue)
        }
        AxisCaption {
            objectName: "labelGroup4"
            y: vertLabels.height
            captionName: "label4"
            text: chart.axisCaption(chart.minValue)
        }
    }

    Item {
        id: grid
        objectName: "chartGrid"
        x: chart.axisWidth
        y: chart.topArea
        width: Math.max(0, chart.width - chart.axisWidth)
        height: Math.max(0, chart.height - chart.topArea - chart.bottomArea)

        // Lines at the three captions.
        Repeater {
            model: chart.showChartLines ? [0, 0.5, 1] : []
            delegate: Rectangle {
                required property real modelData
                x: paths.x
                y: paths.y + modelData * paths.height
                width: paths.width
                height: 1
                color: "#E3E3E3"
            }
        }

        Rectangle {
            id: topDividerLine
            objectName: "topDividerLine"
            visible: chart.topBorder
            width: parent.width
            height: 1
            color: "#A9A9A9"
        }
        Rectangle {
            id: bottomDividerLine
            objectName: "bottomDividerLine"
            x: 0
            y: paths.y + chart.dividerY
            width: parent.width
            height: 1
            color: "#A9A9A9"
        }
        Rectangle {
            id: topLeftLine
            objectName: "topLeftLine"
            width: 1
            height: bottomDividerLine.y
            color: "#A9A9A9"
        }
        Rectangle {
            id: bottomLeftLine
            objectName: "bottomLeftLine"
            y: bottomDividerLine.y
            width: 1
            height: parent.height - y
            color: "#A9A9A9"
        }
        Rectangle {
            objectName: "rightBorderLine"
            visible: chart.rightBorder
            x: parent.width - 1
            width: 1
            height: parent.height
            color: "#A9A9A9"
        }

        Item {
            id: paths
            objectName: "chartPaths"
            x: chart.inset
            y: chart.inset
            width: Math.max(0, grid.width - 2 * chart.inset)
            height: Math.max(0, grid.height - 2 * chart.inset)

            Repeater {
                model: chart.lines
                delegate: Shape {
                    required property var modelData
                    objectName: "chartLine_" + modelData.region
                    anchors.fill: parent
                    antialiasing: true
                    // Multisampling where a GPU draws; the software renderer smooths by itself.
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.samples: 4
                    ShapePath {
                        strokeColor: modelData.color
                        strokeWidth: 2 * chart.m
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        joinStyle: ShapePath.MiterJoin
                        PathSvg { path: modelData.path }
                    }
                }
            }
        }

        MouseArea {
            objectName: "chartTouchArea"
            anchors.fill: parent
            enabled: chart.showDetailAxis
            preventStealing: true
            onPressed: (mouse) => chart.touchDown(mapToItem(paths, mouse.x, mouse.y).x)
            onPositionChanged: (mouse) => {
                if (mouse.x >= 0 && mouse.x <= width && mouse.y >= 0 && mouse.y <= height)
                    chart.touchMove(mapToItem(paths, mouse.x, mouse.y).x)
            }
            onReleased: chart.touchUp()
            onCanceled: chart.touchUp()
        }
    }

    Item {
        id: horizLabels
        objectName: "horizLabels"
        x: grid.x + paths.x
        y: grid.y + grid.height
        width: paths.width
        height: chart.bottomArea

        Repeater {
            model: chart.ticks
            delegate: Rectangle {
                required property var modelData
                // A square-capped stroke from the top down.
                x: modelData.x - modelData.weight / 2
                y: -modelData.weight / 2
                width: modelData.weight
                height: modelData.length + modelData.weight
                color: "#A9A9A9"
            }
        }
        Repeater {
            model: chart.tickLabels
            delegate: Text {
                required property var modelData
                objectName: "tickLabel"
                x: modelData.x
                y: modelData.y
                width: modelData.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData.label
                textFormat: Text.PlainText
                font: captionFont.font
                color: captionFont.color
            }
        }
    }

    Item {
        id: guideLineHolder
        objectName: "guideLineHolder"
        x: grid.x + paths.x
        y: grid.y
        height: grid.height

        Rectangle {
            objectName: "guideLine"
            visible: chart.readOutShown
            x: chart.guideX - 1
            width: 2
            height: parent.height
            color: "#6A6A6A"
        }
    }

    Item {
        id: detailPopUp
        objectName: "detailPopUp"
        visible: chart.readOutShown
        x: chart.popupX
        y: chart.popupY
        width: detailLabelBox.width + 16 * chart.m
        height: detailLabelBox.height + 12 * chart.m

        component Norgie: Rectangle {
            width: 10 * chart.m
            height: width
            rotation: 45
            y: (detailPopUp.height - height) / 2
            color: "#FFFFFF"
            border.color: "#6A6A6A"
            border.width: 1
            antialiasing: true
        }
        Norgie {
            objectName: "norgieLeft"
            visible: chart.pointerLeft
            x: -width / 2
        }
        Norgie {
            objectName: "norgieRight"
            visible: !chart.pointerLeft
            x: detailPopUp.width - width / 2
        }
        Rectangle {
            objectName: "detailPopUpBG"
            anchors.fill: parent
            radius: 4 * chart.m
            color: "#FFFFFF"
            border.color: "#6A6A6A"
            border.width: 1
        }
        // Covers the inner half of the pointer's outline.
        Rectangle {
            x: chart.pointerLeft ? 1 : parent.width - 1 - width
            y: (parent.height - height) / 2
            width: 6 * chart.m
            height: 16 * chart.m
            color: "#FFFFFF"
        }

        Column {
            id: detailLabelBox
            objectName: "detailLabelBox"
            x: 8 * chart.m
            y: 6 * chart.m
            spacing: 2 * chart.m

            Text {
                objectName: "detailTitle"
                text: chart.readOutTitle
                textFormat: Text.PlainText
                font: titleFont.font
                color: titleFont.color
            }
            Repeater {
                model: chart.readOutRows
                delegate: Row {
                    required property var modelData
                    spacing: 6 * chart.m
                    Text {
                        objectName: "readOutAbbreviation"
                        text: modelData.abbreviation
                        textFormat: Text.PlainText
                        font: abbreviationFont.font
                        color: modelData.color
                    }
                    Text {
                        objectName: "readOutValue"
                        text: modelData.value
                        textFormat: Text.PlainText
                        font: valueFont.font
                        color: modelData.color
                    }
                }
            }
        }
    }
}
