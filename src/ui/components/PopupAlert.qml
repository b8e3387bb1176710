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
    // Each time it turns visible it takes the stage's size; a loader request also makes it fill its parent.
    onVisibleChanged: {
        if (visible && Window.window) {
            width = Window.window.width
            height = Window.window.height
        }
    }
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
