#include "SqliteFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace SqliteFile {

QList<QStringList> query(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    QList<QStringList> rows;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row.append(sqlite3_column_type(stmt, c) == SQLITE_NULL
                    ? QStringLiteral("NULL")
                    : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
        rows.append(row);
    }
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
    sqlite3_free(error);
    sqlite3_close(db);
}

int rowCount(const QString &path, const QString &table)
{
    const auto rows = query(path, QStringLiteral("select count(*) from ") + table);
    return rows.isEmpty() ? -1 : rows[0][0].toInt();
}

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

HeldRead::HeldRead(const QString &path)
{
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &m_db), SQLITE_OK);
    // A table every file of the app has once it was opened.
    EXPECT_EQ(sqlite3_prepare_v2(m_db, "select name from sqlite_master", -1, &m_reading, nullptr), SQLITE_OK)
        << sqlite3_errmsg(m_db);
    EXPECT_EQ(sqlite3_step(m_reading), SQLITE_ROW) << sqlite3_errmsg(m_db);
}

HeldRead::~HeldRead()
{
    sqlite3_finalize(m_reading);
    sqlite3_close(m_db);
}

} // namespace SqliteFile
