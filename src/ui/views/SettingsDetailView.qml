import QtQuick
import Brevanta

// The notification settings screen in one of its three states: the e-mail address or the
// phone number (none for push alerts), and the list of indicators to choose. The header's
// Save sends the choice; Cancel goes back without saving.
SimpleView {
    id: view
    objectName: "settingsDetailView"

    property SettingsDetailPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    // Whether the list takes input and Save is enabled (the Save check).
    property bool listEnabled: false
    readonly property alias emailInput: emailField.input
    readonly property alias phoneInput: phoneField.input
    readonly property alias settingsList: settingsList

    state: "emailType"
    states: [
        State { name: "emailType"; extend: "emailSMS" },
        State { name: "smsType"; extend: "emailSMS" },
        State { name: "pushType" },
        // The group of the two states with an input.
        State { name: "emailSMS" }
    ]

    function cleanUp() {
        if (model)
            model.tearDown()
    }

    function checkEmailEnabled() {
        if (model)
            listEnabled = model.checkEmailEnabled(emailField.text)
    }

    // The model takes the state the view manager set before the screen was placed.
    onModelChanged: {
        if (!model)
            return
        model.currentState = state
        emailField.text = model.storedEmail
        phoneField.text = model.storedPhone
    }
    onStateChanged: { if (model) model.currentState = state }

    onCreationComplete: {
        if (!model)
            return
        model.loadSettings()
        checkEmailEnabled()
    }

    // The soft keyboard closing keeps the focus where it is; it captures the input all the same.
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() {
            if (Qt.inputMethod.visible || !view.model)
                return
            if (view.emailInput.activeFocus)
                view.model.onInputFocusOut(view.emailInput.objectName, view.emailInput.text)
            else if (view.phoneInput.activeFocus)
                view.model.onInputFocusOut(view.phoneInput.objectName, view.phoneInput.text)
        }
    }

    HeaderBarEventListener {
        type: "saveClick"
        onTriggered: { if (view.model) view.model.saveAndGoBack(emailField.text) }
    }
    HeaderBarEventListener {
        type: "setSelectedList"
        onTriggered: { if (view.model) view.model.showSelectedList() }
    }

    Rectangle {
        anchors.fill: parent
        color: "#F4F6F8"
    }

    component InputField: Rectangle {
        id: field
        property alias text: input.text
        property alias input: input
        property alias placeholder: placeholder.text
        // The input's own name, which the model tells the two inputs apart by.
        property string inputName
        width: parent.width - 32 * view.multiplier
        x: 16 * view.multiplier
        height: 48 * view.multiplier
        radius: 4 * view.multiplier
        color: "#FFFFFF"
        border.color: input.activeFocus ? "#0274BD" : "#C6C7C7"
        border.width: Math.max(1, 1 * view.multiplier)

        TextInput {
            id: input
            objectName: field.inputName
            anchors.fill: parent
            anchors.leftMargin: 10 * view.multiplier
            anchors.rightMargin: 10 * view.multiplier
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font.family: "DejaVu Sans"
            font.pixelSize: 16 * view.multiplier
            color: "#1F2A36"
            // Enter only drops the focus; it does not save.
            Keys.onReturnPressed: input.focus = false
            Keys.onEnterPressed: input.focus = false
            onActiveFocusChanged: {
                if (!activeFocus && view.model)
                    view.model.onInputFocusOut(objectName, text)
            }
        }
        Text {
            id: placeholder
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: input.text === "" && !input.activeFocus
            color: "#A0A7AE"
            font: input.font
        }
        TapHandler {
            onTapped: input.forceActiveFocus()
        }
    }

    Column {
        id: top
        width: parent.width
        topPadding: 12 * view.multiplier
        spacing: 8 * view.multiplier

        SimpleLabel {
            objectName: "captionLabel"
            x: 16 * view.multiplier
            width: parent.width - 32 * view.multiplier
            wrapMode: Text.WordWrap
            textStyle: "settingsSectionHeader"
            text: view.state === "smsType" ? "Phone Number:"
                : view.state === "pushType" ? "Indicators to receive Push Notifications:" : "Email Address:"
        }
        InputField {
            id: emailField
            objectName: "emailInputField"
            inputName: "emailInput"
            visible: view.state === "emailType"
            placeholder: "name@example.com"
            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            input.onTextChanged: view.checkEmailEnabled()
        }
        InputField {
            id: phoneField
            objectName: "phoneInputField"
            inputName: "phoneInput"
            visible: view.state === "smsType"
            placeholder: "Mobile number"
            input.inputMethodHints: Qt.ImhDialableCharactersOnly
        }
        SimpleLabel {
            objectName: "inputNote"
            visible: view.state !== "pushType"
            x: 16 * view.multiplier
            width: parent.width - 32 * view.multiplier
            wrapMode: Text.WordWrap
            textStyle: "settingsInstructions"
            text: view.state === "smsType" ? "Text messages go to this number when an indicator is released."
                                           : "Alerts go to this address when an indicator is released."
        }
        SimpleLabel {
            objectName: "listInstructions"
            x: 16 * view.multiplier
            width: parent.width - 32 * view.multiplier
            wrapMode: Text.WordWrap
            textStyle: "settingsInstructions"
            text: "Tap the indicators you would like to be alerted about."
        }
    }

    ListView {
        id: settingsList
        objectName: "settingsList"
        anchors.top: top.bottom
        anchors.topMargin: 8 * view.multiplier
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        enabled: view.listEnabled
        opacity: view.listEnabled ? 1 : 0.5
        model: view.model ? view.model.indicatorSettings : null

        delegate: SettingsListItemCheckboxRenderer {
            required property IndicatorSettingsVO settings
            required selected
            required property int index
            width: ListView.view.width
            rowData: settings
            onTapped: {
                if (!view.model)
                    return
                view.model.indicatorSettings.toggleSelected(index)
                view.model.onIndicatorSelected()
            }
        }
    }
}
