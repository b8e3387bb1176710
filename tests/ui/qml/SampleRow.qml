import QtQuick
import Brevanta

// A dashboard-like row built on the kit, for the screenshot test: icon, title, level,
// change with unit, direction arrow and the "new" strip; look from the style sheet.
BaseRenderer {
    id: row

    readonly property real f: Density.multiplier2
    property int padLeft: 0
    property int padRight: 0
    property int hGap: 0
    property int vGap: 0

    onCreateChildren: {
        padLeft = getStyle("paddingLeft")
        padRight = getStyle("paddingRight")
        hGap = getStyle("horizontalGap")
        vGap = getStyle("verticalGap")
    }
    onSetValues: {
        icon.source = Density.image("indicatorIcon_" + rowData.dbId + ".png")
        title.text = rowData.title
        level.text = rowData.level
        change.text = rowData.change
        unit.text = rowData.unit
        arrow.rotation = rowData.up ? 180 : 0
        strip.visible = rowData.isNew
    }
    onUpdateSkin: currentCSSState = selected ? "selected" : "up"
    onMeasure: measuredHeight = 62 * f
    onUpdateDisplayList: (w, h) => { layoutHeight = 62 * f }

    Rectangle {
        objectName: "background"
        width: row.width
        height: row.height
        color: row.styles.backgroundColor
    }
    Rectangle {
        width: row.width
        height: Math.max(1, f)
        y: row.height - height
        color: row.styles.separatorColor
    }
    Image {
        id: icon
        x: row.padLeft
        anchors.verticalCenter: parent.verticalCenter
        opacity: 0.7
    }
    Column {
        x: icon.x + icon.width + row.hGap
        anchors.verticalCenter: parent.verticalCenter
        SimpleTextField {
            id: title
            objectName: "title"
            textStyle: row.styles.titleStyle
            autoSize: "left"
            wrapMode: Text.WordWrap
            width: change.x - x - icon.width - row.hGap * 2 - row.padLeft
        }
        SimpleTextField { id: level; textStyle: row.styles.dataDetailStyle; autoSize: "left" }
    }
    SimpleTextField {
        id: change
        textStyle: row.styles.percentChangeStyle
        width: 70; height: implicitHeight
        x: unit.x - width
        anchors.verticalCenter: parent.verticalCenter
    }
    SimpleTextField {
        id: unit
        textStyle: row.styles.percentChangeStyle
        width: 34; height: implicitHeight
        x: arrow.x - row.hGap - width
        anchors.verticalCenter: parent.verticalCenter
    }
    Image {
        id: arrow
        source: Density.image("icon_arrowGrayVertical.png")
        x: strip.x - row.padRight - row.vGap - width
        anchors.verticalCenter: parent.verticalCenter
    }
    Image {
        id: strip
        source: Density.image("newIndicator.png")
        x: row.width - 8 * f
        width: 8 * f
        height: row.height - 1
    }
}
