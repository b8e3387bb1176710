import QtQuick
import Brevanta

// One coming release of an indicator: the date on the left half, the covered period on the
// right half (only for releases that cover one), and on Android the calendar icon that adds
// the release to the device calendar.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier2
    // Whether the row carries the add-event icon (Android).
    property bool showsEventIcon: false
    signal addEvent

    property int paddingTop: 0
    property int paddingLeft: 0
    property int paddingRight: 0
    property int paddingBottom: 0

    function repaint() {
        background.color = getStyle("backgroundColor") || "#FFFFFF"
        separator.color = getStyle("separatorColor") || "#D9DDE1"
    }

    onCreateChildren: {
        paddingTop = intStyle("paddingTop")
        paddingLeft = intStyle("paddingLeft")
        paddingRight = intStyle("paddingRight")
        paddingBottom = intStyle("paddingBottom")
        dateField.textStyle = getStyle("titleStyle")
        timeSlotField.textStyle = getStyle("releaseDateStyle")
        repaint()
    }

    onSetValues: {
        values.readScheduleRow(rowData)
        dateField.text = values.dateText
        timeSlotField.text = values.periodText
        timeSlotField.visible = values.showsPeriod
        invalidateDisplayList()
    }

    onUpdateSkin: {
        currentCSSState = selected ? "selected" : "up"
        repaint()
    }

    onShowsEventIconChanged: invalidateDisplayList()

    onUpdateDisplayList: (w, h) => {
        const height = paddingTop + dateField.implicitHeight + paddingBottom
        layoutHeight = height
        calendarIcon.width = 35 * f
        calendarIcon.height = 35 * f
        calendarIcon.x = w - paddingRight - calendarIcon.width
        calendarIcon.y = (height - calendarIcon.height) / 2
        dateField.x = paddingLeft
        dateField.width = w / 2 - paddingLeft
        dateField.y = paddingTop
        timeSlotField.x = w / 2
        timeSlotField.width = (showsEventIcon ? calendarIcon.x : w - paddingRight) - timeSlotField.x
        timeSlotField.y = (height - timeSlotField.implicitHeight) / 2

        background.width = w
        background.height = height
        separator.width = w
        separator.height = 1 * f
        separator.y = height - separator.height
    }

    ReleaseRowValues {
        id: values
    }

    Rectangle {
        id: background
        objectName: "background"
    }

    SimpleTextField {
        id: dateField
        objectName: "dateField"
        autoSize: "none"
        height: implicitHeight
    }

    SimpleTextField {
        id: timeSlotField
        objectName: "timeSlotField"
        autoSize: "none"
        height: implicitHeight
    }

    Image {
        id: calendarIcon
        objectName: "calendarIcon"
        source: Density.image("calendar.png")
        fillMode: Image.PreserveAspectFit
        visible: row.showsEventIcon

        TapHandler {
            onTapped: row.addEvent()
        }
    }

    Rectangle {
        id: separator
        objectName: "separator"
    }
}
