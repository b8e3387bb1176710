#include "DBDelegate.h"

#include "DamagedDatabaseFile.h"
#include "events/ErrorEvent.h"
#include "model/vo/AccountVO.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "platform/DeferredTextRead.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/StoredRecord.h"
#include "platform/TableMapper.h"

#include <algorithm>
#include <sqlite3.h>

namespace {
// Every commit reaches the disk before it returns; a setting of each connection, not of the file.
constexpr char kSynchronous[] = "pragma synchronous=full;";
} // namespace

DBDelegate::DBDelegate(EventDispatcher &bus)
    : m_bus(bus)
{
}

DBDelegate::~DBDelegate()
{
    m_handle.reset(); // a record loaded from here reads nothing more
    close();
}

void DBDelegate::close()
{
    if (m_batchOpen)
        commitBatch();
    m_mapper.reset(); // finalizes its statements before the connection goes
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void DBDelegate::reportFailure(int code, const QString &message)
{
    diag(QStringLiteral("DBDelegate Error: ") + QString::number(code) + QStringLiteral(": ") + message);
    noteDamage(code, message);
    m_bus.dispatchEvent(ErrorEvent(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE));
}

void DBDelegate::noteDamage(int code, const QString &message)
{
    if (DamagedDatabaseFile::isDamage(code) && !m_path.isEmpty())
        DamagedDatabaseFile::note(m_path, code, message);
}

void DBDelegate::reportMapperFailure()
{
    reportFailure(m_mapper->lastError().code, m_mapper->lastError().message);
}

void DBDelegate::rollBack()
{
    const TableMapper::Error &e = m_mapper->lastError();
    diag(QStringLiteral("Database change rolled back: ") + QString::number(e.code) + QStringLiteral(": ") + e.message);
    noteDamage(e.code, e.message);
    m_mapper->rollback();
    if (m_mapper->takeLostTransaction() && m_batchOpen)
        forgetBatch();
    if (!m_rollBackReported) {
        m_rollBackReported = true;
        m_bus.dispatchEvent(ErrorEvent(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE));
    }
}

bool DBDelegate::needsWrite(QObject *record)
{
    if (TableMapper::keyOf(record) <= 0)
        return true;
    const auto *tracked = dynamic_cast<const StoredRecord *>(record);
    if (!tracked)
        return true;
    const TableSchema &schema = m_mapper->schema(*record->metaObject());
    return schema.hasUntrackedField() || (tracked->changedFields() & schema.storedFieldBits()) != 0;
}

bool DBDelegate::beginWrite()
{
    if (m_batchDepth > 0 && !m_batchOpen) {
        if (!m_mapper->begin())
            return false;
        m_batchOpen = true;
    }
    return m_mapper->begin();
}

void DBDelegate::written(QObject *record, int keyBefore)
{
    auto *tracked = dynamic_cast<StoredRecord *>(record);
    if (m_batchOpen)
        m_batchWrites.append({record, keyBefore, tracked ? tracked->changeCount() : 0});
    else if (tracked)
        tracked->markStored();
}

void DBDelegate::beginBatch()
{
    ++m_batchDepth;
}

void DBDelegate::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0 && m_batchOpen)
        commitBatch();
}

void DBDelegate::commitBatch()
{
    m_batchOpen = false;
    if (!m_mapper->commit()) {
        rollBack();
        forgetBatch();
        return;
    }
    for (const Written &w : std::as_const(m_batchWrites)) {
        auto *tracked = dynamic_cast<StoredRecord *>(w.record.data());
        if (tracked && tracked->changeCount() == w.changeCount)
            tracked->markStored();
    }
    m_batchWrites.clear();
}

void DBDelegate::forgetBatch()
{
    m_batchOpen = false;
    QSet<const QObject *> unsaved;
    // Latest first: a record written twice gets the key it had before its first write.
    for (auto it = m_batchWrites.crbegin(); it != m_batchWrites.crend(); ++it) {
        if (it->record) {
            TableMapper::setKeyOf(it->record, it->keyBefore);
            unsaved.insert(it->record);
        }
    }
    m_batchWrites.clear();
    if (unsaved.isEmpty())
        return;
    const auto handlers = m_batchFailureHandlers; // a handler may add one
    for (const auto &[owner, handler] : handlers)
        if (owner)
            handler(unsaved);
}

void DBDelegate::onBatchFailed(const QObject *owner, BatchFailureHandler handler)
{
    m_batchFailureHandlers.removeIf([](const auto &entry) { return entry.first.isNull(); });
    m_batchFailureHandlers.append({owner, std::move(handler)});
}

bool DBDelegate::isOpen()
{
    if (m_mapper)
        return true;
    // Without an open file every operation fails the same way.
    reportFailure(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    return false;
}

void DBDelegate::initWithDatabase(const QString &fileName)
{
    if (m_path.isEmpty())
        m_path = Device::instance().storagePath(fileName);
    close();
    m_readOnce = false;
    int code = 0;
    QString message;
    // Damage an earlier run met after its first read: the file is set aside before this run reads it.
    if (DamagedDatabaseFile::noted(m_path, code, message)) {
        startOver(code, message);
        return;
    }
    m_db = openConnection();
    if (m_db && DamagedDatabaseFile::foundOnOpen(m_db, m_path, code, message)) {
        startOver(code, message);
        return;
    }
    if (m_db)
        useConnection();
}

void DBDelegate::useConnection()
{
    keepPointerMaps(); // before the journal mode, which writes the first page of a new file
    // A write-ahead log with a sync at every commit: as durable against power loss as the
    // rollback journal, with one sync per commit instead of several. Set once the file is
    // known to read; when another connection keeps the mode from changing, the journal stays.
    sqlite3_stmt *mode = nullptr;
    m_writeAheadLog = false;
    if (sqlite3_prepare_v2(m_db, "pragma journal_mode=wal", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW) {
        m_writeAheadLog = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)), "wal") == 0;
        if (!m_writeAheadLog)
            diag(QStringLiteral("DBDelegate: the database stays in journal mode ")
                + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0))));
    }
    sqlite3_finalize(mode);
    sqlite3_exec(m_db, kSynchronous, nullptr, nullptr, nullptr);
    m_mapper = std::make_unique<TableMapper>(m_db);
}

void DBDelegate::keepPointerMaps()
{
    // With pointer-map pages (incremental auto-vacuum, which otherwise behaves as none: free
    // pages stay in the file until asked for) SQLite finds the page after each overflow page
    // of a long text without reading it, so the columns stored after the history cost the same
    // whatever its length. A new file takes the mode before its first table; an older one is
    // converted once by a vacuum, which keeps every row and key.
    sqlite3_stmt *stmt = nullptr;
    int mode = -1, tables = 0;
    if (sqlite3_prepare_v2(m_db, "select auto_vacuum, (select count(*) from sqlite_master) from pragma_auto_vacuum", -1,
            &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        mode = sqlite3_column_int(stmt, 0);
        tables = sqlite3_column_int(stmt, 1);
    }
    sqlite3_finalize(stmt);
    if (mode != 0)
        return;
    if (sqlite3_exec(m_db, "pragma auto_vacuum=incremental", nullptr, nullptr, nullptr) != SQLITE_OK || tables == 0)
        return;
    // Not done now (another connection is writing, no room for the copy): the file works as it
    // is, and the next start tries again.
    if (sqlite3_exec(m_db, "vacuum", nullptr, nullptr, nullptr) != SQLITE_OK)
        diag(QStringLiteral("DBDelegate: the database file keeps its layout of pages for now: ")
            + QString::number(sqlite3_extended_errcode(m_db)) + QStringLiteral(": ")
            + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void DBDelegate::startOver(int code, const QString &message)
{
    close();
    const QString aside = DamagedDatabaseFile::setAside(m_path, code, message);
    m_db = openConnection();
    if (!m_db)
        return;
    useConnection();
    if (aside.isEmpty())
        return;
    for (const QMetaObject *meta : {&AccountVO::staticMetaObject, &IndicatorSettingsVO::staticMetaObject}) {
        if (!m_mapper->ensureTable(*meta)) {
            reportMapperFailure();
            return;
        }
        const QString table = m_mapper->schema(*meta).table();
        const int rows = DamagedDatabaseFile::carryRows(aside, m_db, table);
        diag(QStringLiteral("DBDelegate: rows of %1 carried over from the damaged file: %2").arg(table).arg(rows));
    }
}

template <class Read> bool DBDelegate::readOrStartOver(Read read)
{
    const bool first = !m_readOnce;
    m_readOnce = true;
    if (read())
        return true;
    if (!first || !DamagedDatabaseFile::isDamage(m_mapper->lastError().code))
        return false;
    // Nothing of the file has reached the models yet: going on with a new one is a first start.
    const TableMapper::Error error = m_mapper->lastError();
    startOver(error.code, error.message);
    return m_mapper && read();
}

sqlite3 *DBDelegate::openConnection()
{
    sqlite3 *db = nullptr;
    // Used by one thread only (the store's, the app's main thread): without the connection's
    // own mutex, which every call of the API would take.
    const int rc = sqlite3_open_v2(
        m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        return db;
    reportConnectionFailure(db, rc);
    return nullptr;
}

void DBDelegate::reportConnectionFailure(sqlite3 *db, int rc)
{
    const int code = db ? sqlite3_errcode(db) : rc;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(db);
    reportFailure(code, message);
}

QSharedPointer<QObject> DBDelegate::load(int key, const RecordType &type)
{
    if (!isOpen())
        return {};
    QSharedPointer<QObject> record;
    const auto read = [&] { return m_mapper->ensureTable(*type.meta) && m_mapper->selectOne(type, key, record); };
    if (!readOrStartOver(read)) {
        if (m_mapper)
            reportMapperFailure();
        else
            isOpen();
        return {};
    }
    return record;
}

bool DBDelegate::loadAll(const RecordType &type, RecordList &out)
{
    out.clear();
    if (!isOpen())
        return false;
    const auto read = [&] {
        out.clear();
        return m_mapper->ensureTable(*type.meta) && m_mapper->selectAll(type, out);
    };
    if (!readOrStartOver(read)) {
        out.clear();
        if (m_mapper)
            reportMapperFailure();
        else
            isOpen();
        return false;
    }
    deferFields(out, type);
    return true;
}

void DBDelegate::deferFields(const RecordList &records, const RecordType &type)
{
    if (!type.tracked || !m_mapper->schema(*type.meta).hasDeferredFields())
        return;
    m_deferred.removeIf([](const Deferred &d) {
        const auto *tracked = dynamic_cast<const StoredRecord *>(d.record.data());
        return !tracked || !tracked->hasDeferredFields();
    });
    const std::weak_ptr<Handle> handle = m_handle;
    const QMetaObject *meta = type.meta;
    for (qsizetype i = 0; i < records.size(); ++i) {
        QObject *record = records.at(i);
        const int key = TableMapper::keyOf(record);
        type.tracked(record)->deferFields(
            [handle, key](StoredRecord &r) {
                if (const auto h = handle.lock())
                    h->store->readDeferred(&r, key);
            },
            [handle, meta, key](QLatin1String field) {
                const auto h = handle.lock();
                return h ? h->store->readDeferredElsewhere(*meta, key, field) : nullptr;
            });
        m_deferred.append({record, key});
    }
}

void DBDelegate::readDeferred(QObject *record, int key)
{
    if (!isOpen())
        return;
    bool found = false;
    if (!m_mapper->selectDeferred(record, key, found))
        reportMapperFailure();
    else if (!found)
        diag(QStringLiteral("DBDelegate: the row %1 of %2 is gone; its record reads its deferred fields empty")
                 .arg(key)
                 .arg(QString::fromLatin1(record->metaObject()->className())));
}

std::shared_ptr<DeferredTextRead> DBDelegate::readDeferredElsewhere(
    const QMetaObject &meta, int key, QLatin1String field)
{
    if (!m_mapper || !m_writeAheadLog || m_path.isEmpty())
        return {};
    const TableSchema &schema = m_mapper->schema(meta);
    const TableSchema::Field *f = schema.deferredField(field);
    if (!f || f->type != TableSchema::SqlType::Text)
        return {};
    // The size from the row's header, without reading the text: a missing row, a NULL or an
    // empty text is read here at once, for nothing (and a failure then reported as any read's).
    sqlite3_blob *blob = nullptr;
    const bool opened = sqlite3_blob_open(m_db, "main", schema.table().toUtf8().constData(),
                            f->column.toUtf8().constData(), key, 0, &blob)
        == SQLITE_OK;
    const int bytes = opened ? sqlite3_blob_bytes(blob) : 0;
    sqlite3_blob_close(blob);
    if (bytes == 0)
        return {};
    return std::make_shared<DeferredTextRead>(m_path, schema.selectDeferredSql(field), schema.keyParameter(), key,
        bytes, [handle = std::weak_ptr<Handle>(m_handle)](int code, const QString &message) {
            if (const auto h = handle.lock())
                h->store->reportFailure(code, message);
        });
}

void DBDelegate::readDeferredBeforeRowsGo(const QMetaObject &meta, std::optional<int> key)
{
    const QList<Deferred> pending = m_deferred; // a read may load more
    for (const Deferred &d : pending) {
        const auto *tracked = dynamic_cast<const StoredRecord *>(d.record.data());
        if (tracked && tracked->metaObject() == &meta && (!key || *key == d.key))
            tracked->loadDeferredFields();
    }
}

std::optional<int> DBDelegate::createEntity(QObject *record)
{
    if (!record)
        return 0;
    if (!isOpen())
        return std::nullopt;
    const int keyBefore = TableMapper::keyOf(record);
    if (!needsWrite(record))
        return keyBefore;
    const bool saved = beginWrite() && m_mapper->ensureTable(*record->metaObject())
        && (keyBefore > 0 ? m_mapper->update(record) : m_mapper->insert(record)) && m_mapper->commit();
    if (!saved) {
        // Its own key first: when the error ended the whole batch, the batch then gives back
        // the keys from before it (this record's too, when the batch inserted it earlier).
        TableMapper::setKeyOf(record, keyBefore);
        rollBack();
        return std::nullopt;
    }
    written(record, keyBefore);
    return TableMapper::keyOf(record);
}

void DBDelegate::deleteEntity(QObject *record)
{
    if (!record || !isOpen())
        return;
    const QMetaObject &meta = *record->metaObject();
    const int key = TableMapper::keyOf(record);
    readDeferredBeforeRowsGo(meta, key);
    bool found = false;
    if (!beginWrite() || !m_mapper->ensureTable(meta) || !m_mapper->exists(meta, key, found)) {
        rollBack();
        return;
    }
    if (!found) {
        diag(QStringLiteral("Attempt to remove object with no record, or that has already been removed. "));
        if (!m_mapper->commit())
            rollBack();
        return;
    }
    if (!m_mapper->remove(meta, key) || !m_mapper->commit())
        rollBack();
}

void DBDelegate::clearTable(const RecordType &type)
{
    if (m_path.isEmpty()) {
        isOpen();
        return;
    }
    readDeferredBeforeRowsGo(*type.meta);
    // The other connection would wait on the batch's lock: what the batch wrote goes first.
    if (m_batchOpen)
        commitBatch();
    // A connection of its own, opened and closed for this one statement.
    sqlite3 *db = openConnection();
    if (!db)
        return;
    const QByteArray sql = kSynchronous + TableSchema(*type.meta).clearSql().toUtf8();
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        reportConnectionFailure(db, rc);
    else
        sqlite3_close(db);
}

void DBDelegate::restoreKeys(const QList<QPair<QObject *, int>> &keysBefore)
{
    // Latest first: a record listed twice gets the key it had before its first save.
    for (auto it = keysBefore.crbegin(); it != keysBefore.crend(); ++it)
        TableMapper::setKeyOf(it->first, it->second);
}

bool DBDelegate::replaceAll(const RecordType &type, const QList<QObject *> &records)
{
    if (!isOpen())
        return false;
    readDeferredBeforeRowsGo(*type.meta);
    // Every record is inserted: the table was just emptied, so an update would find no row.
    QList<QPair<QObject *, int>> keysBefore;
    bool ok = beginWrite() && m_mapper->ensureTable(*type.meta) && m_mapper->clear(*type.meta);
    for (QObject *record : records) {
        if (!ok)
            break;
        if (!record)
            continue;
        keysBefore.append({record, TableMapper::keyOf(record)});
        ok = m_mapper->insert(record);
    }
    if (ok && m_mapper->commit()) {
        for (const auto &[record, keyBefore] : std::as_const(keysBefore))
            written(record, keyBefore);
        return true;
    }
    restoreKeys(keysBefore); // before the batch's, as in createEntity
    rollBack();
    return false;
}

bool DBDelegate::saveAll(const QList<QObject *> &records)
{
    // Nothing to write touches nothing, as a save of no record does.
    if (std::all_of(records.cbegin(), records.cend(), [](const QObject *r) { return r == nullptr; }))
        return true;
    if (!isOpen())
        return false;
    QList<QObject *> changed;
    for (QObject *record : records)
        if (record && needsWrite(record))
            changed.append(record);
    if (changed.isEmpty())
        return true; // nothing changed: no transaction, no write
    // One commit for the whole list: a commit per row costs a file sync each.
    QList<QPair<QObject *, int>> keysBefore;
    bool ok = beginWrite();
    for (QObject *record : std::as_const(changed)) {
        if (!ok)
            break;
        const int key = TableMapper::keyOf(record);
        keysBefore.append({record, key});
        ok = m_mapper->ensureTable(*record->metaObject())
            && (key > 0 ? m_mapper->update(record) : m_mapper->insert(record));
    }
    if (ok && m_mapper->commit()) {
        for (const auto &[record, keyBefore] : std::as_const(keysBefore))
            written(record, keyBefore);
        return true;
    }
    restoreKeys(keysBefore); // before the batch's, as in createEntity
    rollBack();
    return false;
}
