import QtQuick

// A text button of the header bar: a white label on a faint capsule.
Item {
    id: button

    property string label: ""
    property color labelColor: "#FFFFFF"
    signal clicked()

    implicitWidth: Math.max(120, text.implicitWidth + 40)
    implicitHeight: 86
    opacity: enabled ? 1 : 0.4

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 12
        height: 58
        radius: 10
        color: tap.pressed ? "#40FFFFFF" : "#20FFFFFF"
        border.color: "#60FFFFFF"
        border.width: 2
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        color: button.labelColor
        font.family: "DejaVu Sans"
        font.pixelSize: 28
        font.bold: true
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
