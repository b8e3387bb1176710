import QtQuick
import Brevanta

// The tab bar's look: a background and a row of three buttons; a marked tab is drawn at 0.6.
MainNavBar {
    id: bar

    implicitHeight: 56

    component Tab: Item {
        id: tab

        required property string label
        required property string icon

        width: bar.width / 3
        height: bar.height
        opacity: bar.marked === tab.objectName ? 0.6 : 1

        Column {
            anchors.centerIn: parent
            spacing: 2

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 26
                height: 26
                sourceSize: Qt.size(52, 52)
                fillMode: Image.PreserveAspectFit
                source: Density.image(tab.icon)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: tab.label
                color: "#FFFFFF"
                font.pixelSize: 11
                font.bold: true
            }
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
            icon: "tab_home.png"
            label: qsTr("Indicators")
        }
        Tab {
            objectName: "scheduleBtn"
            icon: "tab_schedule.png"
            label: qsTr("Calendar")
        }
        Tab {
            objectName: "settingsBtn"
            icon: "tab_settings.png"
            label: qsTr("Settings")
        }
    }
}
