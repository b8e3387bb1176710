import QtQuick
import QtQuick.Window
import Brevanta

// The one window: header area, content area with the view manager, tab bar, and the two
// pop-up layers, the overlay above the alert so that an error can be read and closed
// while the alert is up.
Window {
    id: window

    width: 360
    height: 640
    visible: true
    title: "Brevanta"
    color: "#FFFFFF"

    Column {
        anchors.fill: parent

        // Header area; the header bar takes its place.
        Rectangle {
            id: actionBar
            objectName: "actionBar"

            property string currentViewName: viewManager.currentViewName

            width: parent.width
            height: 48
            color: "#1C3F66"

            Text {
                anchors.centerIn: parent
                text: actionBar.currentViewName
                color: "#FFFFFF"
                font.pixelSize: 16
                font.bold: true
            }
        }

        Item {
            id: contentContainer
            objectName: "contentContainer"

            width: parent.width
            height: parent.height - actionBar.height - mainNavBar.height

            ViewManager {
                id: viewManager
                objectName: "viewManager"
                anchors.fill: parent
            }
        }

        MainNavBarSkin {
            id: mainNavBar
            objectName: "mainNavBar"
            width: parent.width
            height: implicitHeight
        }
    }

    PopupAlert {
        id: popupAlert
        objectName: "popupAlert"
    }

    PopupViewSkin {
        id: popupView
        objectName: "popupView"
        anchors.fill: parent
        z: popupAlert.z + 1
    }
}
