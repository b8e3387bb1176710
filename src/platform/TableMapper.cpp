#include "TableMapper.h"

#include "Clock.h"
#include "StoredRecord.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace {

// What a statement's parameter or result column stands for, besides a field index (>= 0).
enum Slot : int { KeySlot = -1, CreatedAtSlot = -2, UpdatedAtSlot = -3, MarkedSlot = -4, IgnoredSlot = -5 };

// Resets a statement when the operation leaves, so no lock outlives it.
struct ResetGuard
{
    sqlite3_stmt *stmt;
    ~ResetGuard()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A result column and the property it fills, resolved once per statement.
struct Column
{
    int slot = IgnoredSlot; // the field's index, or KeySlot
    TableSchema::SqlType type = TableSchema::SqlType::Integer;
    bool plainText = false; // a QString property, written as it is read
    QMetaProperty property;
    // The meta-call of the class that declares the property, reached without the virtual
    // qt_metacall chain (a load fills thousands of fields).
    QMetaObject::Data::StaticMetacallFunction writeCall = nullptr;
    int relativeIndex = -1;
};

// Writes a value of the property's exact type straight through the meta-call, without a QVariant.
template <class T> void writeExact(QObject *record, const Column &column, T value)
{
    int status = -1;
    int flags = 0;
    void *argv[] = {&value, nullptr, &status, &flags};
    if (column.writeCall)
        column.writeCall(record, QMetaObject::WriteProperty, column.relativeIndex, argv);
    else
        QMetaObject::metacall(record, QMetaObject::WriteProperty, column.property.propertyIndex(), argv);
}

} // namespace

struct TableMapper::Statement
{
    sqlite3_stmt *stmt = nullptr;
    QList<int> parameters; // per parameter, from 1
    QList<Column> columns; // per result column, from 0

    ~Statement() { sqlite3_finalize(stmt); }
};

struct TableMapper::Table
{
    explicit Table(const QMetaObject &meta)
        : schema(meta)
    {
    }
    TableSchema schema;
    bool ensured = false;
    Statement selectAll, selectOne, selectDeferred, insert, remove;
    QHash<quint64, std::shared_ptr<Statement>> updates; // by the fields they write
};

TableMapper::TableMapper(sqlite3 *connection)
    : m_db(connection)
{
}

TableMapper::~TableMapper() = default;

TableMapper::Table &TableMapper::table(const QMetaObject &meta)
{
    auto it = m_tables.find(&meta);
    if (it == m_tables.end())
        it = m_tables.insert(&meta, std::make_shared<Table>(meta));
    return *it.value();
}

const TableSchema &TableMapper::schema(const QMetaObject &meta)
{
    return table(meta).schema;
}

bool TableMapper::fail()
{
    m_error = {sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))};
    return false;
}

bool TableMapper::exec(const QString &sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    return true;
}

bool TableMapper::begin()
{
    // Inside an open transaction a savepoint, so this level can be undone on its own.
    const bool outer = sqlite3_get_autocommit(m_db);
    if (outer)
        m_levels.clear();
    if (!exec(outer ? QStringLiteral("begin") : QStringLiteral("savepoint s%1").arg(m_levels.size())))
        return false;
    m_levels.emplaceBack();
    return true;
}

bool TableMapper::commit()
{
    if (m_levels.size() <= 1) {
        if (!exec(QStringLiteral("commit")))
            return false;
        m_levels.clear();
        return true;
    }
    if (!exec(QStringLiteral("release s%1").arg(m_levels.size() - 1)))
        return false;
    const QList<Table *> level = m_levels.takeLast();
    m_levels.last().append(level); // undone with the level around it
    return true;
}

void TableMapper::rollback()
{
    const Error kept = m_error; // the error that caused the rollback is the one to report
    if (!sqlite3_get_autocommit(m_db)) {
        if (m_levels.size() <= 1) {
            exec(QStringLiteral("rollback"));
        } else {
            const QString name = QStringLiteral("s%1").arg(m_levels.size() - 1);
            exec(QStringLiteral("rollback to ") + name);
            exec(QStringLiteral("release ") + name);
        }
    }
    m_error = kept;
    // A table created or altered inside what was undone is gone again. When SQLite itself
    // ended the whole transaction (a full disk, an I/O error), every level went with it.
    const bool whole = sqlite3_get_autocommit(m_db);
    while (!m_levels.isEmpty()) {
        for (Table *t : m_levels.takeLast())
            t->ensured = false;
        if (!whole)
            break;
    }
    if (whole)
        m_lostTransaction = true;
}

bool TableMapper::takeLostTransaction()
{
    return std::exchange(m_lostTransaction, false);
}

bool TableMapper::columnsOf(sqlite3 *db, const QString &table, QStringList &columns)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, "select name from pragma_table_info(?1,'main')", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, sqlite3_finalize);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(raw, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0))));
    return rc == SQLITE_DONE;
}

bool TableMapper::ensureTable(const QMetaObject &meta)
{
    Table &t = table(meta);
    if (t.ensured)
        return true;

    QStringList columns;
    if (!columnsOf(m_db, t.schema.table(), columns))
        return fail();

    if (columns.isEmpty()) {
        if (!exec(t.schema.createSql()))
            return false;
    } else {
        columns.removeIf([](const QString &c) { return c.compare(u"id", Qt::CaseInsensitive) == 0; });
        const QString alter = t.schema.addColumnsSql(columns);
        if (!alter.isEmpty() && !exec(alter))
            return false;
    }
    if (!exec(t.schema.indexSql()))
        return false;

    t.ensured = true;
    if (!sqlite3_get_autocommit(m_db) && !m_levels.isEmpty())
        m_levels.last().append(&t);
    return true;
}

bool TableMapper::prepare(Statement &statement, const QString &sql, const TableSchema &schema)
{
    if (statement.stmt)
        return true;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(
            m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement.stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement.stmt);
        statement.stmt = nullptr;
        return fail();
    }

    // Resolve parameters and result columns by name once. A result column is named as the
    // stored schema spells it, which may differ in case from the field's column.
    const auto fieldNamed = [&schema](const QString &name, bool byParameter) {
        const auto &fields = schema.fields();
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (byParameter ? fields[i].parameter == name : fields[i].column.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return int(IgnoredSlot);
    };
    const int parameters = sqlite3_bind_parameter_count(statement.stmt);
    for (int p = 1; p <= parameters; ++p) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(statement.stmt, p));
        int slot;
        if (name == schema.keyParameter())
            slot = KeySlot;
        else if (name == TableSchema::CREATED_AT)
            slot = CreatedAtSlot;
        else if (name == TableSchema::UPDATED_AT)
            slot = UpdatedAtSlot;
        else if (name == TableSchema::MARKED_FOR_DELETION)
            slot = MarkedSlot;
        else
            slot = fieldNamed(name, true);
        statement.parameters.append(slot);
    }
    const int columns = sqlite3_column_count(statement.stmt);
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement.stmt, c));
        Column column;
        column.slot = name.compare(u"id", Qt::CaseInsensitive) == 0 ? int(KeySlot) : fieldNamed(name, false);
        if (column.slot == KeySlot) {
            column.property = schema.keyProperty();
        } else if (column.slot >= 0 && !schema.fields()[column.slot].alwaysNull) {
            const TableSchema::Field &f = schema.fields()[column.slot];
            column.type = f.type;
            column.property = f.property;
            column.plainText = f.property.metaType() == QMetaType::fromType<QString>();
        } else {
            column.slot = IgnoredSlot;
        }
        if (column.property.isValid()) {
            column.writeCall = column.property.enclosingMetaObject()->d.static_metacall;
            column.relativeIndex = column.property.relativePropertyIndex();
        }
        statement.columns.append(column);
    }
    return true;
}

// Binds every parameter of an insert, update or delete from the record and runs it.
bool TableMapper::write(Statement &statement, const TableSchema &schema, const QObject *record)
{
    sqlite3_stmt *stmt = statement.stmt;
    ResetGuard guard {stmt};
    QVarLengthArray<QByteArray, 48> texts; // UTF-8 kept alive until the step
    const qint64 now = Clock::currentMSecsSinceEpoch();
    for (qsizetype i = 0; i < statement.parameters.size(); ++i) {
        const int p = int(i) + 1;
        const int slot = statement.parameters[i];
        int rc = SQLITE_OK;
        switch (slot) {
        case KeySlot:
            rc = sqlite3_bind_int(stmt, p, schema.keyProperty().read(record).toInt());
            break;
        case CreatedAtSlot:
        case UpdatedAtSlot:
            rc = sqlite3_bind_int64(stmt, p, now);
            break;
        case MarkedSlot:
            rc = sqlite3_bind_int(stmt, p, 0);
            break;
        case IgnoredSlot:
            rc = sqlite3_bind_null(stmt, p);
            break;
        default: {
            const TableSchema::Field &f = schema.fields()[slot];
            if (f.alwaysNull) {
                rc = sqlite3_bind_null(stmt, p);
                break;
            }
            const QVariant v = f.property.read(record);
            switch (f.type) {
            case TableSchema::SqlType::Integer:
                rc = sqlite3_bind_int(stmt, p, v.toInt());
                break;
            case TableSchema::SqlType::Real: {
                const double d = v.toDouble();
                rc = std::isnan(d) ? sqlite3_bind_null(stmt, p) : sqlite3_bind_double(stmt, p, d);
                break;
            }
            case TableSchema::SqlType::Date: {
                const QDateTime dt = v.toDateTime();
                rc = dt.isValid() ? sqlite3_bind_int64(stmt, p, dt.toMSecsSinceEpoch()) : sqlite3_bind_null(stmt, p);
                break;
            }
            case TableSchema::SqlType::Boolean:
                rc = sqlite3_bind_int(stmt, p, v.toBool() ? 1 : 0);
                break;
            case TableSchema::SqlType::Text: {
                const QString s = v.toString();
                if (s.isNull()) {
                    rc = sqlite3_bind_null(stmt, p);
                } else {
                    texts.append(s.toUtf8());
                    rc = sqlite3_bind_text(stmt, p, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
                }
                break;
            }
            }
        }
        }
        if (rc != SQLITE_OK)
            return fail();
    }
    if (sqlite3_step(stmt) != SQLITE_DONE)
        return fail();
    return true;
}

// Fills the record from the statement's current row: every column the statement selects.
void TableMapper::readRow(const Statement &statement, QObject *record)
{
    sqlite3_stmt *stmt = statement.stmt;
    for (qsizetype c = 0; c < statement.columns.size(); ++c) {
        const Column &column = statement.columns[c];
        const int col = int(c);
        if (column.slot == IgnoredSlot)
            continue;
        // NULL reads as 0 and false, so only dates and texts look at the type; those are read
        // through the column's value, which checks the statement once instead of per call (the
        // values serve this connection's one thread).
        switch (column.type) {
        case TableSchema::SqlType::Integer:
            writeExact(record, column, sqlite3_column_int(stmt, col));
            break;
        case TableSchema::SqlType::Real:
            writeExact(record, column, sqlite3_column_double(stmt, col));
            break;
        case TableSchema::SqlType::Date: {
            // As a universal time: no zone conversion per date (those wait for display
            // and day arithmetic). A NULL leaves it without a value.
            sqlite3_value *value = sqlite3_column_value(stmt, col);
            if (sqlite3_value_type(value) != SQLITE_NULL)
                writeExact(record, column, QDateTime::fromMSecsSinceEpoch(sqlite3_value_int64(value), Qt::UTC));
            break;
        }
        case TableSchema::SqlType::Boolean:
            writeExact(record, column, sqlite3_column_int(stmt, col) != 0);
            break;
        case TableSchema::SqlType::Text: {
            sqlite3_value *value = sqlite3_column_value(stmt, col);
            const auto *utf8 = reinterpret_cast<const char *>(sqlite3_value_text(value));
            if (!utf8)
                break; // NULL
            QString text = QString::fromUtf8(utf8, sqlite3_value_bytes(value));
            if (column.plainText)
                writeExact(record, column, std::move(text));
            else
                column.property.write(record, QVariant(text)); // converted to the field's own type
            break;
        }
        }
    }
}

bool TableMapper::readRows(Statement &statement, const RecordType &type, RecordList &out)
{
    sqlite3_stmt *stmt = statement.stmt;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QObject *record = out.append();
        StoredRecord *tracked = type.tracked ? type.tracked(record) : nullptr;
        if (tracked)
            tracked->setTrackingChanges(false); // filled from its row: nothing to write back
        readRow(statement, record);
        if (tracked)
            tracked->setTrackingChanges(true);
    }
    if (rc != SQLITE_DONE)
        return fail();
    return true;
}

bool TableMapper::selectAll(const RecordType &type, RecordList &out)
{
    Table &t = table(*type.meta);
    if (!prepare(t.selectAll, t.schema.selectAllSql(), t.schema))
        return false;
    ResetGuard guard {t.selectAll.stmt};
    return readRows(t.selectAll, type, out);
}

bool TableMapper::bindKey(Statement &statement, const TableSchema &schema, int key)
{
    const int p = sqlite3_bind_parameter_index(statement.stmt, schema.keyParameter().toUtf8().constData());
    return sqlite3_bind_int(statement.stmt, p, key) == SQLITE_OK || fail();
}

bool TableMapper::selectOne(const RecordType &type, int key, QSharedPointer<QObject> &out)
{
    out.reset();
    Table &t = table(*type.meta);
    if (!prepare(t.selectOne, t.schema.selectOneSql(), t.schema))
        return false;
    sqlite3_stmt *stmt = t.selectOne.stmt;
    ResetGuard guard {stmt};
    if (!bindKey(t.selectOne, t.schema, key))
        return false;
    Records rows;
    UntypedRecordList list(type, rows);
    if (!readRows(t.selectOne, type, list))
        return false;
    if (!rows.isEmpty())
        out = rows.first();
    return true;
}

bool TableMapper::stepByKey(
    Statement &statement, const QString &sql, const TableSchema &schema, int key, bool &found, QObject *fill)
{
    found = false;
    if (!prepare(statement, sql, schema))
        return false;
    ResetGuard guard {statement.stmt};
    if (!bindKey(statement, schema, key))
        return false;
    const int rc = sqlite3_step(statement.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return fail();
    found = rc == SQLITE_ROW;
    if (found && fill)
        readRow(statement, fill);
    return true;
}

bool TableMapper::selectDeferred(QObject *record, int key, bool &found)
{
    Table &t = table(*record->metaObject());
    return stepByKey(t.selectDeferred, t.schema.selectDeferredSql(), t.schema, key, found, record);
}

bool TableMapper::exists(const QMetaObject &meta, int key, bool &found)
{
    Table &t = table(meta);
    return stepByKey(t.selectOne, t.schema.selectOneSql(), t.schema, key, found);
}

bool TableMapper::insert(QObject *record)
{
    Table &t = table(*record->metaObject());
    if (!prepare(t.insert, t.schema.insertSql(), t.schema) || !write(t.insert, t.schema, record))
        return false;
    t.schema.keyProperty().write(record, int(sqlite3_last_insert_rowid(m_db)));
    return true;
}

bool TableMapper::update(const QObject *record)
{
    Table &t = table(*record->metaObject());
    // Only the columns of the fields that changed: the others hold their values already.
    const quint64 fields = t.schema.fieldsToUpdate(record);
    std::shared_ptr<Statement> &update = t.updates[fields];
    if (!update)
        update = std::make_shared<Statement>();
    // Its text is made only for the statement's first use (a batch saves hundreds of records).
    return (update->stmt || prepare(*update, t.schema.updateSql(fields), t.schema)) && write(*update, t.schema, record);
}

bool TableMapper::remove(const QMetaObject &meta, int key)
{
    Table &t = table(meta);
    if (!prepare(t.remove, t.schema.deleteSql(), t.schema))
        return false;
    sqlite3_stmt *stmt = t.remove.stmt;
    ResetGuard guard {stmt};
    if (!bindKey(t.remove, t.schema, key))
        return false;
    return sqlite3_step(stmt) == SQLITE_DONE || fail();
}

bool TableMapper::clear(const QMetaObject &meta)
{
    return exec(schema(meta).clearSql());
}

int TableMapper::keyOf(const QObject *record)
{
    return record->property("id").toInt();
}

void TableMapper::setKeyOf(QObject *record, int key)
{
    record->setProperty("id", key);
}
