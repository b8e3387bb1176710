import QtQuick
import Brevanta

// One dashboard row: icon, title, level, change figure and unit, direction mark with its
// significance marks, and the "new" strip. Children are made once; setValues rewrites
// every text, source and visibility, so a recycled row keeps nothing of its last
// indicator. Sizes are design units; F is the density factor.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier2
    readonly property real rowHeight: 62 * f
    // Whether the finger or pointer is down on the row (press feedback).
    readonly property bool pressed: tap.pressed
    // A tap on the row: the list passes its selected item on.
    signal tapped

    property int paddingTop: 0
    property int paddingLeft: 0
    property int paddingRight: 0
    property int paddingBottom: 0
    property int horizontalGap: 0
    property int verticalGap: 0
    property bool iconMeasured: false

    function repaint() {
        background.color = getStyle(row.pressed ? "downBackgroundColor" : "backgroundColor") || "#FFFFFF"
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
        periodCovered.textStyle = getStyle("dataDetailStyle")
        percentChangeField.textStyle = getStyle("percentChangeStyle")
        percentChangeUnitField.textStyle = getStyle("percentChangeStyle")
        asterisk.textStyle = getStyle("titleSettingsStyle")
        degree.textStyle = getStyle("titleSettingsStyle")
        repaint()
    }

    onMeasure: measuredHeight = rowHeight

    onSetValues: {
        values.read(rowData)
        titleField.text = values.title
        periodCovered.text = values.level
        percentChangeField.text = values.changeFigure
        percentChangeUnitField.text = values.changeUnit
        positiveChangeIcon.visible = values.upArrow
        negativeChangeIcon.visible = values.downArrow
        noChangeIcon.visible = values.dash
        asterisk.visible = values.asterisk
        degree.visible = values.degree
        newIndicatorIcon.visible = values.newStrip
        indicatorIcon.source = values.iconSource
        invalidateDisplayList()
    }

    onUpdateSkin: {
        currentCSSState = selected ? "selected" : "up"
        repaint()
    }

    onPressedChanged: repaint()

    onUpdateDisplayList: (w, h) => {
        const height = rowHeight
        layoutHeight = height

        background.width = w
        background.height = height
        separator.width = w
        separator.height = 1 * f
        separator.y = height - separator.height

        newIndicatorIcon.width = 8 * f
        newIndicatorIcon.height = height - 1
        newIndicatorIcon.x = w - newIndicatorIcon.width
        newIndicatorIcon.y = 0

        // The three direction marks share one box.
        const markRight = newIndicatorIcon.x - paddingRight - verticalGap
        for (const mark of [positiveChangeIcon, negativeChangeIcon, noChangeIcon]) {
            mark.x = markRight - mark.width
            mark.y = (height - mark.height) / 2
        }
        const shown = positiveChangeIcon.visible ? positiveChangeIcon
                    : negativeChangeIcon.visible ? negativeChangeIcon : noChangeIcon
        for (const note of [asterisk, degree]) {
            note.x = markRight - note.implicitWidth / 2
            note.y = shown.y - note.implicitWidth / 2
        }

        percentChangeUnitField.width = percentChangeUnitField.implicitWidth
        percentChangeUnitField.height = percentChangeUnitField.implicitHeight
        percentChangeUnitField.x = shown.x - horizontalGap - percentChangeUnitField.width
        percentChangeUnitField.y = (height - percentChangeUnitField.height) / 2
        percentChangeField.width = percentChangeField.implicitWidth
        percentChangeField.height = percentChangeField.implicitHeight
        percentChangeField.x = percentChangeUnitField.x - percentChangeField.width
        percentChangeField.y = (height - percentChangeField.height) / 2

        indicatorIconHolder.x = paddingLeft
        indicatorIconHolder.y = (height - indicatorIconHolder.height) / 2

        const textX = indicatorIconHolder.x + indicatorIconHolder.width + horizontalGap
        titleField.x = textX
        titleField.width = Math.max(0, percentChangeField.x - textX)
        periodCovered.x = textX
        periodCovered.width = w / 2
        const block = titleField.implicitHeight + periodCovered.implicitHeight
        titleField.y = (height - block) / 2
        periodCovered.y = titleField.y + titleField.implicitHeight
    }

    IndicatorListItemRendererValues {
        id: values
    }

    TapHandler {
        id: tap
        onTapped: row.tapped()
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    Item {
        id: indicatorIconHolder
        objectName: "indicatorIconHolder"
        width: indicatorIcon.implicitWidth
        height: indicatorIcon.implicitHeight

        Image {
            id: indicatorIcon
            objectName: "indicatorIcon"
            opacity: 0.7
            asynchronous: false
            onStatusChanged: {
                // The first picture that arrives gives the icon its size: lay out again, once.
                if (status === Image.Ready && !row.iconMeasured) {
                    row.iconMeasured = true
                    row.invalidateDisplayList()
                }
            }
        }
    }

    SimpleTextField {
        id: titleField
        objectName: "titleField"
        autoSize: "left"
        wrapMode: Text.WordWrap
        height: implicitHeight
    }

    SimpleTextField {
        id: periodCovered
        objectName: "periodCovered"
        autoSize: "left"
        height: implicitHeight
    }

    SimpleTextField {
        id: percentChangeField
        objectName: "percentChangeField"
        autoSize: "none"
    }

    SimpleTextField {
        id: percentChangeUnitField
        objectName: "percentChangeUnitField"
        autoSize: "none"
    }

    Image {
        id: negativeChangeIcon
        objectName: "negativeChangeIcon"
        source: Density.image("icon_arrowGrayVertical.png")
        visible: false
    }

    // The down arrow turned half a turn about its centre: it covers the same box.
    Image {
        id: positiveChangeIcon
        objectName: "positiveChangeIcon"
        source: Density.image("icon_arrowGrayVertical.png")
        rotation: 180
        visible: false
    }

    Image {
        id: noChangeIcon
        objectName: "noChangeIcon"
        source: Density.image("icon_Dash.png")
        visible: false
    }

    SimpleTextField {
        id: asterisk
        objectName: "asterisk"
        autoSize: "left"
        text: "*"
        visible: false
    }

    SimpleTextField {
        id: degree
        objectName: "degree"
        autoSize: "left"
        text: "\u00BA"
        visible: false
    }

    Image {
        id: newIndicatorIcon
        objectName: "newIndicatorIcon"
        source: Density.image("newIndicator.png")
        fillMode: Image.Stretch
        visible: false
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }
}
