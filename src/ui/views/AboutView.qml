import QtQuick
import Brevanta

// What the app is, and an invitation to send feedback by mail. Done in the header goes back.
SimpleView {
    id: view

    // Read once, when the screen is made.
    readonly property real multiplier: Density.multiplier

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    HeaderBarEventListener {
        type: "doneClick"
        onTriggered: view.navigate("navigateBack")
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
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: group
            width: scroller.width
            padding: 16 * view.multiplier
            spacing: 0

            Text {
                id: aboutText
                objectName: "aboutText"
                width: group.width - group.leftPadding - group.rightPadding
                wrapMode: Text.Wrap
                textFormat: Text.RichText
                color: "#1F2A36"
                linkColor: "#0274BD"
                font.family: "DejaVu Sans"
                font.pixelSize: 14 * view.multiplier
                text: "<h3>About Brevanta</h3>"
                      + "<p>Brevanta keeps you up to date on the economic indicators that statistics "
                      + "agencies publish: each one's latest level, its change and its direction, the "
                      + "highlights of every release, and a history chart over the ranges you choose.</p>"
                      + "<p>The release calendar shows when each indicator comes out next. Order the "
                      + "dashboard the way you like it, and choose the indicators you want to be alerted "
                      + "about.</p>"
                      + "<p>The figures come straight from the publishing agencies and are stored on your "
                      + "device, so the app shows them without a network. Tap the refresh icon on the "
                      + "dashboard to download the latest releases at any time.</p>"
                      + "<p>We would like to hear from you. " + AboutFeedback.mailToText + "</p>"
                onLinkActivated: link => AboutFeedback.openLink(link)
            }
        }
    }
}
