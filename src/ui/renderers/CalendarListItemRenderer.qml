import QtQuick
import Brevanta

// One release of the selected day: the indicator's title (wrapping), the release date and
// time, and on the right the "<period> Report" label. The texts come from ReleaseRowValues.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier2
    // The indicator list the title is looked up in.
    property IndicatorModel indicatorModel: null
    readonly property bool pressed: tap.pressed
    signal tapped

    property int paddingTop: 0
    property int paddingLeft: 0
    property int paddingRight: 0
    property int paddingBottom: 0
    property int horizontalGap: 0
    property int verticalGap: 0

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
        releaseDateField.textStyle = getStyle("releaseDateStyle")
        releasePeriodField.textStyle = getStyle("releasePeriodStyle")
        repaint()
    }

    function fill() {
        values.readCalendarRow(rowData, indicatorModel)
        titleField.text = values.title
        releaseDateField.text = values.dateText
        releasePeriodField.text = values.periodText
        invalidateDisplayList()
    }

    onSetValues: fill()
    // The title comes from the indicator list, which may arrive after the release.
    onIndicatorModelChanged: if (creationComplete) fill()

    onUpdateSkin: {
        currentCSSState = selected ? "selected" : "up"
        repaint()
    }

    onPressedChanged: repaint()

    onUpdateDisplayList: (w, h) => {
        const column = w / 3
        releasePeriodField.width = column - paddingRight
        releasePeriodField.x = w - column
        titleField.x = paddingLeft
        titleField.width = Math.max(0, releasePeriodField.x - horizontalGap - paddingLeft)
        titleField.y = paddingTop
        releaseDateField.x = paddingLeft
        releaseDateField.width = w / 2
        releaseDateField.y = titleField.y + titleField.implicitHeight
        const height = Math.max(paddingTop + titleField.implicitHeight + releaseDateField.implicitHeight,
                                releasePeriodField.implicitHeight) + paddingBottom
        layoutHeight = height
        releasePeriodField.y = (height - releasePeriodField.implicitHeight) / 2

        background.width = w
        background.height = height
        separator.width = w
        separator.height = 1 * f
        separator.y = height - separator.height
    }

    ReleaseRowValues {
        id: values
    }

    TapHandler {
        id: tap
        // Pressed (and so the press colour) until the release, wherever the pointer goes;
        // a release outside the row is no tap. A scroll of the list still takes over.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: row.tapped()
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    SimpleTextField {
        id: titleField
        objectName: "titleField"
        autoSize: "left"
        wrapMode: Text.WordWrap
        height: implicitHeight
    }

    SimpleTextField {
        id: releaseDateField
        objectName: "releaseDateField"
        autoSize: "left"
        height: implicitHeight
    }

    SimpleTextField {
        id: releasePeriodField
        objectName: "releasePeriodField"
        autoSize: "none"
        wrapMode: Text.WordWrap
        height: implicitHeight
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }
}
