#include "DamagedDatabaseFile.h"

#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/TableMapper.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>

namespace {

// At most this many keys are looked up one by one behind a damaged page.
constexpr qint64 kMaxProbedKeys = 100000;

QString notePath(const QString &path)
{
    return path + QStringLiteral(".damage-found");
}

struct Connection
{
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
    bool prepare(sqlite3 *db, const QString &sql)
    {
        return sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK;
    }
};

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

bool DamagedDatabaseFile::isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool DamagedDatabaseFile::foundOnOpen(sqlite3 *db, const QString &path, int &code, QString &message)
{
    // Opening reads nothing; the first statement reads the header and the schema.
    const int rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (isDamage(rc)) {
        code = sqlite3_extended_errcode(db);
        message = QString::fromUtf8(sqlite3_errmsg(db));
        return true;
    }
    // Locked by a writer, an I/O error, a journal that cannot be played back: the file
    // on disk may be mid-write, so its header says nothing of damage.
    if (rc != SQLITE_OK)
        return false;
    // Pages a write-ahead log holds are not yet in the file, and a copy back cut short (by
    // another connection, or by a crash) leaves a header that already names them.
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return false;
    // A file cut short keeps a readable first page, so the schema still reads: its header
    // names more pages than the file holds. (The size in the header counts only while its
    // change counter matches the version-valid-for number.)
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    const auto be32 = [&header](int at) {
        return quint32(quint8(header[at])) << 24 | quint32(quint8(header[at + 1])) << 16
            | quint32(quint8(header[at + 2])) << 8 | quint32(quint8(header[at + 3]));
    };
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const quint32 rawPageSize = quint32(quint8(header[16])) << 8 | quint8(header[17]);
    const quint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const quint64 pages = be32(28);
    if (pages == 0 || be32(24) != be32(92) || quint64(file.size()) >= pages * pageSize)
        return false;
    code = SQLITE_CORRUPT;
    message
        = QStringLiteral("the file holds %1 of the %2 bytes its header names").arg(file.size()).arg(pages * pageSize);
    return true;
}

void DamagedDatabaseFile::note(const QString &path, int code, const QString &message)
{
    QFile note(notePath(path));
    if (note.exists())
        return;
    const bool written = note.open(QIODevice::WriteOnly)
        && note.write((QString::number(code) + u'\n' + message).toUtf8()) > 0 && note.flush();
    diag(QStringLiteral("DBDelegate: the database file is damaged (") + QString::number(code) + QStringLiteral(": ")
        + message + QStringLiteral("); ")
        + (written ? QStringLiteral("it is set aside at the next start")
                   : QStringLiteral("the note to set it aside could not be written")));
}

bool DamagedDatabaseFile::noted(const QString &path, int &code, QString &message)
{
    QFile note(notePath(path));
    if (!QFileInfo::exists(path)) {
        note.remove(); // the file it was about is gone
        return false;
    }
    if (!note.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(note.readAll());
    const qsizetype newline = text.indexOf(u'\n');
    code = text.left(newline).toInt();
    message = newline < 0 ? QString() : text.mid(newline + 1);
    return true;
}

QString DamagedDatabaseFile::setAside(const QString &path, int code, const QString &message)
{
    QFile::remove(notePath(path));
    const QString stamp = Clock::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    const bool moved = QFile::rename(path, aside);
    // A journal or log left beside it belongs to the damaged file, not to the new one; a file
    // that stayed in place keeps its own.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        if (moved && QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    diag(QStringLiteral("DBDelegate: the database file is damaged (") + QString::number(code) + QStringLiteral(": ")
        + message + QStringLiteral("); ")
        + (moved ? QStringLiteral("set aside as ") + QFileInfo(aside).fileName()
                 : QStringLiteral("it could not be set aside"))
        + QStringLiteral(", a new database is opened"));
    return moved ? aside : QString();
}

int DamagedDatabaseFile::carryRows(const QString &asidePath, sqlite3 *to, const QString &table)
{
    // Read only, and leaving nothing beside the kept file: without a log of its own it is
    // opened as a file nothing changes (no lock, no log and no shared-memory file are made).
    QUrl uri = QUrl::fromLocalFile(asidePath);
    uri.setQuery(QFileInfo::exists(asidePath + QStringLiteral("-wal")) ? QStringLiteral("mode=ro")
                                                                       : QStringLiteral("immutable=1"));
    Connection from;
    if (sqlite3_open_v2(uri.toString(QUrl::FullyEncoded).toUtf8().constData(), &from.db,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK)
        return 0;
    // Read what still reads: pages past the end of a cut file are missing, not the rest, and a
    // damaged entry of the schema does not hide the others. The connection writes nothing.
    sqlite3_exec(from.db, "pragma writable_schema=on", nullptr, nullptr, nullptr);
    QStringList target, source;
    if (!TableMapper::columnsOf(to, table, target) || !TableMapper::columnsOf(from.db, table, source))
        return 0;
    if (!source.contains(QStringLiteral("id"), Qt::CaseInsensitive))
        return 0; // no such table, or not one of ours
    // The key first; the columns of the new table that the old one has (names compare as SQLite's do).
    QStringList shared {QStringLiteral("id")};
    for (const QString &column : std::as_const(target))
        if (column.compare(u"id", Qt::CaseInsensitive) != 0 && source.contains(column, Qt::CaseInsensitive))
            shared.append(quoted(column));
    const QString list = shared.join(u',');
    QStringList parameters;
    for (qsizetype i = 1; i <= shared.size(); ++i)
        parameters.append(u'?' + QString::number(i));
    Statement all, one, insert;
    if (!all.prepare(from.db, QStringLiteral("select %1 from main.%2").arg(list, quoted(table)))
        || !one.prepare(from.db, QStringLiteral("select %1 from main.%2 where id=?1").arg(list, quoted(table)))
        || !insert.prepare(
            to, QStringLiteral("insert into main.%1(%2) values (%3)").arg(quoted(table), list, parameters.join(u','))))
        return 0;

    QSet<qint64> carried;
    const auto carry = [&](sqlite3_stmt *row) {
        for (int c = 0; c < int(shared.size()); ++c)
            sqlite3_bind_value(insert.stmt, c + 1, sqlite3_column_value(row, c));
        if (sqlite3_step(insert.stmt) == SQLITE_DONE)
            carried.insert(sqlite3_column_int64(row, 0));
        sqlite3_reset(insert.stmt);
    };
    if (sqlite3_exec(to, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    int rc;
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW)
        carry(all.stmt);
    if (rc != SQLITE_DONE) {
        // A damaged page ends the scan; the rows on the pages that still read are found by key,
        // up to the highest key the table gave out.
        Statement sequence;
        qint64 highest = 0;
        if (sequence.prepare(from.db, QStringLiteral("select seq from sqlite_sequence where name=?1 collate nocase"))) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(sequence.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(sequence.stmt) == SQLITE_ROW)
                highest = std::min(sqlite3_column_int64(sequence.stmt, 0), kMaxProbedKeys);
        }
        for (qint64 key = 1; key <= highest; ++key) {
            if (carried.contains(key))
                continue;
            sqlite3_bind_int64(one.stmt, 1, key);
            if (sqlite3_step(one.stmt) == SQLITE_ROW)
                carry(one.stmt);
            sqlite3_reset(one.stmt);
        }
    }
    if (sqlite3_exec(to, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(to, "rollback", nullptr, nullptr, nullptr);
        return 0;
    }
    return int(carried.size());
}
