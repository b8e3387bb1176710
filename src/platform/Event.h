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

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
};
