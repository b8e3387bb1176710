import QtQuick
import Brevanta

// A label dressed from a text style: the fifteen text styles of `textStyle` (a style
// name or a style client) are copied onto it; a style without a value puts the label's
// default back. Switch styles by assigning another name.
Text {
    id: label

    property var textStyle

    textFormat: Text.PlainText
    onTextStyleChanged: TextUtil.updateSimpleLabel(label, textStyle)
    Component.onCompleted: TextUtil.updateSimpleLabel(label, textStyle)
}
