import QtQuick
import Brevanta

// The window's modal alert pop-up; PopupAlertController holds what it shows.
PopupAlertSkin {
    id: popup

    readonly property alias controller: controller

    // The dashboard calls this through the window each time it is created.
    function onHidePopupAlert(event) {
        controller.onHidePopupAlert()
    }

    PopupAlertController {
        id: controller
    }
    Connections {
        target: popup.leftButton
        function onClicked() { controller.pressLeftButton() }
    }
    Connections {
        target: popup.rightButton
        function onClicked() { controller.pressRightButton() }
    }

    visible: controller.shown
    // It covers the whole stage and follows its size, also when the stage turns while it is
    // up (a screen that turns to landscape comes back under it); a loader request also makes
    // it fill its parent. Bound, never assigned, so that neither size is left behind.
    width: Window.window ? Window.window.width : 0
    height: Window.window ? Window.window.height : 0
    states: State {
        when: controller.fillsParent && popup.parent
        PropertyChanges {
            popup.x: 0
            popup.y: 0
            popup.width: popup.parent.width
            popup.height: popup.parent.height
        }
    }

    title.text: controller.message
    spinner.visible: controller.busy
    popupGroup.visible: controller.boxShown
    leftButton.visible: controller.leftButtonShown
    leftButton.text: controller.leftButtonTitle
    rightButton.visible: controller.rightButtonShown
    rightButton.text: controller.rightButtonTitle
}
