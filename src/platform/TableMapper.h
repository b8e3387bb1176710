#pragma once

#include "TableSchema.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <memory>

struct sqlite3;

// Reads and writes records on one SQLite connection, with the statements of their
// TableSchema. Every value is bound to a named parameter; dates are stored as integer
// milliseconds since the epoch (read back as universal times), flags as 0/1, a NaN number,
// a null text and an invalid date as NULL. Statements are prepared once per type and kept for
// the connection's life.
// Operations return false on an SQL error and leave it in lastError().
class TableMapper
{
public:
    struct Error
    {
        int code = 0;
        QString message;
    };
    using Records = QList<QSharedPointer<QObject>>;

    explicit TableMapper(sqlite3 *connection); // not owned; must outlive the mapper
    ~TableMapper();
    TableMapper(const TableMapper &) = delete;
    TableMapper &operator=(const TableMapper &) = delete;

    const TableSchema &schema(const QMetaObject &meta);

    // First use of a type in this run: create its table, or add the columns it lacks, then
    // its index. Remembered; inside a transaction only once that transaction commits.
    bool ensureTable(const QMetaObject &meta);

    // The records leave their deferred fields unread (TableSchema); selectDeferred reads them.
    bool selectAll(const RecordType &type, RecordList &out);
    bool selectOne(const RecordType &type, int key, QSharedPointer<QObject> &out); // out null when missing
    // Fills the record's deferred fields from the row with that key (found false: no such row).
    bool selectDeferred(QObject *record, int key, bool &found);
    bool exists(const QMetaObject &meta, int key, bool &found); // by the select-one statement
    bool insert(QObject *record); // sets the record's key to the new row's
    // Writes the columns of the fields the record changed since its row last held it (all of
    // them when it cannot tell; TableSchema::fieldsToUpdate).
    bool update(const QObject *record);
    bool remove(const QMetaObject &meta, int key);
    bool clear(const QMetaObject &meta); // the "DELETE FROM" statement, on this connection

    // Transactions nest: inside an open one, begin() sets a savepoint that commit() releases
    // and rollback() undoes alone.
    bool begin();
    bool commit();
    void rollback();
    // True once after a rollback that found the whole transaction gone (SQLite ends it on
    // some errors), so the levels around it were lost as well.
    bool takeLostTransaction();
    bool inTransaction() const { return !m_levels.isEmpty(); }
    bool exec(const QString &sql);

    const Error &lastError() const { return m_error; }

    // The column names of a table of the connection's main database (none when it has no such
    // table); false when its schema does not read (the error is the connection's).
    static bool columnsOf(sqlite3 *db, const QString &table, QStringList &columns);
    static int keyOf(const QObject *record);
    static void setKeyOf(QObject *record, int key);

private:
    struct Statement;
    struct Table;

    Table &table(const QMetaObject &meta);
    bool prepare(Statement &statement, const QString &sql, const TableSchema &schema);
    bool bindKey(Statement &statement, const TableSchema &schema, int key);
    // Runs a statement of one row by key; `fill` (when given) takes the row's columns.
    bool stepByKey(Statement &statement, const QString &sql, const TableSchema &schema, int key, bool &found,
        QObject *fill = nullptr);
    bool write(Statement &statement, const TableSchema &schema, const QObject *record);
    static void readRow(const Statement &statement, QObject *record);
    bool readRows(Statement &statement, const RecordType &type, RecordList &out);
    bool fail();

    sqlite3 *m_db;
    QHash<const QMetaObject *, std::shared_ptr<Table>> m_tables;
    QList<QList<Table *>> m_levels; // per open level, the tables it created or altered
    bool m_lostTransaction = false;
    Error m_error;
};
