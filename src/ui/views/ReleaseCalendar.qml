import QtQuick
import Brevanta

// The release calendar: the month calendar with a marker on every release day, and below
// it the releases of the selected day. A tap on a release opens that indicator's schedule.
// Every navigation here makes a new screen, so it opens on today.
SimpleView {
    id: view
    objectName: "releaseCalendar"

    property ReleaseCalendarPresentationModel model: null
    readonly property alias calendar: calendar
    readonly property alias scheduleList: scheduleList
    // The row the last tap selected (-1: none).
    property int selectedIndex: -1

    function cleanUp() {
        if (model)
            model.tearDown()
    }

    function updateScheduleList() {
        if (model)
            model.updateScheduleList(calendar.currentDate)
    }

    // The calendar's first change can come before the container hands the model over.
    onModelChanged: updateScheduleList()

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    // The calendar over the day's releases. The list takes the room under the calendar but
    // never less than two whole rows (all of a day with fewer): under a six-row month the
    // screen then scrolls as a whole to show them.
    Flickable {
        id: screenScroller
        objectName: "screenScroller"
        anchors.fill: parent
        contentWidth: width
        // Exactly the height while everything fits, so that the screen does not scroll then.
        contentHeight: Math.max(height, calendar.height + scheduleList.twoRows)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentHeightChanged: returnToBounds()

        Calendar {
            id: calendar
            width: view.width
            schedules: view.model ? view.model.allSchedules : null
            onChange: view.updateScheduleList()
        }

        ListView {
            id: scheduleList
            objectName: "scheduleList"
            // The rows are equally high unless a title wraps: two rows of the average height.
            readonly property real twoRows: count > 0 ? Math.min(count, 2) * contentHeight / count : 0
            y: calendar.height
            width: view.width
            height: Math.max(0, screenScroller.contentHeight - y)
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.model ? view.model.schedules : null

            Connections {
                target: scheduleList.model
                ignoreUnknownSignals: true
                function onModelReset() { view.selectedIndex = -1 }
            }

            delegate: CalendarListItemRenderer {
                required property ScheduleVO release
                required property int index
                width: ListView.view.width
                indicatorModel: view.model ? view.model.indicatorModel : null
                rowData: release
                selected: index === view.selectedIndex
                onTapped: {
                    view.selectedIndex = index
                    if (view.model)
                        view.model.goToIndicatorSchedule(release)
                }
            }
        }
    }
}
