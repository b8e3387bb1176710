#pragma once

class Event;
class EventDispatcher;
class QQuickItem;
class QQuickWindow;

// Events dispatched on a display object reach the application bus only when they bubble and
// the object is in a window that the application attached its bus to.
class DisplayBus
{
public:
    // The window keeps the link; it ends with the window or with detach().
    static void attach(QQuickWindow *window, EventDispatcher &bus);
    static void detach(QQuickWindow *window);
    static EventDispatcher *of(const QQuickWindow *window);

    // Returns whether the event reached the bus.
    static bool dispatch(const QQuickItem *source, const Event &event);
};
