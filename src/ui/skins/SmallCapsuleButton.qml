import QtQuick
import QtQuick.Templates as T
import Brevanta

// A toggle button in the small capsule skin: the full width filled, the label on it.
//   SmallCapsuleButton { text: "2Y"; checked: range === 24; onClicked: … }
// State colours (fill / label): up #C6C7C7 / #3F3F3F, down #9E9E9E / #3F3F3F,
// upAndSelected #0274BD / #FFFFFF, downAndSelected #015387 / #FFFFFF; the other states
// ("over", "disabled" and their "AndSelected" forms) take the base #C6C7C7 / #3F3F3F.
// The label font comes from the style sheet's "SmallCapsuleButton" declaration.
T.Button {
    id: control

    checkable: true
    hoverEnabled: false
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    padding: 8

    readonly property string skinState: {
        const base = !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"
        return checked ? base + "AndSelected" : base
    }
    readonly property var fills: ({ "up": "#C6C7C7", "down": "#9E9E9E",
                                    "upAndSelected": "#0274BD", "downAndSelected": "#015387" })
    readonly property var labelColors: ({ "up": "#3F3F3F", "down": "#3F3F3F",
                                          "upAndSelected": "#FFFFFF", "downAndSelected": "#FFFFFF" })
    readonly property color fillColor: fills[skinState] || "#C6C7C7"
    readonly property color labelColor: labelColors[skinState] || "#3F3F3F"

    background: Rectangle {
        objectName: "capsuleFill"
        implicitWidth: 96
        implicitHeight: 48
        radius: 6
        color: control.fillColor
    }

    // The label's font from the sheet; its colour belongs to the state.
    SimpleLabel {
        id: labelStyle
        visible: false
        textStyle: StyleManager.declarationObject("SmallCapsuleButton")
    }

    contentItem: Text {
        objectName: "capsuleLabel"
        text: control.text
        font: labelStyle.font
        color: control.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
