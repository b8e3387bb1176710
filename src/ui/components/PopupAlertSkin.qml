import QtQuick
import QtQuick.Controls

// The look of the alert pop-up: a layer over the whole stage that swallows taps,
// and a centred box with the message, a busy indicator and up to two buttons.
Item {
    id: skin

    readonly property alias fullscreenBG: fullscreenBG
    readonly property alias popupShadow: popupShadow
    readonly property alias contentGroup2: contentGroup2
    readonly property alias popupGroup: popupGroup
    readonly property alias popupBG: popupBG
    readonly property alias title: title
    readonly property alias spinner: spinner
    readonly property alias leftButton: leftButton
    readonly property alias rightButton: rightButton

    z: 10000

    Item {
        id: fullscreenBG
        objectName: "fullscreenBG"
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            color: "#000000"
            opacity: 0.45
        }
        // Modal: taps that miss the buttons end here, not on what lies beneath.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: popupShadow
        objectName: "popupShadow"
        visible: popupGroup.visible
        x: contentGroup2.x + popupGroup.x + 3
        y: contentGroup2.y + popupGroup.y + 5
        width: popupGroup.width
        height: popupGroup.height
        radius: popupBG.radius
        color: "#66000000"
    }

    Column {
        id: contentGroup2
        objectName: "contentGroup2"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)

        Item {
            id: popupGroup
            objectName: "popupGroup"
            width: parent.width
            height: box.implicitHeight + 48

            Rectangle {
                id: popupBG
                objectName: "popupBG"
                anchors.fill: parent
                radius: 12
                color: "#FFFFFF"
                border.color: "#C8D1DA"
            }
            Column {
                id: box
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 18

                Text {
                    id: title
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: "#1B2631"
                    font.family: "DejaVu Sans"
                    font.pixelSize: 18
                }
                BusyIndicator {
                    id: spinner
                    objectName: "spinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: visible
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16
                    Button {
                        id: leftButton
                        objectName: "leftButton"
                        width: Math.max(implicitWidth, 120)
                    }
                    Button {
                        id: rightButton
                        objectName: "rightButton"
                        width: Math.max(implicitWidth, 120)
                    }
                }
            }
        }
    }
}
