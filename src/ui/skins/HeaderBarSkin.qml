import QtQuick
import Brevanta

// Draws the header bar: gradient background, border with its shadow, and the three
// areas. The title area is centred on the whole bar (see HeaderBarSkinLayout).
// Sizes are design units; the bar scales them with `designScale`.
Item {
    id: skin

    // Styles of the bar.
    property real paddingLeft: 0
    property real paddingRight: 0
    property real paddingTop: 0
    property real paddingBottom: 0
    property string titleAlign: "center"
    property color chromeColor: "#1B4F72"
    property real backgroundAlpha: 1
    property color textShadowColor: "#000000"
    property real textShadowAlpha: 0.35
    // The bar's title layout.
    property real titlePaddingLeft: 0
    property real titlePaddingRight: 0
    property font titleFont: Qt.font({ family: "DejaVu Sans", pixelSize: 34, bold: true })
    property color titleColor: "#FFFFFF"

    // What the bar shows.
    property string title: ""
    property bool titleContentShown: false
    property bool navigationShown: false
    property bool actionShown: false
    // The status bar that the background's gradient stretches over (iOS 7 and later).
    property real statusBarPadding: geometry.deviceStatusBarPadding

    readonly property alias navigationGroup: navigationRow
    readonly property alias actionGroup: actionRow
    readonly property alias titleGroup: titleRow
    readonly property alias titleDisplay: titleField
    readonly property alias layout: geometry

    implicitWidth: paddingLeft + (navigationShown ? navigationRow.implicitWidth : 0)
                   + (titleContentShown ? titleRow.implicitWidth + 2 * geometry.titleGroupSidePadding
                                        : titlePaddingLeft + titlePaddingRight + titleField.implicitWidth)
                   + (actionShown ? actionRow.implicitWidth : 0) + paddingRight
    implicitHeight: paddingTop + paddingBottom
                    + Math.max(geometry.contentHeight, navigationShown ? navigationRow.implicitHeight : 0,
                               actionShown ? actionRow.implicitHeight : 0,
                               titleContentShown ? titleRow.implicitHeight : titleField.preferredHeight)

    HeaderBarSkinLayout {
        id: geometry
        width: skin.width
        height: skin.height
        paddingLeft: skin.paddingLeft
        paddingRight: skin.paddingRight
        paddingTop: skin.paddingTop
        paddingBottom: skin.paddingBottom
        titlePaddingLeft: skin.titlePaddingLeft
        titlePaddingRight: skin.titlePaddingRight
        titleContentShown: skin.titleContentShown
        navigationShown: skin.navigationShown
        actionShown: skin.actionShown
        navigationWidth: navigationRow.implicitWidth
        actionWidth: actionRow.implicitWidth
        titleDisplayWidth: titleField.implicitWidth
        titleAlign: skin.titleAlign
        statusBarPadding: skin.statusBarPadding
    }

    Rectangle {
        id: backgroundFill
        objectName: "background"
        x: geometry.background.x
        y: geometry.background.y
        width: geometry.background.width
        height: geometry.background.height
        gradient: Gradient {
            GradientStop {
                position: 0
                color: {
                    const c = geometry.gradientTopColor(skin.chromeColor)
                    return Qt.rgba(c.r, c.g, c.b, skin.backgroundAlpha)
                }
            }
            GradientStop {
                position: geometry.gradientEnd
                color: Qt.rgba(skin.chromeColor.r, skin.chromeColor.g, skin.chromeColor.b, skin.backgroundAlpha)
            }
        }
    }

    // The border artwork: a frame line along the bar's bottom and a shadow hanging below it.
    Item {
        id: borderArt
        objectName: "border"
        x: geometry.border.x
        y: geometry.border.y
        width: geometry.border.width
        height: geometry.border.height
        Rectangle {
            y: skin.height - 1
            width: parent.width
            height: 1
            color: Qt.darker(skin.chromeColor, 1.6)
        }
        Rectangle {
            y: skin.height
            width: parent.width
            height: geometry.shadowHeight
            gradient: Gradient {
                GradientStop { position: 0; color: "#50000000" }
                GradientStop { position: 1; color: "#00000000" }
            }
        }
    }

    Item {
        id: titleBox
        objectName: "titleGroup"
        visible: geometry.titleGroupVisible
        x: geometry.titleGroup.x
        y: geometry.titleGroup.y
        width: geometry.titleGroup.width
        height: geometry.titleGroup.height
        Row {
            id: titleRow
            spacing: 0
            x: geometry.titleGroupSidePadding
               + (parent.width - 2 * geometry.titleGroupSidePadding - width) / 2
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    TitleDisplayComponent {
        id: titleField
        objectName: "titleDisplay"
        visible: geometry.titleDisplayVisible
        x: geometry.titleDisplay.x
        y: geometry.titleDisplay.y
        width: geometry.titleDisplay.width
        height: geometry.titleDisplay.height
        text: skin.title
        textAlign: geometry.displayAlign(skin.titleAlign)
        font: skin.titleFont
        color: skin.titleColor
        textShadowColor: skin.textShadowColor
        textShadowAlpha: skin.textShadowAlpha
    }

    Row {
        id: actionRow
        objectName: "actionGroup"
        visible: skin.actionShown
        spacing: 0
        x: geometry.action.x
        y: geometry.action.y + (geometry.action.height - height) / 2
        height: implicitHeight
    }

    Row {
        id: navigationRow
        objectName: "navigationGroup"
        visible: skin.navigationShown
        spacing: 0
        x: geometry.navigation.x
        y: geometry.navigation.y + (geometry.navigation.height - height) / 2
        height: implicitHeight
    }
}
