import QtQuick
import Brevanta

// The trend screen's date ranges: a centred row of toggle buttons, the monthly set
// (state "semiAnnual": 2Y, 18M, 1Y, 6M) or the quarterly set ("quarterly": 2Y, 1Y). A tap
// raises `dateRangeSelected` with the button's point count as text ("24" for show_24),
// then leaves exactly the tapped button selected.
Item {
    id: bar

    property string rangeType: "semiAnnual"
    property real buttonWidth: 96
    property real buttonHeight: 40
    // The id of the selected button ("show_24").
    property string selectedButton: ""
    signal dateRangeSelected(string data)

    function select(buttonId) {
        bar.dateRangeSelected(buttonId.substring(buttonId.indexOf("_") + 1))
        // A host that binds selectedButton has followed the event by now: keep its binding.
        if (selectedButton !== buttonId)
            selectedButton = buttonId
    }

    state: rangeType
    states: [
        State { name: "semiAnnual" },
        State { name: "quarterly" }
    ]
    implicitHeight: buttonHeight

    Row {
        id: buttons
        anchors.centerIn: parent
        spacing: 8 * Density.multiplier

        Repeater {
            model: bar.state === "quarterly"
                ? [{ id: "show_8", label: "2Y" }, { id: "show_4", label: "1Y" }]
                : [{ id: "show_24", label: "2Y" }, { id: "show_18", label: "18M" },
                   { id: "show_12", label: "1Y" }, { id: "show_6", label: "6M" }]
            delegate: SmallCapsuleButton {
                required property var modelData
                objectName: modelData.id
                text: modelData.label
                width: bar.buttonWidth
                height: bar.buttonHeight
                checked: bar.selectedButton === modelData.id
                // The toggle itself would flip a selected button off: the bar keeps one on.
                onToggled: checked = Qt.binding(() => bar.selectedButton === modelData.id)
                onClicked: bar.select(modelData.id)
            }
        }
    }
}
