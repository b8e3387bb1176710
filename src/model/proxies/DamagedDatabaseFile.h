#pragma once

#include <QString>

struct sqlite3;

// A database file that SQLite reports as damaged (corrupt, or not a database). Once found, it
// is renamed aside and kept, together with the journal files that belong to it, and the start
// goes on with a new file; otherwise every later start fails the same way. What the user chose
// (and no download can give back) is carried over from it, as far as it still reads.
class DamagedDatabaseFile
{
public:
    // SQLITE_CORRUPT, SQLITE_NOTADB and their extended codes.
    static bool isDamage(int code);

    // The first statement on a newly opened connection reads the header and the schema;
    // a file cut short passes that, but its header names more pages than it holds.
    static bool foundOnOpen(sqlite3 *db, const QString &path, int &code, QString &message);

    // Damage met while the file is in use: noted beside the file, so that the next start
    // sets the file aside before it reads anything. The first note of a file stays.
    static void note(const QString &path, int code, const QString &message);
    static bool noted(const QString &path, int &code, QString &message);

    // Renames the file and its journal files to "<name>.damaged-<UTC time>", drops the note
    // and returns the new name of the file (empty when it could not be moved).
    static QString setAside(const QString &path, int code, const QString &message);

    // Copies the rows of `table` that still read in the set-aside file into the same table on
    // `to` (which must exist), keys included, by the columns both have; returns their number.
    static int carryRows(const QString &asidePath, sqlite3 *to, const QString &table);
};
