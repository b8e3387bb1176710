import QtQuick
import Brevanta

// The bar at the top of the window. HeaderBarPresenter decides the title and the
// buttons for the current view name; this file places its elements into the skin's
// areas and forwards taps.
Item {
    id: bar

    property alias currentViewName: presenter.currentViewName
    readonly property alias presenter: presenter
    readonly property alias skin: skin
    // Design units to pixels (the window's density against the design density of 320 dpi).
    property real designScale: 1
    property real statusBarPadding: 0
    // Picks an icon's bitmap for the screen's density; empty while the assets are not there.
    property var iconSource: function(name) { return "" }

    enabled: presenter.enabled
    implicitHeight: skin.implicitHeight * designScale
    implicitWidth: skin.implicitWidth * designScale

    HeaderBarPresenter {
        id: presenter
    }

    HeaderBarSkin {
        id: skin
        width: bar.width / bar.designScale
        height: bar.height / bar.designScale
        transform: Scale { xScale: bar.designScale; yScale: bar.designScale }
        statusBarPadding: bar.statusBarPadding
        titleContentShown: presenter.titleElement !== ""
        navigationShown: presenter.navigationElement !== ""
        actionShown: presenter.actionElement !== ""
    }

    // Parks the elements that stand in no area.
    Item {
        id: parking
        visible: false
    }

    function areaOf(element) {
        if (presenter.navigationElement === element)
            return skin.navigationGroup
        if (presenter.actionElement === element)
            return skin.actionGroup
        return parking
    }

    HeaderBarLogo {
        id: headerLogo
        objectName: "headerLogo"
        parent: presenter.titleElement === "headerLogo" ? skin.titleGroup : parking
    }
    Text {
        id: titleLabel
        objectName: "titleLabel"
        parent: presenter.titleElement === "titleLabel" ? skin.titleGroup : parking
        text: presenter.titleText
        // Style "headerBarTitle".
        color: "#FFFFFF"
        font.family: "DejaVu Sans"
        font.pixelSize: 34
        font.bold: true
    }

    HeaderBarButton {
        objectName: "cancelButton"
        parent: bar.areaOf(objectName)
        label: "Cancel"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarButton {
        objectName: "optionsButton"
        parent: bar.areaOf(objectName)
        label: "Options"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarButton {
        objectName: "editButton"
        parent: bar.areaOf(objectName)
        label: "Edit"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarButton {
        objectName: "doneButton"
        parent: bar.areaOf(objectName)
        label: "Done"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarButton {
        objectName: "saveButton"
        parent: bar.areaOf(objectName)
        label: "Save"
        enabled: presenter.saveEnabled
        onClicked: presenter.tap(objectName)
    }
    HeaderBarButton {
        objectName: "backButtoniOS"
        parent: bar.areaOf(objectName)
        z: 100
        visible: !presenter.android
        label: "Back"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarImageButton {
        objectName: "backButton"
        parent: bar.areaOf(objectName)
        z: 100
        visible: presenter.android
        source: bar.iconSource("icon_backArrow")
        fallbackGlyph: "\u2190"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarImageButton {
        objectName: "infoIcon"
        parent: bar.areaOf(objectName)
        source: bar.iconSource("icon_info")
        fallbackGlyph: "i"
        onClicked: presenter.tap(objectName)
    }
    HeaderBarImageButton {
        objectName: "refreshIcon"
        parent: bar.areaOf(objectName)
        source: bar.iconSource("icon_refresh")
        fallbackGlyph: "\u21BB"
        onClicked: presenter.tap(objectName)
    }
}
