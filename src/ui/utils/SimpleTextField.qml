import QtQuick
import Brevanta

// A plain text field dressed from a text style of the style sheet, with the style's
// drop shadow ("textDropShadow"). Rows pass the style name their own declaration holds:
//   SimpleTextField { textStyle: row.styles.titleStyle; wrapMode: Text.WordWrap; width: 200 }
// autoSize "none" (default): the size you give, the text clipped to it; "left", "right",
// "center": the field takes the text's size (anchor it by that edge). fullFormat reads
// all fifteen format properties instead of the first seven. `filters` is empty without
// a shadow, else holds the one CSSDropShadowFilter.
Text {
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

    clip: autoSize === "none" && !(shadow && shadow.active)
    textFormat: Text.PlainText

    function restyle() {
        TextUtil.applyTextStyle(field, textStyle, fullFormat)
        styleApplied = true
    }

    onTextStyleChanged: restyle()
    onFullFormatChanged: restyle()
    Component.onCompleted: if (!styleApplied) restyle()
}
