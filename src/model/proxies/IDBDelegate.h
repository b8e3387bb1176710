#pragma once

#include "platform/TableSchema.h"

#include <QList>
#include <QSharedPointer>
#include <optional>

// The local store: synchronous operations on the records of the four record types.
// "none" results are a null pointer or an empty optional.
class IDBDelegate
{
public:
    using Records = QList<QSharedPointer<QObject>>;

    virtual ~IDBDelegate() = default;

    // Opens the file of that name in the private storage directory (created when missing).
    virtual void initWithDatabase(const QString &fileName) = 0;
    // The record with that key, or null (also on failure).
    virtual QSharedPointer<QObject> load(int key, const RecordType &type) = 0;
    // One new record per row in key order, appended to `out` (emptied first); an empty list
    // for an empty table; false on failure.
    virtual bool loadAll(const RecordType &type, RecordList &out) = 0;
    // The same as a list of its own; none on failure.
    std::optional<Records> loadAll(const RecordType &type)
    {
        Records records;
        UntypedRecordList list(type, records);
        if (!loadAll(type, list))
            return std::nullopt;
        return records;
    }
    // Inserts (key 0) or updates (key above 0) the record in its own transaction and returns
    // its key; 0 without a record; none when the save failed and was rolled back.
    virtual std::optional<int> createEntity(QObject *record) = 0;
    virtual void deleteEntity(QObject *record) = 0;
    // Deletes every row of the type's table, on a connection of its own.
    virtual void clearTable(const RecordType &type) = 0;
    // Replaces every row of the type's table by the records, inserted in list order, in one
    // transaction: on failure nothing changes in the file and the records keep their keys.
    virtual bool replaceAll(const RecordType &type, const QList<QObject *> &records) = 0;
    // Inserts (key 0) or updates (key above 0) every record, in list order, in one
    // transaction; null entries are skipped, and a list without a record touches nothing.
    // On failure nothing changes in the file and the records keep their keys.
    virtual bool saveAll(const QList<QObject *> &records) = 0;
    // In every save, a record that is already stored (key above 0) and has no stored field
    // changed since it was loaded or saved writes nothing.

    // The writes between beginBatch() and the matching endBatch() (batches nest) reach the
    // file as one transaction, committed at the outermost end; each save inside still
    // succeeds or fails on its own. A batch without a write costs nothing.
    virtual void beginBatch() { }
    virtual void endBatch() { }
    // A batch for one scope.
    class Batch
    {
    public:
        explicit Batch(IDBDelegate &store)
            : m_store(store)
        {
            m_store.beginBatch();
        }
        ~Batch() { m_store.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        IDBDelegate &m_store;
    };

    template <class T> QSharedPointer<T> load(int key) { return qSharedPointerCast<T>(load(key, RecordType::of<T>())); }
    template <class T> std::optional<QList<QSharedPointer<T>>> loadAll()
    {
        QList<QSharedPointer<T>> records;
        RecordListOf<T> list(records);
        if (!loadAll(RecordType::of<T>(), list))
            return std::nullopt;
        return records;
    }
    template <class T> void clearTable() { clearTable(RecordType::of<T>()); }
    template <class T> bool replaceAll(const QList<QSharedPointer<T>> &records)
    {
        QList<QObject *> plain;
        plain.reserve(records.size());
        for (const auto &r : records)
            plain.append(r.get());
        return replaceAll(RecordType::of<T>(), plain);
    }
    template <class T> bool saveAll(const QList<QSharedPointer<T>> &records)
    {
        QList<QObject *> plain;
        plain.reserve(records.size());
        for (const auto &r : records)
            plain.append(r.get());
        return saveAll(plain);
    }
};
