/*
 * Ties a window to the application bus through a hidden child object and finds the bus again by
 * searching the window's children. dispatch() uses that search for each event, so attaching or
 * detaching takes effect at once.
 */
#include "DisplayBus.h"

#include "platform/EventDispatcher.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Lives as a child of the window, so the link needs no global table.
class BusLink : public QObject
{
public:
    BusLink(QQuickWindow *window, EventDispatcher &bus)
        : QObject(window)
        , bus(bus)
    {
    }
    // Held by reference, so the bus must outlive the link.
    EventDispatcher &bus;
};
} // namespace

void DisplayBus::attach(QQuickWindow *window, EventDispatcher &bus)
{
    detach(window);
    new BusLink(window, bus);
}

void DisplayBus::detach(QQuickWindow *window)
{
    for (QObject *child : window->children()) {
        // BusLink has no Q_OBJECT macro, so a dynamic_cast is what tells it from other children.
        if (auto link = dynamic_cast<BusLink *>(child))
            delete link;
    }
}

EventDispatcher *DisplayBus::of(const QQuickWindow *window)
{
    if (!window)
        return nullptr;
    for (QObject *child : window->children()) {
        if (auto link = dynamic_cast<BusLink *>(child))
            return &link->bus;
    }
    return nullptr;
}

bool DisplayBus::dispatch(const QQuickItem *source, const Event &event)
{
    if (!source || !event.bubbles())
        return false;
    EventDispatcher *bus = of(source->window());
    if (!bus)
        return false;
    bus->dispatchEvent(event);
    return true;
}
