import QtQuick
import QtQuick.Templates as T
import Brevanta

// One of the detail screen's four buttons: a full-width bar with its caption on the left
// and the detail arrow on the right. View states "disabled", "down", "over" and "up"
// (starting in "disabled" until the control's own state is known). The label's colour comes
// with its text style, so each state names a style: a colour set beside the style would be
// lost whenever the style is applied after the state.
//   IndicatorDetailButtonSkin { text: "Definition"; onClicked: … }
T.Button {
    id: control

    readonly property real multiplier2: Density.multiplier2
    hoverEnabled: true
    implicitWidth: 320 * multiplier2
    implicitHeight: 44 * multiplier2
    leftPadding: 14 * multiplier2
    rightPadding: 14 * multiplier2

    state: "disabled"
    readonly property string skinState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"
    onSkinStateChanged: state = skinState
    Component.onCompleted: state = skinState

    states: [
        State {
            name: "disabled"
            PropertyChanges { target: fill; color: "#F1F2F3"; border.color: "#E1E4E7" }
            PropertyChanges { target: labelDisplay; textStyle: "detailButtonLabelDisabled" }
            PropertyChanges { target: arrow; opacity: 0.3 }
        },
        State {
            name: "down"
            PropertyChanges { target: fill; color: "#D6E7F5"; border.color: "#A9C8E3" }
            PropertyChanges { target: labelDisplay; textStyle: "detailButtonLabelDown" }
        },
        State {
            name: "over"
            PropertyChanges { target: fill; color: "#EEF5FB"; border.color: "#C9D3DC" }
        },
        State {
            name: "up"
        }
    ]

    background: Rectangle {
        id: fill
        objectName: "buttonFill"
        radius: 4 * control.multiplier2
        color: "#FFFFFF"
        border.color: "#C9D3DC"
        border.width: Math.max(1, control.multiplier2)

        Image {
            id: arrow
            objectName: "detailArrow"
            source: Density.image("icon_detailArrow.png")
            anchors.right: parent.right
            anchors.rightMargin: control.rightPadding
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    contentItem: SimpleTextField {
        id: labelDisplay
        objectName: "labelDisplay"
        textStyle: "detailButtonLabel"
        text: control.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        rightPadding: arrow.width + 8 * control.multiplier2
    }
}
