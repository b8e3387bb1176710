import QtQuick
import QtQuick.Window
import Brevanta

// The one window: header area, content area with the view manager, tab bar, and the two
// pop-up layers, the overlay above the alert so that an error can be read and closed
// while the alert is up, and laid out beside the alert's box so that both can be read.
Window {
    id: window

    width: 360
    height: 640
    visible: true
    title: "Brevanta"
    color: "#FFFFFF"

    Column {
        anchors.fill: parent

        HeaderBar {
            id: actionBar
            objectName: "actionBar"
            currentViewName: viewManager.currentViewName
            width: parent.width
            height: implicitHeight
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

    // The alert pop-up, modal while shown.
    PopupAlert {
        id: popupAlert
        objectName: "popupAlert"
    }

    PopupViewSkin {
        id: popupView
        objectName: "popupView"
        anchors.fill: parent
        z: popupAlert.z + 1
        // Above the alert, but beside its box rather than over it.
        readonly property bool alertBoxShown: popupAlert.visible && popupAlert.popupGroup.visible
        readonly property real alertBoxTop: popupAlert.y + popupAlert.contentGroup2.y + popupAlert.popupGroup.y
        avoidTop: alertBoxShown ? alertBoxTop : -1
        avoidBottom: alertBoxShown ? alertBoxTop + popupAlert.popupGroup.height : -1
    }
}
