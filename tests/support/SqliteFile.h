#pragma once

#include <QList>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// Looks into a database file on a connection of the test's own.
namespace SqliteFile {
// Every row as texts, "NULL" for NULL.
QList<QStringList> query(const QString &path, const QString &sql);
void execute(const QString &path, const QString &sql);
int rowCount(const QString &path, const QString &table);
// From now on, counts every row inserted, updated or deleted in the tables (by triggers).
void countRowWrites(const QString &path, const QStringList &tables);
int rowWrites(const QString &path);

// A read in progress on a connection of its own: while it lasts, no commit can take the file.
class HeldRead
{
public:
    explicit HeldRead(const QString &path);
    ~HeldRead();
    HeldRead(const HeldRead &) = delete;
    HeldRead &operator=(const HeldRead &) = delete;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_reading = nullptr;
};
} // namespace SqliteFile
