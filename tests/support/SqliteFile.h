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
} // namespace SqliteFile
