import QtQuick
import QtQuick.Templates as T

// A scroll bar that shows nothing: the scroller without scroll bars. Put it on a list
// while a row is dragged and put the earlier one back afterwards:
//   ListView { ScrollBar.vertical: dragging ? noBars : bars }
// (Qt Quick has no focus-highlight capture of a scroller, so there is nothing to fill
// with black while one runs.)
T.ScrollBar {
    policy: T.ScrollBar.AlwaysOff
    visible: false
    interactive: false
    contentItem: null
    background: null
}
