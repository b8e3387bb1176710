import QtQuick
import Brevanta

// The selectable variant of SimpleTextField (read-only, text selectable by touch or mouse).
TextEdit {
    id: field

    property var textStyle
    property bool fullFormat: false
    property string autoSize: "none"
    // The drop shadow; TextUtil makes it when the style asks for one.
    property TextShadow shadow: null
    readonly property var filters: shadow && shadow.active ? [shadow.filter] : []
    // Whether a style was applied yet: a style given at creation is applied once, not again
    // on completion.
    property bool styleApplied: false

    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.PlainText

    function restyle() {
        TextUtil.applyTextStyle(field, textStyle, fullFormat)
        styleApplied = true
    }

    onTextStyleChanged: restyle()
    onFullFormatChanged: restyle()
    Component.onCompleted: if (!styleApplied) restyle()
}
