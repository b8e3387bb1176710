import QtQuick
import Brevanta

// The month calendar: the header over the grid (gap 1). It opens on the current month with
// today selected, redraws on every width change and every month change, and announces
// change() each time; `currentDate` is the selected day. The logic is CalendarModel.
Item {
    id: calendar
    objectName: "calendar"

    property ScheduleListModel schedules: null
    readonly property alias logic: calendarModel
    readonly property date currentDate: calendarModel.currentDate
    signal change

    implicitHeight: header.height + 1 + grid.height
    height: implicitHeight

    function updateView() {
        calendarModel.updateView()
    }

    onWidthChanged: updateView()
    Component.onCompleted: updateView()

    CalendarModel {
        id: calendarModel
        schedules: calendar.schedules
        onChange: calendar.change()
    }

    CalendarHeader {
        id: header
        objectName: "calendarHeader"
        width: calendar.width
        model: calendarModel.header
    }

    CalendarGrid {
        id: grid
        objectName: "calendarGrid"
        y: header.height + 1
        width: calendar.width
        model: calendarModel.grid
    }
}
