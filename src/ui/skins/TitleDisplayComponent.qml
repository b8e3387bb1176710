import QtQuick
import Brevanta

// A plain title on one line with a shadow copy one unit lower; a title too long
// for its width ends in "..." and its shadow shows the same shortened text. The title is
// shown as plain text, markup included.
Item {
    id: root

    property string text: ""
    property string textAlign: "left"
    property font font
    property color color: "#FFFFFF"
    property color textShadowColor: "#000000"
    property real textShadowAlpha: 0.5
    readonly property bool isTruncated: titleField.text !== root.text
    readonly property real preferredHeight: titleField.implicitHeight

    implicitWidth: measure.advanceWidth
    implicitHeight: titleField.implicitHeight
    baselineOffset: titleField.y + titleField.baselineOffset

    HeaderBarSkinLayout {
        id: fit
    }
    TextMetrics {
        id: measure
        font: root.font
        text: root.text
    }

    readonly property int alignment: textAlign === "right" || textAlign === "end" ? Text.AlignRight
                                   : textAlign === "center" ? Text.AlignHCenter : Text.AlignLeft

    Text {
        id: shadowField
        objectName: "titleShadow"
        width: root.width
        y: titleField.y + 1
        text: titleField.text
        textFormat: Text.PlainText
        font: root.font
        color: root.textShadowColor
        opacity: root.textShadowAlpha
        wrapMode: Text.NoWrap
        horizontalAlignment: root.alignment
    }
    Text {
        id: titleField
        objectName: "titleField"
        width: root.width
        y: (root.height - implicitHeight) / 2
        text: fit.truncate(root.text, root.font, root.width)
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        wrapMode: Text.NoWrap
        horizontalAlignment: root.alignment
    }
}
