import QtQuick
import Brevanta

// One indicator's coming releases. On Android every row adds its release to the device
// calendar; elsewhere the add-to-calendar picture subscribes the device calendar to the
// indicator's whole release calendar.
SimpleView {
    id: view
    objectName: "indicatorReleaseSchedule"

    property IndicatorReleaseSchedulePresentationModel model: null
    readonly property real multiplier: Density.multiplier
    readonly property alias scheduleList: scheduleList

    function cleanUp() {
        if (model)
            model.tearDown()
    }

    // The navigation data is the indicator's dbId; the model is filled once.
    onCreationComplete: {
        if (model)
            model.indicatorCode = Number(view.data)
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Item {
        id: headerGroup
        objectName: "headerGroup"
        width: view.width
        height: myRect.height + 3 * view.multiplier

        // The drop shadow: an offset copy of the panel below it.
        Rectangle {
            x: 0
            y: 3 * view.multiplier
            width: myRect.width
            height: myRect.height
            color: "#1A000000"
        }

        Rectangle {
            id: myRect
            objectName: "myRect"
            width: headerGroup.width
            height: headerColumn.height + 24 * view.multiplier
            color: "#F4F6F8"

            Column {
                id: headerColumn
                x: 16 * view.multiplier
                y: 12 * view.multiplier
                width: myRect.width - 2 * x
                spacing: 8 * view.multiplier

                Item {
                    width: headerColumn.width
                    height: Math.max(indicatorTitle.height, addToCalendar.visible ? addToCalendar.height : 0)

                    SimpleTextField {
                        id: indicatorTitle
                        objectName: "indicatorTitle"
                        textStyle: "releaseTitle"
                        text: view.model ? view.model.indicatorTitle : ""
                        wrapMode: Text.WordWrap
                        width: parent.width - (addToCalendar.visible ? addToCalendar.width + 8 * view.multiplier : 0)
                        height: implicitHeight
                        anchors.verticalCenter: parent.verticalCenter
                    }

                    Image {
                        id: addToCalendar
                        objectName: "addToCalendar"
                        source: Density.image("calendar.png")
                        width: 35 * view.multiplier
                        height: 35 * view.multiplier
                        fillMode: Image.PreserveAspectFit
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.model ? view.model.showAddToCalendar : false

                        TapHandler {
                            onTapped: view.model.addToCalendar()
                        }
                    }
                }

                SimpleTextField {
                    id: releaseDateTitle
                    objectName: "releaseDateTitle"
                    textStyle: "releaseDate"
                    text: "Upcoming release dates"
                    width: headerColumn.width
                    height: implicitHeight
                }
            }
        }
    }

    ListView {
        id: scheduleList
        objectName: "scheduleList"
        y: headerGroup.height
        width: view.width
        height: Math.max(0, view.height - y)
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.model ? view.model.releaseDates : null

        delegate: ScheduleListItemRenderer {
            required property ScheduleVO release
            width: ListView.view.width
            rowData: release
            showsEventIcon: view.model ? view.model.showsEventIcons : false
            onAddEvent: view.model.addEvent(release)
        }
    }
}
