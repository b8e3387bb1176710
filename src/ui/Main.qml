import QtQuick
import QtQuick.Window

Window {
    width: 360
    height: 640
    visible: true
    title: "Brevanta"
    color: "#ffffff"
}
