#pragma once

#include <QString>
#include <functional>

// A deferred text field of one stored row (TableSchema, "deferred"), read by a thread other
// than the store's on a read-only connection of its own, which the write-ahead log lets read
// beside the store's connection. Made on the store's thread; run() once on any thread, which
// gives the text to take; then, back on the store's thread, finish() reports a failure through
// the store (never from the other thread) and tells the outcome again.
class DeferredTextRead
{
public:
    enum class Outcome { Read, RowGone, Failed };
    using FailureReport = std::function<void(int code, const QString &message)>;

    DeferredTextRead(
        QString path, QString sql, QString keyParameter, int key, qint64 storedBytes, FailureReport report);

    // The text's size in the row when the read was made, in bytes of UTF-8.
    qint64 storedBytes() const { return m_storedBytes; }

    Outcome run();
    // After run(), on the store's thread: a failure is reported once.
    Outcome finish();
    QString takeText() { return std::move(m_text); }

private:
    void fail(struct sqlite3 *db);

    QString m_path;
    QString m_sql;
    QString m_keyParameter;
    int m_key;
    qint64 m_storedBytes;
    FailureReport m_report;
    Outcome m_outcome = Outcome::Failed;
    QString m_text;
    int m_code = 0;
    QString m_message;
};
