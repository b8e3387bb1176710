import QtQuick
import Brevanta

// The selectable variant of SimpleTextField (read-only, text selectable by touch or mouse).
TextEdit {
    id: field

    property var textStyle
    property bool fullFormat: false
    property string autoSize: "none"
    readonly property var filters: shadow.active ? [shadow.filter] : []

    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText

    function restyle() {
        TextUtil.applyTextStyle(field, textStyle, fullFormat)
    }

    onTextStyleChanged: restyle()
    onFullFormatChanged: restyle()
    Component.onCompleted: restyle()

    TextShadow {
        id: shadow
    }
}
