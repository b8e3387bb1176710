#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSharedPointer>
#include <algorithm>

// A record that knows which of its fields were assigned since the store last loaded or
// saved it, so a save can leave an unchanged row alone. A field is identified by its
// notify signal (bit = the signal's position among the class's own methods; 63 stands for
// every position from 63 on).
// A record made by QSharedPointer can be held again from a plain pointer (sharedFromThis), so
// that what only sees the pointer, such as a screen's navigation data, can keep it alive.
class StoredRecord : public QObject, public QEnableSharedFromThis<StoredRecord>
{
public:
    using QObject::QObject;

    quint64 changedFields() const { return m_changed; }
    // Counts every noted change, so a save can tell whether the record moved on since.
    quint32 changeCount() const { return m_changeCount; }
    // The store calls this once the record's row holds every field as the record does.
    void markStored() { m_changed = 0; }
    // Off while the store fills a fresh record from its row (nothing listens to it yet).
    void setTrackingChanges(bool on) { m_tracking = on; }
    bool isTrackingChanges() const { return m_tracking; }

    static int fieldBit(int signalIndexInClass) { return std::clamp(signalIndexInClass, 0, 63); }

    template <class Obj> void noteChange(void (Obj::*signal)())
    {
        const int index = QMetaMethod::fromSignal(signal).methodIndex() - Obj::staticMetaObject.methodOffset();
        m_changed |= quint64(1) << fieldBit(index);
        ++m_changeCount;
    }

private:
    quint64 m_changed = 0;
    quint32 m_changeCount = 0;
    bool m_tracking = true;
};
