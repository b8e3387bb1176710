#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSharedPointer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

class DeferredTextRead;

// A record that knows which of its fields were assigned since the store last loaded or
// saved it, so a save can leave an unchanged row alone. A field is identified by its
// notify signal (bit = the signal's position among the class's own methods; 63 stands for
// every position from 63 on).
// The store may leave some fields of a loaded record in its row (TableSchema, "deferred"):
// their accessors call loadDeferredFields() first, which reads them at their first use.
class StoredRecord : public QObject
{
public:
    using QObject::QObject;

    // The shared pointer that holds this record, so that what only sees a plain pointer, such
    // as a screen's navigation data, can keep it alive. A type that offers it derives from
    // QEnableSharedFromThis as well; the others give null (its weak pointer would cost every
    // record a load makes).
    virtual QSharedPointer<QObject> sharedRecord() { return {}; }

    quint64 changedFields() const { return m_changed; }
    // Counts every noted change, so a save can tell whether the record moved on since.
    quint32 changeCount() const { return m_changeCount; }
    // The store calls this once the record's row holds every field as the record does.
    void markStored() { m_changed = 0; }
    // Off while the store fills a fresh record from its row (nothing listens to it yet).
    void setTrackingChanges(bool on) { m_tracking = on; }
    bool isTrackingChanges() const { return m_tracking; }

    // How the store reads the fields it left in the row; called once, with tracking off.
    using DeferredLoad = std::function<void(StoredRecord &)>;
    // A read of one of those fields, as a text, that another thread can run (DeferredTextRead);
    // null where the store offers none, or where the stored text is absent or empty.
    using DeferredTextReader = std::function<std::shared_ptr<DeferredTextRead>(QLatin1String field)>;
    void deferFields(DeferredLoad load, DeferredTextReader readElsewhere = nullptr)
    {
        m_deferredLoad = std::move(load);
        m_readElsewhere = std::move(readElsewhere);
    }
    bool hasDeferredFields() const { return bool(m_deferredLoad); }
    // The field stays unread in the record: what the other thread reads is its own copy.
    std::shared_ptr<DeferredTextRead> readDeferredTextElsewhere(QLatin1String field) const
    {
        return m_deferredLoad && m_readElsewhere ? m_readElsewhere(field) : nullptr;
    }
    // Reads the deferred fields now; nothing once they are read. Logically const: the values
    // were the record's all along.
    void loadDeferredFields() const
    {
        if (!m_deferredLoad)
            return;
        auto *self = const_cast<StoredRecord *>(this);
        const DeferredLoad load = std::exchange(self->m_deferredLoad, nullptr);
        self->m_readElsewhere = nullptr;
        const bool tracking = std::exchange(self->m_tracking, false);
        load(*self);
        self->m_tracking = tracking;
    }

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
    DeferredLoad m_deferredLoad;
    DeferredTextReader m_readElsewhere;
};
