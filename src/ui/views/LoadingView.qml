import QtQuick
import QtQuick.Controls

// The panel shown while start-up runs and during each transition.
Item {
    id: root

    property alias text: loadingText.text

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 18

        Text {
            id: loadingText
            objectName: "loadingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#4A4A4A"
            font.pixelSize: 15
        }

        BusyIndicator {
            id: spinner
            objectName: "spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
        }
    }
}
