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
    // Design units to pixels: the screen's density class against the design density of 320 dpi.
    property real designScale: Density.scale
    // The bar's own declaration and the title's text style in the style sheet.
    readonly property var barStyle: StyleManager.declarationObject("HeaderBar").styles
    readonly property var titleStyle: StyleManager.declarationObject(".headerBarTitle").styles

    function iconSource(name) {
        return presenter.iconSource(name + ".png")
    }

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
        titleContentShown: presenter.titleElement !== ""
        navigationShown: presenter.navigationElement !== ""
        actionShown: presenter.actionElement !== ""
        paddingLeft: bar.barStyle.paddingLeft ?? 0
        paddingRight: bar.barStyle.paddingRight ?? 0
        paddingTop: bar.barStyle.paddingTop ?? 0
        paddingBottom: bar.barStyle.paddingBottom ?? 0
        titleAlign: bar.barStyle.titleAlign ?? "left"
        chromeColor: bar.barStyle.chromeColor ?? "#1B4F72"
        backgroundAlpha: bar.barStyle.backgroundAlpha ?? 1
        textShadowColor: bar.barStyle.textShadowColor ?? "#000000"
        textShadowAlpha: bar.barStyle.textShadowAlpha ?? 0.5
        titleFont: titleLabel.font
        titleColor: titleLabel.color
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
        objectName: "headerTitleLabel"
        parent: presenter.titleElement === "titleLabel" ? skin.titleGroup : parking
        text: presenter.titleText
        textFormat: Text.PlainText // an indicator's title comes from the feed
        color: bar.titleStyle.color ?? "#FFFFFF"
        font.family: bar.titleStyle.fontFamily ?? "DejaVu Sans"
        font.pixelSize: bar.titleStyle.fontSize ?? 34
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
