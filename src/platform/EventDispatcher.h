#pragma once

#include "Event.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <type_traits>

// Synchronous event dispatcher: dispatchEvent returns after every listener of the
// type has run, listeners run in the order they were added, and a dispatch from
// inside a listener completes before that listener goes on. Not a QObject, so a
// model can be a QObject (or a list model) and its own dispatcher at once.
class EventDispatcher
{
public:
    using Handler = std::function<void(const Event &)>;
    using ListenerId = quint64;

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher &) = delete;
    EventDispatcher &operator=(const EventDispatcher &) = delete;

    // `owner`, when given, guards the call: once it is destroyed the handler is skipped and dropped.
    ListenerId addEventListener(const QString &type, Handler handler, QObject *owner = nullptr);
    void removeEventListener(ListenerId id);
    // Removes every listener added with this owner.
    void removeListenersOf(const QObject *owner);
    bool hasEventListener(const QString &type) const;

    virtual void dispatchEvent(const Event &event);

    // Typed binding: bus.on<StartUpEvent>(StartUpEvent::LOAD_CONFIG, this, &X::loadData).
    // The method takes the event (as its class) or nothing.
    template <class E, class Obj> ListenerId on(const QString &type, Obj *obj, void (Obj::*method)(const E &))
    {
        return addEventListener(
            type,
            [obj, method](const Event &e) {
                if (auto typed = dynamic_cast<const E *>(&e))
                    (obj->*method)(*typed);
                else
                    wrongEventClass(e);
            },
            ownerOf(obj));
    }
    template <class Obj> ListenerId on(const QString &type, Obj *obj, void (Obj::*method)())
    {
        return addEventListener(
            type, [obj, method](const Event &) { (obj->*method)(); }, ownerOf(obj));
    }

private:
    struct Listener
    {
        ListenerId id;
        Handler handler;
        QPointer<QObject> owner;
        bool guarded;
    };

    template <class Obj> static QObject *ownerOf(Obj *obj)
    {
        if constexpr (std::is_base_of_v<QObject, Obj>)
            return obj;
        else
            return nullptr;
    }
    static void wrongEventClass(const Event &e);

    QHash<QString, QList<Listener>> m_listeners;
    QHash<ListenerId, QString> m_typeOf;
    ListenerId m_nextId = 1;
};
