import QtQuick
import Brevanta

// What one indicator measures: the definition of the configuration as rich text, its links
// opened with the system, in a vertically scrolling area. No controls of its own; the
// header's Back returns to the detail screen.
SimpleView {
    id: view
    objectName: "indicatorDefinitionView"

    property IndicatorDefinitionPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    readonly property alias scroller: scroller

    // Tear-down step, when the screen leaves.
    function cleanUp() {
        if (model)
            model.tearDown()
    }

    onCreationComplete: {
        if (model)
            model.setIndicator(typeof view.data === "object" ? view.data : null)
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: group.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: group
            width: scroller.width
            padding: 22 * view.multiplier
            spacing: 12 * view.multiplier

            SimpleTextField {
                id: label
                objectName: "definitionLabel"
                width: group.width - group.leftPadding - group.rightPadding
                wrapMode: Text.WordWrap
                textStyle: "definitionLabel"
                text: view.model && view.model.indicator ? view.model.indicator.title : ""
            }

            SimpleTextField {
                id: indicatorDescription
                objectName: "indicatorDescription"
                width: group.width - group.leftPadding - group.rightPadding
                wrapMode: Text.WordWrap
                textStyle: "helveticaNeue16px colorDarkGray"
                textFormat: Text.RichText
                // Rich text takes its link colour from a style sheet, not from linkColor.
                text: view.model && view.model.definitionText
                      ? "<style>a { color: #0274BD; }</style>" + view.model.definitionText : ""
                onLinkActivated: link => {
                    if (view.model)
                        view.model.openLink(link)
                }
            }
        }
    }
}
