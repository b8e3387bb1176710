import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevanta

// The overlay's look: a dark card with the content row; the close button and the title in
// the error state, the busy indicator and the loading bar in the loader state.
PopupView {
    id: popup

    property color loadingBarPathColor: "#4FA3E0"
    // The band (in this item's coordinates) that the alert pop-up's box covers while it is
    // up, or -1: the card stays clear of it, so that both texts can be read.
    property real avoidTop: -1
    property real avoidBottom: -1

    states: [
        State { name: "LoaderState" },
        State { name: "ErrorState" },
        State { name: "NoticeState" }
    ]

    Rectangle {
        id: card
        objectName: "card"
        // Centred, or centred in the larger space above or below the alert's box.
        readonly property real margin: 8
        readonly property bool avoiding: popup.avoidTop >= 0 && popup.avoidBottom > popup.avoidTop
        readonly property real spaceAbove: popup.avoidTop
        readonly property real spaceBelow: popup.height - popup.avoidBottom
        anchors.horizontalCenter: parent.horizontalCenter
        y: !avoiding ? (parent.height - height) / 2
            : spaceAbove >= spaceBelow ? Math.max(margin, (spaceAbove - height) / 2)
            : Math.min(parent.height - height - margin, popup.avoidBottom + (spaceBelow - height) / 2)
        width: Math.min(parent.width - 32, 420)
        height: column.implicitHeight + 32
        radius: 10
        color: "#E6222831"
        border.color: "#55FFFFFF"

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            RowLayout {
                id: contentGroup
                objectName: "contentGroup"
                Layout.fillWidth: true
                spacing: 12

                Button {
                    id: closeButton
                    objectName: "closeButton"
                    visible: popup.state === "ErrorState"
                    text: "\u2715"
                    flat: true
                    Layout.alignment: Qt.AlignTop
                    onClicked: popup.closeButtonClicked()
                }

                BusyIndicator {
                    objectName: "busyIndicator"
                    visible: popup.state === "LoaderState"
                    running: visible && popup.visible
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        id: titleLabel
                        objectName: "titleLabel"
                        visible: popup.state === "ErrorState"
                        Layout.fillWidth: true
                        text: popup.title
                        color: "#FFFFFF"
                        font.pixelSize: 16
                        font.bold: true
                        wrapMode: Text.WordWrap
                    }

                    Text {
                        id: messageLabel
                        objectName: "messageLabel"
                        Layout.fillWidth: true
                        text: popup.message
                        color: "#FFFFFF"
                        font.pixelSize: 15
                        wrapMode: Text.WordWrap
                    }
                }
            }

            Item {
                id: loadingBar
                visible: popup.state === "LoaderState"
                Layout.fillWidth: true
                Layout.preferredHeight: 4

                Rectangle {
                    objectName: "loadingBarPath"
                    anchors.fill: parent
                    radius: 2
                    color: popup.loadingBarPathColor
                }
            }
        }
    }
}
