#pragma once

#include <QString>

// Base of every event: a type string plus the two flags the bus and views look at.
// Subclasses add their payload and declare their type constants.
class Event
{
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type))
        , m_bubbles(bubbles)
        , m_cancelable(cancelable)
    {
    }
    virtual ~Event() = default;
    Event(const Event &) = default;
    Event &operator=(const Event &) = default;

    const QString &type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // Cancelling only has an effect on cancelable events; the raiser checks it after dispatch.
    void preventDefault() const
    {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    mutable bool m_defaultPrevented = false;
};
