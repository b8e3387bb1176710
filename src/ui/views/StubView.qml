import QtQuick
import Brevanta

// Stands in for a screen kind whose screen has not been built yet.
SimpleView {
    id: view

    property string kindName

    Rectangle {
        anchors.fill: parent
        color: "#F4F4F4"
    }

    Text {
        anchors.centerIn: parent
        text: view.kindName
        color: "#6D6D6D"
        font.pixelSize: 18
    }
}
