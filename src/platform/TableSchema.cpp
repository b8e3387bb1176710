/*
 * Turns the meta-object of a record class into the SQL text for its table, without touching a
 * database itself. The constructor does all the reflection once and leaves a field list in
 * declared order, the key kept apart; the statement builders then walk that list, so their columns
 * follow the same order. Record values stay out of the text, which holds named parameters for the
 * caller to bind. For a save, fieldsToUpdate() reduces a record's noted changes to a bit mask, and
 * updateSql() turns that mask into assignments.
 */
#include "TableSchema.h"

#include "StoredRecord.h"

#include <QDateTime>
#include <QMetaClassInfo>

namespace {

// Entries are not trimmed: "a,,b" gives "a" and "b", but "a, b" gives "a" and " b", which matches
// no field. A missing class info gives an empty list.
QStringList classInfoList(const QMetaObject &meta, const char *name)
{
    const int index = meta.indexOfClassInfo(name);
    if (index < 0)
        return {};
    return QString::fromLatin1(meta.classInfo(index).value()).split(u',', Qt::SkipEmptyParts);
}

QString classInfoText(const QMetaObject &meta, const QByteArray &name)
{
    const int index = meta.indexOfClassInfo(name.constData());
    return index < 0 ? QString() : QString::fromLatin1(meta.classInfo(index).value());
}

// Types without a case of their own, such as 64-bit integers, fall to Text, so supporting another
// type starts here.
TableSchema::SqlType sqlTypeOf(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::Int:
        return TableSchema::SqlType::Integer;
    case QMetaType::Double:
        return TableSchema::SqlType::Real;
    case QMetaType::QDateTime:
        return TableSchema::SqlType::Date;
    case QMetaType::Bool:
        return TableSchema::SqlType::Boolean;
    default:
        return TableSchema::SqlType::Text;
    }
}

// "IndicatorSettingsVO" -> "indicator_settings_v_o": a new word at every capital letter.
QString snakeCase(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper() && i > 0)
            out += u'_';
        out += c.toLower();
    }
    return out;
}

} // namespace

TableSchema::TableSchema(const QMetaObject &meta)
    : m_meta(&meta)
    , m_table(QString::fromLatin1(meta.className()))
{
    const QStringList transient = classInfoList(meta, "transient");
    const QStringList nullColumns = classInfoList(meta, "nullColumns");
    const QStringList deferred = classInfoList(meta, "deferred");
    // Has a side effect: a single stored field or key without a notify signal sets
    // m_hasUntrackedField, which makes every update write the whole row. Signal indexes count
    // inherited methods, hence the subtraction of methodOffset().
    const auto storedBit = [this, &meta](const QMetaProperty &property) {
        // A field without a notify signal cannot report a change: every save writes it.
        if (!property.hasNotifySignal()) {
            m_hasUntrackedField = true;
            return quint64(0);
        }
        return quint64(1) << StoredRecord::fieldBit(property.notifySignalIndex() - meta.methodOffset());
    };
    // Starting at propertyOffset() leaves out inherited properties, such as QObject's objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString name = QString::fromLatin1(property.name());
        if (name == u"id") {
            m_key = property;
            m_keyBit = storedBit(property);
            m_storedFieldBits |= m_keyBit;
            continue;
        }
        // Must come before storedBit(): a transient field without a notify signal would otherwise
        // force whole-row updates.
        if (transient.contains(name))
            continue;
        const quint64 bit = storedBit(property);
        // A column that always receives NULL does not depend on its field, so a change to that
        // field alone must not count as a change to the row.
        if (!nullColumns.contains(name))
            m_storedFieldBits |= bit;
        const QString column = classInfoText(meta, "column:" + name.toLatin1());
        m_fields.append({property, column.isEmpty() ? name : column, u':' + name, sqlTypeOf(property),
            nullColumns.contains(name), deferred.contains(name), bit});
        m_hasDeferredFields = m_hasDeferredFields || deferred.contains(name);
    }
    QString lowerFirst = m_table;
    if (!lowerFirst.isEmpty())
        lowerFirst[0] = lowerFirst[0].toLower();
    m_keyParameter = u':' + lowerFirst + QStringLiteral("Id");
    // For a class AccountVO this gives "account_v_o_id_idx_id_idx".
    m_indexName = snakeCase(m_table) + QStringLiteral("_id_idx_id_idx");
}

QLatin1String TableSchema::sqlTypeName(SqlType type)
{
    switch (type) {
    case SqlType::Integer:
        return QLatin1String("integer");
    case SqlType::Real:
        return QLatin1String("real");
    case SqlType::Date:
        return QLatin1String("date");
    case SqlType::Boolean:
        return QLatin1String("boolean");
    case SqlType::Text:
        break;
    }
    return QLatin1String("text");
}

// Used for both creating and extending a table, so a bookkeeping column added here reaches new and
// existing tables alike. The insert names these columns itself and must be kept in step.
QList<TableSchema::Column> TableSchema::allColumns() const
{
    QList<Column> columns;
    for (const Field &f : m_fields)
        columns.append({f.column, f.type});
    columns.append({QStringLiteral("created_at"), SqlType::Date});
    columns.append({QStringLiteral("updated_at"), SqlType::Date});
    columns.append({QStringLiteral("marked_for_deletion"), SqlType::Boolean});
    return columns;
}

QString TableSchema::createSql() const
{
    // With autoincrement SQLite does not hand out the id of a deleted row again.
    QStringList parts {QStringLiteral("id integer primary key autoincrement")};
    for (const Column &c : allColumns())
        parts.append(c.name + u' ' + sqlTypeName(c.type));
    return QStringLiteral("create table if not exists main.") + m_table + u'(' + parts.join(u',') + u')';
}

// The result can hold several statements, so it has to be run by something that executes all of
// them, not just the first.
QString TableSchema::addColumnsSql(const QStringList &existingColumns) const
{
    QString sql;
    for (const Column &c : allColumns()) {
        if (!existingColumns.contains(c.name, Qt::CaseInsensitive)) // as SQLite compares them
            sql += QStringLiteral("alter table main.") + m_table + QStringLiteral(" add ") + c.name + u' '
                + sqlTypeName(c.type) + u';';
    }
    return sql;
}

QString TableSchema::indexSql() const
{
    return QStringLiteral("create index if not exists main.") + m_indexName + QStringLiteral(" on ") + m_table
        + QStringLiteral("(id asc)");
}

// The id is column 0 and the fields follow in list order. Leaving out deferred fields shifts later
// ones: with a, b (deferred) and c, c is column 2 without deferred fields and 3 with them. Code
// that reads by position must skip the same fields.
QString TableSchema::selectList(bool withDeferred) const
{
    QStringList columns {QStringLiteral("t0.id")};
    for (const Field &f : m_fields)
        if (withDeferred || !f.deferred)
            columns.append(QStringLiteral("t0.") + f.column);
    return QStringLiteral("select ") + columns.join(u',') + QStringLiteral(" from main.") + m_table
        + QStringLiteral(" t0");
}

QString TableSchema::selectAllSql() const
{
    return selectList(false) + QStringLiteral(" where t0.marked_for_deletion<>true");
}

// Has no condition on marked_for_deletion, so a marked row is still found by its key.
QString TableSchema::selectOneSql() const
{
    return selectList(true) + QStringLiteral(" where t0.id=") + m_keyParameter;
}

QString TableSchema::selectDeferredSql() const
{
    QStringList columns;
    for (const Field &f : m_fields)
        if (f.deferred)
            columns.append(f.column);
    return selectDeferredSql(columns);
}

QString TableSchema::selectDeferredSql(QLatin1String field) const
{
    const Field *f = deferredField(field);
    return f ? selectDeferredSql(QStringList {f->column}) : QString();
}

// Needs at least one column, so check hasDeferredFields() before asking for all of them. The
// prefix supplies the first "t0." and the separator the rest: a and b become "select t0.a,t0.b".
QString TableSchema::selectDeferredSql(const QStringList &columns) const
{
    return QStringLiteral("select t0.") + columns.join(QStringLiteral(",t0.")) + QStringLiteral(" from main.") + m_table
        + QStringLiteral(" t0 where t0.id=") + m_keyParameter;
}

// Matches the property name, not the column name. The pointer refers into m_fields and must not
// outlive the schema.
const TableSchema::Field *TableSchema::deferredField(QLatin1String field) const
{
    for (const Field &f : m_fields)
        if (f.deferred && field == QLatin1String(f.property.name()))
            return &f;
    return nullptr;
}

// Names and parameters are appended in pairs, since SQL matches them by position. The id is left
// out so that SQLite assigns it.
QString TableSchema::insertSql() const
{
    QStringList columns;
    QStringList values;
    for (const Field &f : m_fields) {
        columns.append(f.column);
        values.append(f.parameter);
    }
    columns << QStringLiteral("created_at") << QStringLiteral("updated_at") << QStringLiteral("marked_for_deletion");
    values << CREATED_AT << UPDATED_AT << MARKED_FOR_DELETION;
    return QStringLiteral("insert into main.") + m_table + u'(' + columns.join(u',') + QStringLiteral(") values (")
        + values.join(u',') + u')';
}

quint64 TableSchema::fieldsToUpdate(const QObject *record) const
{
    const auto *tracked = dynamic_cast<const StoredRecord *>(record);
    if (!tracked || m_hasUntrackedField)
        return ALL_FIELDS;
    const quint64 changed = tracked->changedFields();
    // Tested before the mask because the key has no assignment in updateSql(): its bit alone would
    // write no field to the row the new key names.
    if (changed & m_keyBit)
        return ALL_FIELDS;
    // 0 means that nothing stored has changed. With stored bits 0111 and changes 1010, the result
    // is 0010.
    return changed & m_storedFieldBits;
}

QString TableSchema::updateSql(quint64 fields) const
{
    QStringList assignments;
    for (const Field &f : m_fields) {
        // A column that always receives NULL holds it already: only the whole row writes it.
        if (fields == ALL_FIELDS || (!f.alwaysNull && (f.changeBit & fields)))
            assignments.append(f.column + u'=' + f.parameter);
    }
    // Also keeps the set list from being empty when `fields` is 0 or matches no column.
    assignments.append(QStringLiteral("updated_at=") + UPDATED_AT);
    return QStringLiteral("update main.") + m_table + QStringLiteral(" set ") + assignments.join(u',')
        + QStringLiteral(" where id=") + m_keyParameter;
}

// Removes the row itself; marked_for_deletion plays no part.
QString TableSchema::deleteSql() const
{
    return QStringLiteral("delete from main.") + m_table + QStringLiteral(" where id=") + m_keyParameter;
}

// Without a condition this also removes marked rows. The table stays, and so does its
// autoincrement counter, so new ids continue from the old ones.
QString TableSchema::clearSql() const
{
    return QStringLiteral("DELETE FROM ") + m_table;
}
