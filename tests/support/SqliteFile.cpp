/*
 * Reads and changes a test's database file through short-lived SQLite connections, and simulates a
 * full disk. Row writes are counted by triggers stored in the database itself, so writes by other
 * connections count too. The full disk is a VFS laid over the default one: testOpen places
 * SQLite's own file behind a TestFile, the methods in testMethods forward to it, and only xWrite
 * may refuse, for log files while fullDisks is above zero. A connection keeps the VFS it was
 * opened with, so installTestDisk has to run first.
 */
#include "SqliteFile.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace SqliteFile {

QList<QStringList> query(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    QList<QStringList> rows;
    // Only the first statement of sql is compiled; execute runs a whole list separated by
    // semicolons. On an error stmt stays null, so there is nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        // The type is asked before the text, because it is undefined once sqlite3_column_text has
        // converted the value.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row.append(sqlite3_column_type(stmt, c) == SQLITE_NULL
                    ? QStringLiteral("NULL")
                    : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
        rows.append(row);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void execute(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << error;
    // The message is allocated by SQLite and must be freed by it; after a success the pointer is
    // null and this does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

int rowCount(const QString &path, const QString &table)
{
    const auto rows = query(path, QStringLiteral("select count(*) from ") + table);
    // A count always yields one row, so no rows means that the query failed: -1, as distinct from
    // 0 for an empty table.
    return rows.isEmpty() ? -1 : rows[0][0].toInt();
}

// Call it once per database file: a second call fails at "create table" and adds no triggers. A
// table named a gets test_a_insert, test_a_update and test_a_delete; inserting two rows and then
// updating one brings n to 3.
void countRowWrites(const QString &path, const QStringList &tables)
{
    QString sql = QStringLiteral("create table test_row_writes(n integer); insert into test_row_writes values(0);");
    for (const QString &table : tables)
        for (const char *event : {"insert", "update", "delete"})
            sql += QStringLiteral("create trigger test_%1_%2 after %2 on %1 begin "
                                  "update test_row_writes set n = n + 1; end;")
                       .arg(table, QLatin1String(event));
    execute(path, sql);
}

int rowWrites(const QString &path)
{
    const auto rows = query(path, QStringLiteral("select n from test_row_writes"));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

namespace {

// A file of the test disk: SQLite's own file behind it.
struct TestFile
{
    // Must stay the first member: SQLite handles the file through a pointer to this part, and the
    // casts to TestFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file *real;
    bool isLog;
};

sqlite3_vfs *realDisk = nullptr;
sqlite3_vfs testDisk;
sqlite3_io_methods testMethods;
// A counter rather than a flag, so overlapping FullDisk objects keep the disk full until the last
// one is gone; atomic because connections may write on other threads.
std::atomic<int> fullDisks {0};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<TestFile *>(file)->real;
}

int testOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *f = reinterpret_cast<TestFile *>(file);
    // The real file lives in the same block of memory, directly behind the TestFile; szOsFile in
    // installTestDisk makes room for both.
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = realDisk->xOpen(realDisk, name, f->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so this is set only when
    // the real open left methods to forward to.
    f->base.pMethods = f->real->pMethods ? &testMethods : nullptr;
    return rc;
}

void makeTestMethods(const sqlite3_io_methods &m)
{
    // Starting from a copy keeps iVersion, which tells SQLite whether the shared memory and fetch
    // methods may be used.
    testMethods = m;
    testMethods.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
    testMethods.xRead = [](sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    };
    testMethods.xWrite = [](sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset) {
        // Only writes to the log are refused. Reads and writes to the main database file still
        // reach the real disk.
        if (reinterpret_cast<TestFile *>(f)->isLog && fullDisks > 0)
            return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    };
    testMethods.xTruncate
        = [](sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
    testMethods.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    testMethods.xFileSize
        = [](sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); };
    testMethods.xLock = [](sqlite3_file *f, int level) { return real(f)->pMethods->xLock(real(f), level); };
    testMethods.xUnlock = [](sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
    testMethods.xCheckReservedLock
        = [](sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); };
    testMethods.xFileControl
        = [](sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
    testMethods.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
    testMethods.xDeviceCharacteristics
        = [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    testMethods.xShmMap = [](sqlite3_file *f, int region, int size, int extend, void volatile **out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    };
    testMethods.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    };
    testMethods.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
    testMethods.xShmUnmap
        = [](sqlite3_file *f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); };
    testMethods.xFetch = [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    };
    testMethods.xUnfetch = [](sqlite3_file *f, sqlite3_int64 offset, void *p) {
        return real(f)->pMethods->xUnfetch(real(f), offset, p);
    };
}

} // namespace

void installTestDisk()
{
    // By a second call the default VFS is testDisk itself; taking it as realDisk would make
    // testOpen call itself without end.
    if (realDisk)
        return;
    realDisk = sqlite3_vfs_find(nullptr);
    // The methods of SQLite's own files, from one file opened for the purpose.
    std::vector<char> probe(size_t(realDisk->szOsFile));
    auto *file = reinterpret_cast<sqlite3_file *>(probe.data());
    int flags = 0;
    if (realDisk->xOpen(realDisk, nullptr, file,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE | SQLITE_OPEN_TEMP_DB, &flags)
        != SQLITE_OK) {
        ADD_FAILURE() << "no file for the test disk";
        return;
    }
    makeTestMethods(*file->pMethods);
    file->pMethods->xClose(file);
    // The copy keeps the other functions and the private data of the default VFS, so deleting
    // files or resolving paths works as before.
    testDisk = *realDisk;
    testDisk.zName = "brevanta-test-disk";
    testDisk.szOsFile = int(sizeof(TestFile)) + realDisk->szOsFile;
    testDisk.xOpen = testOpen;
    testDisk.pNext = nullptr;
    // The 1 makes this the default VFS, used by connections that name none.
    sqlite3_vfs_register(&testDisk, 1);
}

FullDisk::FullDisk()
{
    // Without the test disk the counter has no effect, and a test would wrongly see its commits
    // succeed.
    EXPECT_NE(realDisk, nullptr) << "installTestDisk() was not called";
    ++fullDisks;
}

FullDisk::~FullDisk()
{
    --fullDisks;
}

} // namespace SqliteFile
