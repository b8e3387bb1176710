import QtQuick
import Brevanta

// The tab bar's look: a background and a row of three buttons; a marked tab is drawn at 0.6.
MainNavBar {
    id: bar

    implicitHeight: 56

    component Tab: Item {
        id: tab

        required property string label

        width: bar.width / 3
        height: bar.height
        opacity: bar.marked === tab.objectName ? 0.6 : 1

        Text {
            anchors.centerIn: parent
            text: tab.label
            color: "#FFFFFF"
            font.pixelSize: 14
            font.bold: true
        }

        TapHandler {
            onTapped: bar.onNavClick(tab.objectName)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#1C3F66"
    }

    Row {
        anchors.fill: parent

        Tab {
            objectName: "homeBtn"
            label: qsTr("Indicators")
        }
        Tab {
            objectName: "scheduleBtn"
            label: qsTr("Calendar")
        }
        Tab {
            objectName: "settingsBtn"
            label: qsTr("Settings")
        }
    }
}
