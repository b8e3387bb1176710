import QtQuick
import Brevanta

// The settings screen: the e-mail alerts row with its count, the two order rows with the
// check mark on the order in force, the Twitter log-out button and the app's version.
// Built anew for every visit, so its counts and marks follow the stored records.
SimpleView {
    id: view
    objectName: "settingsView"

    property SettingsPresentationModel model: null
    readonly property real multiplier: Density.multiplier
    readonly property bool customOrder: model && model.accountModel && model.accountModel.account
                                        ? model.accountModel.account.customOrderIndicators : false
    // The Twitter button's look while the finger is down on it.
    property bool twitterPressed: false

    function cleanUp() {
        if (model)
            model.tearDown()
    }

    Rectangle {
        anchors.fill: parent
        color: "#F4F6F8"
    }

    component SectionHeader: Item {
        property alias text: label.text
        width: group.width
        height: 44 * view.multiplier
        SimpleLabel {
            id: label
            x: 16 * view.multiplier
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6 * view.multiplier
            textStyle: "settingsSectionHeader"
        }
    }

    component Instructions: Item {
        property alias text: label.text
        width: group.width
        height: label.implicitHeight + 10 * view.multiplier
        SimpleLabel {
            id: label
            x: 16 * view.multiplier
            width: parent.width - 32 * view.multiplier
            wrapMode: Text.WordWrap
            textStyle: "settingsInstructions"
        }
    }

    // One tap target: a tap anywhere on it reports the row with its id.
    component SettingsRow: Item {
        id: settingsRow
        property alias text: title.text
        property alias detail: detail.text
        property bool checked: false
        property bool hasArrow: false
        signal tapped(string elementId)
        width: group.width
        height: 64 * view.multiplier

        Rectangle {
            anchors.fill: parent
            color: tap.pressed ? "#EAF2F9" : "#FFFFFF"
        }
        SimpleLabel {
            id: title
            x: 16 * view.multiplier
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "settingsRowTitle"
        }
        Image {
            id: arrow
            objectName: settingsRow.objectName + "Arrow"
            visible: settingsRow.hasArrow
            source: Density.image("icon_detailArrow.png")
            anchors.right: parent.right
            anchors.rightMargin: 16 * view.multiplier
            anchors.verticalCenter: parent.verticalCenter
        }
        SimpleLabel {
            id: detail
            objectName: settingsRow.objectName + "Count"
            anchors.right: arrow.visible ? arrow.left : parent.right
            anchors.rightMargin: 12 * view.multiplier
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "settingsCount"
        }
        Image {
            objectName: settingsRow.objectName + "CheckMark"
            visible: settingsRow.checked
            source: Density.image("icon_checkMark.png")
            anchors.right: arrow.visible ? arrow.left : parent.right
            anchors.rightMargin: 12 * view.multiplier
            anchors.verticalCenter: parent.verticalCenter
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(1, 1 * view.multiplier)
            color: "#D9DDE1"
        }
        TapHandler {
            id: tap
            onTapped: settingsRow.tapped(settingsRow.objectName)
        }
    }

    Flickable {
        id: content
        objectName: "content"
        anchors.fill: parent
        contentWidth: width
        contentHeight: group.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: group
            width: content.width
            bottomPadding: 24 * view.multiplier

            SectionHeader {
                objectName: "notificationsHeader"
                text: "Notifications"
            }
            Instructions {
                objectName: "notificationInstructions"
                text: "Choose the indicators whose new releases you would like to hear about."
            }
            SettingsRow {
                objectName: "emailType"
                text: "Email Alerts"
                detail: view.model ? view.model.emailCount : ""
                hasArrow: true
                onTapped: id => { if (view.model) view.model.onNotificationTypeClick(id) }
            }

            SectionHeader {
                objectName: "orderHeader"
                text: "Order"
            }
            Instructions {
                objectName: "orderInstructions"
                text: "Choose the order of the indicators on the dashboard."
            }
            SettingsRow {
                objectName: "orderByRelease"
                text: "By Release Date"
                checked: !view.customOrder
                onTapped: { if (view.model) view.model.onOrderByDateClick() }
            }
            SettingsRow {
                objectName: "orderByCustom"
                text: "Custom Order"
                checked: view.customOrder
                hasArrow: true
                onTapped: { if (view.model) view.model.onCustomOrderClick() }
            }

            SectionHeader {
                objectName: "socialMediaHeader"
                text: "Social Media"
            }
            Instructions {
                objectName: "socialMediaInstructions"
                text: "Sign out of the Twitter account used for sharing."
            }
            Item {
                width: group.width
                height: 72 * view.multiplier
                Rectangle {
                    id: socialMediaTwitterLogout
                    objectName: "socialMediaTwitterLogout"
                    anchors.centerIn: parent
                    width: parent.width - 32 * view.multiplier
                    height: 48 * view.multiplier
                    radius: 6 * view.multiplier
                    border.color: "#C6C7C7"
                    border.width: Math.max(1, 1 * view.multiplier)
                    color: "transparent"

                    Rectangle {
                        id: socialMediaTwitterLogoutBgColor
                        objectName: "socialMediaTwitterLogoutBgColor"
                        anchors.fill: parent
                        anchors.margins: parent.border.width
                        radius: parent.radius
                        color: view.twitterPressed ? "#0273BB" : "#F4F4F4"
                    }
                    SimpleLabel {
                        id: socialMediaTwitterLogoutLabel
                        objectName: "socialMediaTwitterLogoutLabel"
                        anchors.centerIn: parent
                        text: "Log out of Twitter"
                        textStyle: view.twitterPressed ? "helveticaNeueBold15px colorWhite"
                                                       : "helveticaNeueBold15px colorMediumGray"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onPressed: view.twitterPressed = true
                        onReleased: view.twitterPressed = false
                        onExited: view.twitterPressed = false
                        onCanceled: view.twitterPressed = false
                        onClicked: { if (view.model) view.model.onTwitterLogoutClick() }
                    }
                }
            }

            Item {
                id: appVersionHeader
                objectName: "appVersionHeader"
                width: group.width
                height: 56 * view.multiplier
                SimpleLabel {
                    objectName: "appVersionLabel"
                    anchors.centerIn: parent
                    textStyle: "settingsInstructions"
                    text: view.model ? view.model.version : ""
                }
            }
        }
    }
}
