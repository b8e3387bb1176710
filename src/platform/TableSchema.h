#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <type_traits>

#include "StoredRecord.h"

// A record type as the store needs it: its meta-object and a way to make a blank instance.
struct RecordType
{
    const QMetaObject *meta = nullptr;
    QObject *(*create)() = nullptr;
    // The same, with the object and its shared count in one allocation (loads make many).
    QSharedPointer<QObject> (*createShared)() = nullptr;
    // How to reach its change tracking, when it has one (a StoredRecord).
    StoredRecord *(*tracked)(QObject *) = nullptr;

    template <class T> static RecordType of()
    {
        RecordType type {&T::staticMetaObject, []() -> QObject * { return new T; },
            []() -> QSharedPointer<QObject> { return QSharedPointer<T>::create(); }};
        if constexpr (std::is_base_of_v<StoredRecord, T>)
            type.tracked = [](QObject *record) -> StoredRecord * { return static_cast<T *>(record); };
        return type;
    }
};

// Where a load puts the records it makes, one per row: the caller's own list.
class RecordList
{
public:
    virtual ~RecordList() = default;
    virtual QObject *append() = 0; // a blank record at the end
    virtual void clear() = 0;
    virtual qsizetype size() const = 0;
    virtual QObject *at(qsizetype i) const = 0;
};

// A list of shared records of type T, filled without a copy of the shared pointers.
template <class T> class RecordListOf : public RecordList
{
public:
    explicit RecordListOf(QList<QSharedPointer<T>> &list)
        : m_list(list)
    {
    }
    QObject *append() override { return m_list.emplaceBack(QSharedPointer<T>::create()).get(); }
    void clear() override { m_list.clear(); }
    qsizetype size() const override { return m_list.size(); }
    QObject *at(qsizetype i) const override { return m_list.at(i).get(); }

private:
    QList<QSharedPointer<T>> &m_list;
};

// The same for records of a type known only at run time, held as QObjects.
class UntypedRecordList : public RecordList
{
public:
    UntypedRecordList(const RecordType &type, QList<QSharedPointer<QObject>> &list)
        : m_type(type)
        , m_list(list)
    {
    }
    QObject *append() override
    {
        return m_list
            .emplaceBack(m_type.createShared ? m_type.createShared() : QSharedPointer<QObject>(m_type.create()))
            .get();
    }
    void clear() override { m_list.clear(); }
    qsizetype size() const override { return m_list.size(); }
    QObject *at(qsizetype i) const override { return m_list.at(i).get(); }

private:
    const RecordType &m_type;
    QList<QSharedPointer<QObject>> &m_list;
};

// The table of one record type and the text of every statement on it, derived from the
// record's meta-object: stored fields are its own Q_PROPERTYs in declared order, "id" is the
// key, and three class infos adjust the mapping:
//   "transient"        comma-separated fields that are not stored,
//   "column:<field>"   the column name of a field whose column is named otherwise,
//   "nullColumns"      fields whose column always receives NULL (in-memory only values),
//   "deferred"         fields that loading all rows leaves in the table, to be read from the
//                      row at their first use (large values that most readers never need);
//                      their accessors call StoredRecord::loadDeferredFields().
class TableSchema
{
public:
    enum class SqlType { Integer, Real, Date, Boolean, Text };

    struct Field
    {
        QMetaProperty property;
        QString column; // name in the table
        QString parameter; // named parameter in insert and update, with its ':'
        SqlType type;
        bool alwaysNull;
        bool deferred;
        quint64 changeBit; // its bit among a StoredRecord's changed fields; 0 without a notify signal
    };

    // Kinds of named parameters besides the fields.
    static constexpr QLatin1String CREATED_AT {":createdAt"};
    static constexpr QLatin1String UPDATED_AT {":updatedAt"};
    static constexpr QLatin1String MARKED_FOR_DELETION {":markedForDeletion"};

    explicit TableSchema(const QMetaObject &meta);

    const QMetaObject &meta() const { return *m_meta; }
    const QString &table() const { return m_table; }
    const QList<Field> &fields() const { return m_fields; } // the key excluded
    const QMetaProperty &keyProperty() const { return m_key; }
    const QString &keyParameter() const { return m_keyParameter; } // ":accountVOId"
    const QString &indexName() const { return m_indexName; }
    // The change bits (StoredRecord) of the key and of every field whose column takes its
    // value; a change outside them leaves the row as it is.
    quint64 storedFieldBits() const { return m_storedFieldBits; }
    // A stored field without a notify signal: its changes go unseen, so the record is always written.
    bool hasUntrackedField() const { return m_hasUntrackedField; }

    // The fields an update of `record` writes, as change bits: those it noted as changed since
    // its row last held it, or ALL_FIELDS when it cannot tell (no change tracking, a field
    // without a notify signal, or a key set since then, which names another row).
    static constexpr quint64 ALL_FIELDS = ~quint64(0);
    quint64 fieldsToUpdate(const QObject *record) const;

    QString createSql() const;
    // One "alter table … add …;" per column that `existingColumns` lacks (bookkeeping
    // columns included, the key excluded), all in one text; empty when nothing is missing.
    QString addColumnsSql(const QStringList &existingColumns) const;
    QString indexSql() const;
    bool hasDeferredFields() const { return m_hasDeferredFields; }
    QString selectAllSql() const; // without the deferred columns
    QString selectOneSql() const;
    QString selectDeferredSql() const; // the deferred columns of one row
    // The column of one deferred field of one row; null when `field` names no deferred field.
    QString selectDeferredSql(QLatin1String field) const;
    const Field *deferredField(QLatin1String field) const; // null when it names none
    QString insertSql() const;
    // The update of those fields (ALL_FIELDS: every column, columns that always receive NULL
    // included), with updated_at.
    QString updateSql(quint64 fields = ALL_FIELDS) const;
    QString deleteSql() const;
    QString clearSql() const;

    static QLatin1String sqlTypeName(SqlType type);

private:
    struct Column
    {
        QString name;
        SqlType type;
    };
    QList<Column> allColumns() const; // fields, then the bookkeeping columns
    QString selectList(bool withDeferred) const;
    QString selectDeferredSql(const QStringList &columns) const;

    const QMetaObject *m_meta;
    QString m_table;
    QList<Field> m_fields;
    QMetaProperty m_key;
    QString m_keyParameter;
    QString m_indexName;
    quint64 m_storedFieldBits = 0;
    quint64 m_keyBit = 0;
    bool m_hasUntrackedField = false;
    bool m_hasDeferredFields = false;
};
