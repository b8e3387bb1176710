/*
 * Reads one text column of one row over a short-lived SQLite connection. run() opens, prepares,
 * binds, steps once and closes, leaving the text or the error in members. finish() later hands a
 * stored error to the report callback, so nothing is reported from inside run().
 */
#include "DeferredTextRead.h"

#include <sqlite3.h>
#include <utility>

namespace {
// A reader waits while the store's connection briefly holds the log (a checkpoint's reset).
constexpr int kBusyTimeoutMs = 5000;
} // namespace

DeferredTextRead::DeferredTextRead(
    QString path, QString sql, QString keyParameter, int key, qint64 storedBytes, FailureReport report)
    : m_path(std::move(path))
    , m_sql(std::move(sql))
    , m_keyParameter(std::move(keyParameter))
    , m_key(key)
    , m_storedBytes(storedBytes)
    , m_report(std::move(report))
{
}

void DeferredTextRead::fail(sqlite3 *db)
{
    m_outcome = Outcome::Failed;
    // SQLite leaves the handle null only when it could not allocate it, hence the out-of-memory
    // code.
    m_code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    m_message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM));
}

DeferredTextRead::Outcome DeferredTextRead::run()
{
    sqlite3 *db = nullptr;
    // This thread alone uses the connection: without its mutex, as the store's own.
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // A failed open usually still yields a handle: it holds the error, so it is read first and
        // closed afterwards.
        fail(db);
        sqlite3_close(db);
        return m_outcome;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_stmt *stmt = nullptr;
    // A parameter name missing from the SQL gives index 0, which the bind rejects, so that case
    // ends in fail() too.
    if (sqlite3_prepare_v2(db, m_sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK
        || sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, m_keyParameter.toUtf8().constData()), m_key)
            != SQLITE_OK) {
        fail(db);
    } else {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            // A null pointer is normal for a stored NULL, which becomes a null text; for another
            // column type it means the conversion failed.
            if (utf8 || sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
                m_text = utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(stmt, 0)) : QString();
                m_outcome = Outcome::Read;
            } else {
                fail(db); // out of memory
            }
        } else if (rc == SQLITE_DONE) {
            m_outcome = Outcome::RowGone;
        } else {
            fail(db);
        }
    }
    // The statement goes before the connection, since sqlite3_close refuses while one is open.
    // Finalizing null does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return m_outcome;
}

DeferredTextRead::Outcome DeferredTextRead::finish()
{
    if (m_outcome == Outcome::Failed && m_report)
        std::exchange(m_report, nullptr)(m_code, m_message);
    return m_outcome;
}
