import QtQuick

// An image button of the header bar; `source` picks the bitmap of the screen's density.
Item {
    id: button

    property url source
    property string fallbackGlyph: ""
    signal clicked()

    implicitWidth: 96
    implicitHeight: 86
    opacity: enabled ? (tap.pressed ? 0.6 : 1) : 0.4

    Image {
        id: image
        anchors.centerIn: parent
        source: button.source
        sourceSize.height: 56
        fillMode: Image.PreserveAspectFit
    }
    // Shown only while the bitmap is missing, so the control stays usable.
    Text {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        text: button.fallbackGlyph
        color: "#FFFFFF"
        font.family: "DejaVu Sans"
        font.pixelSize: 44
        font.bold: true
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
