/*
 * Holds at most one bus registration, renewed by rebind() whenever the type or the window changes.
 */
#include "HeaderBarEventListener.h"

#include "events/DisplayBus.h"

#include <QQuickWindow>

HeaderBarEventListener::HeaderBarEventListener(QQuickItem *parent)
    : QQuickItem(parent)
{
}

HeaderBarEventListener::~HeaderBarEventListener()
{
    // The registered callback captures this object, so it must leave the bus before the object
    // goes.
    rebind(nullptr);
}

void HeaderBarEventListener::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    rebind(window());
}

void HeaderBarEventListener::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        rebind(value.window);
}

void HeaderBarEventListener::rebind(QQuickWindow *window)
{
    // Compared at the end, so moving from one bus or type to another raises no boundChanged.
    const bool wasBound = bound();
    if (m_bus)
        m_bus->removeEventListener(m_id);
    m_bus = nullptr;
    if (window && !m_type.isEmpty()) {
        m_bus = DisplayBus::of(window);
        if (m_bus)
            m_id = m_bus->addEventListener(
                m_type, [this](const Event &) { emit triggered(); }, this);
    }
    if (wasBound != bound())
        emit boundChanged();
}
