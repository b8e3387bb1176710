/*
 * Keeps the handlers in one list per event type, in the order added, and a second table from
 * listener id to type. That table also tells a running dispatch which listeners still exist, so
 * adding and removing must update both.
 */
#include "EventDispatcher.h"

#include "Diagnostics.h"

EventDispatcher::ListenerId EventDispatcher::addEventListener(const QString &type, Handler handler, QObject *owner)
{
    // Ids only count up, so a stale id does not hit a later listener.
    const ListenerId id = m_nextId++;
    m_listeners[type].append(Listener {id, std::move(handler), owner, owner != nullptr});
    m_typeOf.insert(id, type);
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id)
{
    const auto it = m_typeOf.find(id);
    if (it == m_typeOf.end())
        return;
    auto &list = m_listeners[it.value()];
    list.removeIf([id](const Listener &l) { return l.id == id; });
    m_typeOf.erase(it);
}

void EventDispatcher::removeListenersOf(const QObject *owner)
{
    for (auto &list : m_listeners) {
        list.removeIf([this, owner](const Listener &l) {
            // Listeners added without an owner also hold a null pointer; the flag keeps them from
            // matching a null argument.
            if (l.guarded && l.owner == owner) {
                m_typeOf.remove(l.id);
                return true;
            }
            return false;
        });
    }
}

bool EventDispatcher::hasEventListener(const QString &type) const
{
    const auto it = m_listeners.constFind(type);
    // Removing the last listener leaves an empty list behind, so finding the type is not enough.
    return it != m_listeners.cend() && !it->isEmpty();
}

void EventDispatcher::dispatchEvent(const Event &event)
{
    const auto it = m_listeners.constFind(event.type());
    if (it == m_listeners.cend())
        return;
    // A snapshot, so listeners may add or remove listeners (or dispatch again) while it runs.
    const QList<Listener> snapshot = *it;
    for (const Listener &l : snapshot) {
        if (!m_typeOf.contains(l.id))
            continue; // removed by an earlier listener of this dispatch
        // Handlers of destroyed owners are dropped here, at the next dispatch of their type.
        // Removing from the live list is possible because the loop runs over the snapshot.
        if (l.guarded && l.owner.isNull()) {
            removeEventListener(l.id);
            continue;
        }
        l.handler(event);
    }
}

void EventDispatcher::wrongEventClass(const Event &e)
{
    diag(QStringLiteral("EventDispatcher: event \"%1\" is not of the class its handler takes").arg(e.type()));
}
