#pragma once

#include <QList>
#include <QStringList>

// Looks into a database file on a connection of the test's own.
namespace SqliteFile {
// Every row as texts, "NULL" for NULL.
QList<QStringList> query(const QString &path, const QString &sql);
void execute(const QString &path, const QString &sql);
int rowCount(const QString &path, const QString &table);
// From now on, counts every row inserted, updated or deleted in the tables (by triggers).
void countRowWrites(const QString &path, const QStringList &tables);
int rowWrites(const QString &path);

// Puts a disk in front of SQLite's own that FullDisk can fill: the connections opened after
// it are on it. Called once, before the first connection opens.
void installTestDisk();

// While one lives, every write to a write-ahead log fails as on a full disk: commits fail,
// reads go on.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};
} // namespace SqliteFile
