#pragma once

#include "IDBDelegate.h"

#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class DeferredTextRead;
class EventDispatcher;
class TableMapper;
struct sqlite3;

// The store over one SQLite file in the private storage directory. A failure outside a save
// writes "DBDelegate Error: <code>: <message>", raises "errorLoadingDataFromDatabase" on the
// bus and returns none; an SQL error inside a save or delete is rolled back and written as a
// diagnostic line, and the first of them in a run also raises "errorLoadingDataFromDatabase"
// (a read-only or full disk fails every save: the user hears of it once, not at every write).
// A file SQLite reports as damaged is set aside (DamagedDatabaseFile): at once when the first
// read of a run finds it, else at the next start.
class DBDelegate : public IDBDelegate
{
public:
    explicit DBDelegate(EventDispatcher &bus);
    ~DBDelegate() override;

    using IDBDelegate::clearTable;
    using IDBDelegate::load;
    using IDBDelegate::loadAll;
    using IDBDelegate::replaceAll;
    using IDBDelegate::saveAll;

    void initWithDatabase(const QString &fileName) override;
    QSharedPointer<QObject> load(int key, const RecordType &type) override;
    bool loadAll(const RecordType &type, RecordList &out) override;
    std::optional<int> createEntity(QObject *record) override;
    void deleteEntity(QObject *record) override;
    void clearTable(const RecordType &type) override;
    bool replaceAll(const RecordType &type, const QList<QObject *> &records) override;
    bool saveAll(const QList<QObject *> &records) override;
    void beginBatch() override;
    void endBatch() override;

    // Called for each batch whose writes did not reach the file (its commit failed, or SQLite
    // dropped its transaction), with the records whose saves inside it had succeeded: for
    // their owners those saves failed after all. Called while the owner lives.
    using BatchFailureHandler = std::function<void(const QSet<const QObject *> &unsaved)>;
    void onBatchFailed(const QObject *owner, BatchFailureHandler handler);

    QString databasePath() const { return m_path; }

private:
    bool isOpen();
    void reportFailure(int code, const QString &message);
    void reportMapperFailure();
    // Damage met after the first read: the next start sets the file aside.
    void noteDamage(int code, const QString &message);
    // Writes the mapper's error and rolls the transaction back; when that ended the whole batch,
    // the batch's records get their keys from before it (so callers restore their own first).
    void rollBack();
    bool needsWrite(QObject *record);
    bool beginWrite(); // opens the batch's transaction first when one is pending
    void written(QObject *record, int keyBefore); // after the record's write committed
    void commitBatch();
    void forgetBatch(); // the batch's writes are gone: keys back, records still unsaved
    static void restoreKeys(const QList<QPair<QObject *, int>> &keysBefore);
    void close();
    sqlite3 *openConnection(); // on the file; a failure is reported and gives null
    void useConnection(); // m_db, once it is known to read, becomes the main connection
    void reportConnectionFailure(sqlite3 *db, int rc); // reports and closes db
    // Sets a damaged file aside and opens a new one in its place, with the rows of the user's
    // own records that still read in the old one (they cannot be downloaded again).
    void startOver(int code, const QString &message);
    void keepPointerMaps(); // on the main connection, before its first table
    // The first read of a run that finds the file damaged starts over with a new file.
    template <class Read> bool readOrStartOver(Read read);
    // Loaded records read their deferred fields from their row at first use (TableSchema);
    // before rows go (a clear, a replace, a delete), the records still alive read theirs.
    void deferFields(const RecordList &records, const RecordType &type);
    void readDeferred(QObject *record, int key);
    // A read of a deferred text on another thread, over a connection of its own; none without a
    // write-ahead log (a reader would then hold up the store's commits) or for an empty text.
    std::shared_ptr<DeferredTextRead> readDeferredElsewhere(const QMetaObject &meta, int key, QLatin1String field);
    void readDeferredBeforeRowsGo(const QMetaObject &meta, std::optional<int> key = std::nullopt);

    EventDispatcher &m_bus;
    QString m_path;
    sqlite3 *m_db = nullptr;
    std::unique_ptr<TableMapper> m_mapper;
    bool m_rollBackReported = false;
    bool m_readOnce = false;
    bool m_writeAheadLog = false; // the main connection's journal mode is "wal"

    struct Written
    {
        QPointer<QObject> record;
        int keyBefore;
        quint32 changeCount; // the record's count when written: a later change keeps it unsaved
    };
    // Reached by the records' deferred loads, which may outlive the store.
    struct Handle
    {
        DBDelegate *store;
    };
    std::shared_ptr<Handle> m_handle = std::make_shared<Handle>(Handle {this});
    struct Deferred
    {
        QPointer<QObject> record;
        int key; // of the row it was loaded from
    };
    QList<Deferred> m_deferred;

    int m_batchDepth = 0;
    bool m_batchOpen = false; // the batch's transaction is open on the main connection
    QList<Written> m_batchWrites;
    QList<QPair<QPointer<const QObject>, BatchFailureHandler>> m_batchFailureHandlers;
};
