/*
 * Checks how a processor turns the JSON history of an indicator into lookup lists, captions and
 * data points. Lists and captions of a short document are written during the start call, while its
 * rows are worked off on later frames and then cached and handed to the callback. Documents above
 * a size limit are parsed on a pool thread first, so there even the lists come later. Most tests
 * drive the frames by hand through ManualFrames and keep the output in MemoryStore; others use the
 * shared runner, the indicator model or a database file. The database tests also hold back the
 * pool thread, to fix what happens before a stored row is read.
 */
#include "utils/IndicatorDataPointProcessor.h"
#include "TempStorage.h"
#include "events/ErrorEvent.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "model/vo/IndicatorVO.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ManualFrames : public FrameClock
{
public:
    qint64 elapsedNs() const override { return 0; } // time stands still: one frame runs a task to its end
    // Emitting the signal runs the waiting tasks inside this call, so a test can check their
    // effects on the next line.
    void tick() { emit frame(); }
};

// The indicator model's lookup lists and point cache, in memory.
class MemoryStore : public IndicatorHistoryStore
{
public:
    void addHistoryMappingForIndicator(int dbId, const QString &key, const QStringList &list) override
    {
        lists[dbId][key] = list;
    }
    void cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points) override { cache[dbId] = points; }

    // Keyed by the indicator's id, then by the name of the list.
    QHash<int, QHash<QString, QStringList>> lists;
    QHash<int, IndicatorDataPoints> cache;
};

// The count tells a callback that never came from one that came with null, as points is empty in
// both cases.
struct Received
{
    int calls = 0;
    std::optional<IndicatorDataPoints> points;
};

QList<IndicatorDataPointVO> values(const IndicatorDataPoints &points)
{
    return points.records();
}

// The fixture keeps one indicator, store and processor for a whole test, so a test that starts
// several documents also checks that the processor can be used again. Such tests reset received
// themselves, since start() does not.
class Processor : public ::testing::Test
{
protected:
    // Starts a processor on the history; returns what the callback got during the start call.
    Received start(const QString &history, int dbId = 7)
    {
        indicator.setDbId(dbId);
        indicator.setHistory(history);
        processor.processIndicator(indicator, store, [this](const std::optional<IndicatorDataPoints> &p) {
            ++received.calls;
            received.points = p;
        });
        // Returned as a copy: the callback goes on writing to the member, while the caller keeps
        // what was there when the start call ended.
        return received;
    }
    // Frames until the callback came.
    void finish()
    {
        // The bound makes a callback that never comes a failed check instead of an endless loop.
        // Only frames are run here and no event loop, so tests that wait for another thread's
        // parse use qWaitFor instead.
        for (int i = 0; i < 10000 && received.calls == 0; ++i)
            frames.tick();
    }
    QStringList list(const QString &key) const { return store.lists.value(indicator.dbId()).value(key); }

    // The order of these members matters: the runner takes the address of the clock and the
    // processor that of the runner, and destruction in reverse order removes each user before what
    // it uses.
    ManualFrames frames;
    GreenThread runner {&frames};
    MemoryStore store;
    IndicatorVO indicator;
    IndicatorDataPointProcessor processor {true, &runner};
    Received received;
};

IndicatorDataPointVO point(const QString &unit, const QString &period, bool adjusted, const QString &geo, double v)
{
    return {unit, period, adjusted, geo, v};
}

// The members of a document without its outer braces, so that the same text fits into the flat and
// the wrapped form.
const char *members = R"("datTypeLabels": {"adjusted": "Seasonally Adjusted", "notAdjusted": "Not Adjusted"},
    "units": ["K", "PCT"], "timePeriods": ["Jan2013", "Feb2013"], "adjusted": ["yes", "no"],
    "geoLevels": ["United States", "South"])";
// A row holds four positions, into units, periods, adjusted and geo levels, and then the value.
// [1, 1, 1, 1, "3.25"] thus reads as PCT, Feb2013, "no", South and 3.25, with the number taken
// from a text; the empty text in the last row counts as 0.
const char *rows = R"([[0, 0, 0, 0, 12.5], [1, 1, 1, 1, "3.25"], [0, 1, 0, 1, ""]])";
} // namespace

TEST_F(Processor, FlatAndWrappedDocumentsGiveTheSamePoints)
{
    const QString flat = QStringLiteral("{%1, \"data\": %2}").arg(members, rows);
    const QString wrapped = QStringLiteral("{\"data\": {%1, \"data\": %2}}").arg(members, rows);
    const QList<IndicatorDataPointVO> expected {
        point("K", "Jan2013", true, "United States", 12.5),
        point("PCT", "Feb2013", false, "South", 3.25),
        point("K", "Feb2013", true, "South", 0),
    };
    for (const QString &history : {flat, wrapped}) {
        received = {};
        // No callback yet, but the lists and captions checked next are already in place: only the
        // rows wait for frames.
        EXPECT_EQ(start(history).calls, 0);
        EXPECT_EQ(list(IndicatorHistoryDataTypes::UNITS), (QStringList {"K", "PCT"}));
        EXPECT_EQ(list(IndicatorHistoryDataTypes::TIME_PERIODS), (QStringList {"Jan2013", "Feb2013"}));
        EXPECT_EQ(list(IndicatorHistoryDataTypes::ADJUSTED), (QStringList {"yes", "no"}));
        EXPECT_EQ(list(IndicatorHistoryDataTypes::GEO_LEVEL), (QStringList {"United States", "South"}));
        EXPECT_EQ(indicator.adjustedHistoryLabel(), "Seasonally Adjusted");
        EXPECT_EQ(indicator.nonAdjustedHistoryLabel(), "Not Adjusted");
        finish();
        ASSERT_EQ(received.calls, 1);
        ASSERT_TRUE(received.points);
        EXPECT_EQ(values(*received.points), expected);
        EXPECT_TRUE(store.cache.value(7) == *received.points); // the same point objects
        // The step count runs on over both starts: three rows take 4 steps, so it is 4 after the
        // flat document and 8 after the wrapped one.
        EXPECT_EQ(processor.statistics().steps, 4 * (history == flat ? 1 : 2)); // n rows, n + 1 steps
    }
}

TEST_F(Processor, SingleValuesBecomeOneElementLists)
{
    // Each list is given as a bare value here. Even the number 2013, which yields no text, still
    // gives a list of one element, so positions keep their meaning.
    start(R"({"units": "K", "timePeriods": 2013, "adjusted": 1, "geoLevels": "West",
              "data": [[0, 0, 0, 0, 1], [1, 0, 1, 0, 2]]})");
    EXPECT_EQ(list(IndicatorHistoryDataTypes::UNITS), QStringList {"K"});
    ASSERT_EQ(list(IndicatorHistoryDataTypes::TIME_PERIODS).size(), 1);
    EXPECT_TRUE(list(IndicatorHistoryDataTypes::TIME_PERIODS).at(0).isNull()); // not a text: absent
    EXPECT_EQ(list(IndicatorHistoryDataTypes::ADJUSTED), QStringList {"1"});
    EXPECT_EQ(list(IndicatorHistoryDataTypes::GEO_LEVEL), QStringList {"West"});
    finish();
    ASSERT_TRUE(received.points);
    ASSERT_EQ(received.points->size(), 2);
    const IndicatorDataPointVO a = received.points->record(0), b = received.points->record(1);
    EXPECT_EQ(a.unit, "K");
    EXPECT_TRUE(a.adjusted); // the number 1 reads as the text "1"
    EXPECT_TRUE(b.unit.isNull()); // index 1 lies outside the one-element list
    EXPECT_FALSE(b.adjusted);
    EXPECT_EQ(b.geoLevel, "West");
}

TEST_F(Processor, CaptionsOfIndicator252AreInThousands)
{
    const struct
    {
        int dbId;
        const char *labels;
        const char *adjusted;
        const char *notAdjusted;
    } cases[] = {
        {252, R"({"adjusted": "SA", "notAdjusted": "NSA"})", "SA, in Thousands", "NSA, in Thousands"},
        {252, R"({"adjusted": "SA", "notAdjusted": ""})", "SA, in Thousands", ""},
        {251, R"({"adjusted": "SA", "notAdjusted": "NSA"})", "SA", "NSA"},
        {252, R"({"adjusted": "SA"})", "SA, in Thousands", ""},
    };
    for (const auto &c : cases) {
        IndicatorVO vo;
        vo.setDbId(c.dbId);
        vo.setHistory(QStringLiteral(R"({"datTypeLabels": %1, "data": []})").arg(c.labels));
        IndicatorDataPointProcessor p(false, &runner);
        // No frame is run, as the captions are set during this call; the processor then goes out
        // of scope with its task still waiting.
        p.processIndicator(vo, store);
        EXPECT_EQ(vo.adjustedHistoryLabel(), c.adjusted) << c.dbId << c.labels;
        EXPECT_EQ(vo.nonAdjustedHistoryLabel(), c.notAdjusted) << c.dbId << c.labels;
        // Called on its own this step sets the captions anew from the document, so the suffix that
        // indicator 252 got above is gone again.
        IndicatorDataPointProcessor::processAdjustedLabels(vo); // the plain captions
        EXPECT_EQ(vo.adjustedHistoryLabel(), "SA");
    }

    // Without captions in the document both stay as they were.
    indicator.setAdjustedHistoryLabel("kept");
    start(R"({"data": []})");
    EXPECT_EQ(indicator.adjustedHistoryLabel(), "kept");
}

TEST_F(Processor, EmptyDataGivesAnEmptyCachedListOneFrameLater)
{
    EXPECT_EQ(start(R"({"data": []})").calls, 0);
    // A single frame is enough: with no rows there is still the one closing step that caches the
    // points and calls back.
    frames.tick();
    ASSERT_EQ(received.calls, 1);
    ASSERT_TRUE(received.points);
    EXPECT_TRUE(received.points->isEmpty());
    ASSERT_TRUE(store.cache.contains(7));
    EXPECT_TRUE(store.cache.value(7).isEmpty());
    // With its last task done the runner no longer listens to the clock.
    EXPECT_FALSE(frames.isListening());
}

TEST_F(Processor, UnusableHistoryCallsBackWithNullDuringTheStart)
{
    // In turn: no text, no JSON, JSON whose root is no object, an object without data, and data
    // that is null.
    for (const char *history : {"", "not json", "[1, 2]", R"({"units": ["K"]})", R"({"data": null})"}) {
        received = {};
        const Received during = start(QString::fromLatin1(history));
        EXPECT_EQ(during.calls, 1) << history;
        EXPECT_FALSE(during.points) << history;
        EXPECT_FALSE(processor.isRunning()) << history;
        EXPECT_TRUE(store.cache.isEmpty()) << history;
        // The fourth document does have units, yet nothing is stored: a document without usable
        // data leaves no trace in the lists.
        EXPECT_TRUE(store.lists.isEmpty()) << history;
    }
}

namespace {
// A document long enough to be parsed on another thread, with its expected points.
struct LongHistory
{
    QString text;
    QList<IndicatorDataPointVO> points;
};
LongHistory longHistory(bool wrapped, int rowCount = 3000)
{
    LongHistory h;
    QString data;
    for (int i = 0; i < rowCount; ++i) {
        // The position i % 2 fills all four places. Row 1 becomes [1, 1, 1, 1, 0.5], expected
        // below as PCT, Feb2013, not adjusted, South, 0.5. The values must survive arg()'s default
        // of six significant digits for the exact comparison to hold; with 3000 rows the largest
        // is 1499.5.
        data += QStringLiteral("%1[%2, %2, %2, %2, %3]").arg(i ? "," : "").arg(i % 2).arg(i * 0.5);
        h.points.append(point(i % 2 ? "PCT" : "K", i % 2 ? "Feb2013" : "Jan2013", i % 2 == 0,
            i % 2 ? "South" : "United States", i * 0.5));
    }
    h.text = wrapped ? QStringLiteral("{\"data\": {%1, \"data\": [%2]}}").arg(members, data)
                     : QStringLiteral("{%1, \"data\": [%2]}").arg(members, data);
    return h;
}
} // namespace

TEST_F(Processor, ALongHistoryIsParsedElsewhereWithTheSameHeaderAndPoints)
{
    for (bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "flat");
        received = {};
        // Lists and caption are emptied before each round, or the second could pass on what the
        // first left behind.
        store.lists.clear();
        indicator.setAdjustedHistoryLabel(QString());
        const LongHistory h = longHistory(wrapped);
        // Guards the test itself: were the limit raised above this length, the text would be
        // parsed during the start call and the other thread never tried.
        ASSERT_GT(h.text.size(), IndicatorDataPointProcessor::SYNCHRONOUS_PARSE_LIMIT);
        EXPECT_EQ(start(h.text).calls, 0);
        EXPECT_TRUE(processor.isRunning());
        // Both are needed here: qWaitFor lets events through between the checks, and the tick
        // inside runs the rows once the parse has arrived.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                frames.tick();
                return received.calls > 0;
            },
            60000));
        ASSERT_EQ(received.calls, 1);
        ASSERT_TRUE(received.points);
        EXPECT_EQ(values(*received.points), h.points);
        EXPECT_TRUE(store.cache.value(7) == *received.points);
        EXPECT_EQ(list(IndicatorHistoryDataTypes::UNITS), (QStringList {"K", "PCT"}));
        EXPECT_EQ(list(IndicatorHistoryDataTypes::GEO_LEVEL), (QStringList {"United States", "South"}));
        EXPECT_EQ(indicator.adjustedHistoryLabel(), "Seasonally Adjusted");
        EXPECT_EQ(indicator.nonAdjustedHistoryLabel(), "Not Adjusted");
        EXPECT_FALSE(processor.isRunning());
    }
}

TEST_F(Processor, ALongUnusableHistoryCallsBackWithNullOnceParsed)
{
    const QString longRows = longHistory(false).text;
    // The first text lacks only its closing brace. The second is valid JSON, but its rows stand
    // under another name, so it has no data.
    for (const QString &history : {longRows.left(longRows.size() - 1), // cut short: not JSON
             QString(longRows).replace(QStringLiteral("\"data\""), QStringLiteral("\"rows\""))}) {
        received = {};
        // Unlike a short unusable text, a long one is not known to be unusable yet, so the null
        // comes after the start call has returned.
        EXPECT_EQ(start(history).calls, 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                frames.tick();
                return received.calls > 0;
            },
            60000));
        EXPECT_EQ(received.calls, 1);
        EXPECT_FALSE(received.points);
        EXPECT_FALSE(processor.isRunning());
        EXPECT_TRUE(store.cache.isEmpty());
        EXPECT_TRUE(store.lists.isEmpty());
    }
}

TEST_F(Processor, ALongParseOfADestroyedOrRestartedProcessorIsNotHeard)
{
    const LongHistory h = longHistory(false);
    int heard = 0;
    {
        // Goes out of scope right after the start, while its parse may still be waiting or running
        // on the pool.
        IndicatorDataPointProcessor gone(false, &runner);
        indicator.setHistory(h.text);
        gone.processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &) { ++heard; });
    }
    // The parse has to be over before the count is checked; otherwise the test could pass merely
    // because the result was not ready.
    QThreadPool::globalInstance()->waitForDone();
    frames.tick();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(runner.activeCount(), 0);

    // Started again with a short document before the long one was parsed: only the short one counts.
    indicator.setHistory(h.text);
    processor.processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &) { ++heard; });
    // The second start on the same processor takes the place of the first, whose callback must
    // then stay silent for good.
    start(QStringLiteral("{%1, \"data\": %2}").arg(members, rows));
    QThreadPool::globalInstance()->waitForDone();
    finish();
    // Further frames give a late result of the long document the chance to be heard wrongly, or to
    // call back a second time.
    for (int i = 0; i < 5; ++i)
        frames.tick();
    EXPECT_EQ(heard, 0);
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.points->size(), 3);
}

TEST_F(Processor, ALongParseReadsOnlyItsOwnCopyOfTheText)
{
    // The other thread holds the text as it was at the start: the record may change its
    // history or go away meanwhile (a new download), many times over (run under ASan).
    const LongHistory h = longHistory(true);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        received = {};
        auto owner = std::make_unique<IndicatorVO>();
        owner->setDbId(7);
        owner->setHistory(h.text);
        processor.processIndicator(*owner, store, [this](const std::optional<IndicatorDataPoints> &p) {
            ++received.calls;
            received.points = p;
        });
        // The text the parse was given is replaced at once. In odd rounds the whole record goes as
        // well, so both a changed and a vanished owner are met.
        owner->setHistory(QStringLiteral("{}"));
        if (i % 2)
            owner.reset();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                frames.tick();
                return received.calls > 0;
            },
            60000));
        ASSERT_TRUE(received.points);
        EXPECT_EQ(values(*received.points), h.points);
        // Only a record that still exists can get its captions. It gets those of the text the
        // parse was started with, although its own history now reads "{}".
        if (owner) {
            EXPECT_EQ(owner->adjustedHistoryLabel(), "Seasonally Adjusted");
        }
    }
}

TEST_F(Processor, OddRowsAndValues)
{
    // Seven entries, of which 7 and [0, 0, 0] give no point. The five points are, in order, those
    // with null, "abc", " 4 ", the odd positions and the extra sixth element.
    start(R"({"units": ["K"], "timePeriods": ["Jan2013"], "adjusted": ["1"], "geoLevels": ["West"],
              "data": [7, [0, 0, 0], [0, 0, 0, 0, null], [0, 0, 0, 0, "abc"], [0, 0, 0, 0, " 4 "],
                       ["0", 0.9, -1, 5, 2], [0, 0, 0, 0, 1, "extra"]]})");
    finish();
    ASSERT_TRUE(received.points);
    const QList<IndicatorDataPointVO> p = values(*received.points);
    ASSERT_EQ(p.size(), 5); // the number and the short row are skipped
    EXPECT_EQ(p[0].value, 0);
    // A text that is no number gives NaN, which never equals itself and so needs isnan.
    EXPECT_TRUE(std::isnan(p[1].value));
    EXPECT_EQ(p[2].value, 4);
    EXPECT_EQ(p[3].unit, "K"); // "0" and 0.9 are position 0
    EXPECT_EQ(p[3].timePeriod, "Jan2013");
    EXPECT_FALSE(p[3].adjusted); // -1 finds nothing
    // Position 5 lies outside the one-element list and leaves the field null; the rest of the row
    // is kept.
    EXPECT_TRUE(p[3].geoLevel.isNull());
    EXPECT_EQ(p[4].value, 1);
}

TEST_F(Processor, ACallbackThatThrowsOrDestroysTheProcessorIsHarmless)
{
    indicator.setHistory(R"({"data": [[0, 0, 0, 0, 1]]})");
    // The exception must not leave the frame or keep the task alive. The points are in the cache
    // all the same.
    processor.processIndicator(
        indicator, store, [](const std::optional<IndicatorDataPoints> &) { throw std::runtime_error("x"); });
    frames.tick();
    frames.tick();
    EXPECT_TRUE(store.cache.contains(indicator.dbId()));
    EXPECT_FALSE(processor.isRunning());

    // A plain pointer, because the callback deletes the processor while the runner is still in its
    // step. Nothing may touch it after that.
    auto *owned = new IndicatorDataPointProcessor(true, &runner);
    bool called = false;
    owned->processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &) {
        called = true;
        delete owned;
    });
    frames.tick();
    // The second frame would reach into the deleted processor if its task were still listed.
    frames.tick();
    EXPECT_TRUE(called);
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST(ProcessorOnTheSharedRunner, FinishesOnRealFrames)
{
    MemoryStore store;
    IndicatorVO indicator;
    indicator.setDbId(3);
    QString data;
    for (int i = 0; i < 500; ++i)
        data += QStringLiteral("%1[0, 0, 0, 0, %2]").arg(i ? "," : "").arg(i);
    indicator.setHistory(QStringLiteral(R"({"units": "K", "data": [%1]})").arg(data));
    IndicatorDataPointProcessor processor;
    std::optional<IndicatorDataPoints> points;
    // The runner is shared by the whole process, so the test compares with the count found here
    // and does not assume zero.
    const int before = GreenThread::shared().activeCount();
    processor.processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &p) { points = p; });
    EXPECT_EQ(GreenThread::shared().activeCount(), before + 1); // the rows wait for the frames
    // Real frames come only while the event loop runs, which qWaitFor sees to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return points.has_value(); }, 5000));
    EXPECT_EQ(points->size(), 500);
    EXPECT_EQ(points->at(499)->value, 499);
    EXPECT_EQ(GreenThread::shared().activeCount(), before);
}

// Puts the real model in place of the in-memory store, to show that what the processor writes can
// be read back through the model's own getters.
TEST(ProcessorWithTheIndicatorModel, ListsAndPointsLandInTheModel)
{
    EventDispatcher bus;
    DBDelegate store(bus);
    IndicatorModel model(store);
    ManualFrames frames;
    GreenThread runner(&frames);
    IndicatorVO indicator;
    indicator.setDbId(12);
    indicator.setHistory(R"({"units": ["K"], "timePeriods": ["Jan2013"], "adjusted": "yes", "geoLevels": ["West"],
                             "data": [[0, 0, 0, 0, 5]]})");
    IndicatorDataPointProcessor processor(true, &runner);
    std::optional<IndicatorDataPoints> points;
    processor.processIndicator(indicator, model, [&](const std::optional<IndicatorDataPoints> &p) { points = p; });
    EXPECT_EQ(model.getHistoryDataMappingForIndicator(12, "adjusted"), QStringList {"yes"});
    EXPECT_FALSE(model.getDataPointsForIndicator(12)); // rows come with the frames
    frames.tick();
    ASSERT_TRUE(points);
    ASSERT_TRUE(model.getDataPointsForIndicator(12));
    EXPECT_TRUE(*model.getDataPointsForIndicator(12) == *points);
    EXPECT_EQ(points->geoLevel(0), "West");
    EXPECT_TRUE(points->at(0)->adjusted);

    indicator.setDbId(13);
    indicator.setHistory(R"({"data": []})");
    processor.processIndicator(indicator, model, [&](const std::optional<IndicatorDataPoints> &p) { points = p; });
    frames.tick();
    // An indicator without points must differ from one not yet processed: the getter gives an
    // empty list here, but no value at all for indicator 12 before its frame.
    ASSERT_TRUE(model.getDataPointsForIndicator(13)); // an empty history is cached as such
    EXPECT_TRUE(model.getDataPointsForIndicator(13)->isEmpty());
}

namespace {
// Works on records loaded from a database, whose long history text stays in its row until it is
// asked for. The processor's lists still go to memory, so that the store is used for the records
// alone.
class ProcessorOnTheStore : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        // Registered before the database is opened, so that an error while opening would be
        // counted too.
        bus.addEventListener(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [this](const Event &) {
            ++errorEvents;
            errorOnThisThread = QThread::currentThread() == qApp->thread();
        });
        store.initWithDatabase("Brevanta.db");
    }

    EventDispatcher bus;
    DBDelegate store {bus};
    ManualFrames frames;
    GreenThread runner {&frames};
    MemoryStore lists;
    IndicatorDataPointProcessor processor {true, &runner};
    int errorEvents = 0;
    bool errorOnThisThread = false;
};

// Holds the pool's one thread until released, so that what happens "meanwhile" happens
// before the other thread reads the row.
class HeldPool
{
public:
    HeldPool()
    {
        // Earlier jobs have to finish first; then the pool is cut to one thread, and the job
        // started here blocks it. Whatever the processor queues afterwards waits behind the gate.
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    void release() { m_gate.release(); }
    ~HeldPool()
    {
        // Releases once more, whether or not release() was called: after an early return from a
        // failed ASSERT the wait below would otherwise never end. The wait also keeps the gate
        // alive until the blocked job has left it.
        m_gate.release();
        QThreadPool::globalInstance()->waitForDone();
        // The pool belongs to the whole process, so later tests need its threads back.
        QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    }

private:
    QSemaphore m_gate;
};
} // namespace

TEST_F(ProcessorOnTheStore, ALongStoredHistoryIsReadFromItsRowOnTheOtherThreadAndStaysThereInTheRecord)
{
    const LongHistory h = longHistory(false);
    struct Case
    {
        const char *meanwhile;
        // Runs after the start call and before the pool thread is let go.
        std::function<void(DBDelegate &, const QString &path)> act;
        bool points;
        int errors;
    };
    const Case cases[] = {
        {"nothing", [](DBDelegate &, const QString &) {}, true, 0},
        // The record then holds the text, read before its row went.
        {"a download replaces the rows",
            [](DBDelegate &s, const QString &) {
                // Replaces all rows by that of one blank record, so the row with the long history
                // is gone before the reader gets its turn.
                s.replaceAll(QList<QSharedPointer<IndicatorVO>> {QSharedPointer<IndicatorVO>::create()});
            },
            true, 0},
        {"the file goes", [](DBDelegate &, const QString &path) { ASSERT_TRUE(QFile::rename(path, path + ".gone")); },
            false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        IndicatorVO vo;
        vo.setDbId(7);
        vo.setHistory(h.text);
        ASSERT_TRUE(store.loadAll<IndicatorVO>()); // the table exists
        store.clearTable<IndicatorVO>();
        ASSERT_TRUE(store.createEntity(&vo));
        // The record has to come from the store: vo carries the text itself, while the loaded one
        // has left it in its row.
        const auto record = store.loadAll<IndicatorVO>().value().first();
        errorEvents = 0;

        // Two levels: the outer tells whether the callback came at all, the inner whether it
        // brought points or null.
        std::optional<std::optional<IndicatorDataPoints>> received;
        {
            // In a block of its own, so that the pool is idle and back to its usual size before
            // the results are compared.
            HeldPool pool;
            processor.processIndicator(
                *record, lists, [&](const std::optional<IndicatorDataPoints> &p) { received = p; });
            EXPECT_TRUE(processor.isRunning());
            c.act(store, storagePath("Brevanta.db"));
            pool.release();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    frames.tick();
                    return received.has_value();
                },
                60000));
        }
        EXPECT_EQ(received->has_value(), c.points);
        if (c.points) {
            EXPECT_EQ(values(**received), h.points);
        }
        // A read that fails is reported exactly once, and the callback still comes, with null.
        EXPECT_EQ(errorEvents, c.errors);
        if (c.errors) {
            EXPECT_TRUE(errorOnThisThread); // reported on the store's thread, not the reader's
        }
        if (c.meanwhile == std::string("nothing")) {
            EXPECT_TRUE(record->hasDeferredFields()); // the record still leaves it in the row
            EXPECT_EQ(record->history(), h.text);
        }
        // Puts the file back under its name, so that whatever uses the store next finds its
        // database again.
        if (c.errors) {
            ASSERT_TRUE(QFile::rename(storagePath("Brevanta.db") + ".gone", storagePath("Brevanta.db")));
        }
    }
}

TEST_F(ProcessorOnTheStore, AShortOrEmptyStoredHistoryIsReadOnTheStoresThreadDuringTheStart)
{
    ASSERT_TRUE(store.loadAll<IndicatorVO>()); // the table exists
    for (const QString &history : {QString(), QStringLiteral("{\"units\": [\"K\"], \"data\": [[0, 0, 0, 0, 5]]}")}) {
        SCOPED_TRACE(history.toStdString());
        store.clearTable<IndicatorVO>();
        lists.lists.clear();
        IndicatorVO vo;
        vo.setDbId(7);
        vo.setHistory(history);
        ASSERT_TRUE(store.createEntity(&vo));
        const auto record = store.loadAll<IndicatorVO>().value().first();
        // The loaded record can tell whether there is a history at all.
        EXPECT_EQ(record->hasHistory(), !history.isEmpty());

        int calls = 0;
        processor.processIndicator(*record, lists, [&](const std::optional<IndicatorDataPoints> &) { ++calls; });
        // The empty history brings its null during the start call. The short one has stored its
        // lists by now but still waits for a frame with its row.
        EXPECT_EQ(calls, history.isEmpty() ? 1 : 0); // an empty one is no document, at once
        EXPECT_EQ(lists.lists.value(7).value(IndicatorHistoryDataTypes::UNITS),
            history.isEmpty() ? QStringList() : QStringList {"K"});
        frames.tick();
        // One call for both: the frame delivers the short history's points, and does not call back
        // again for the empty one.
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(ProcessorOnTheStore, ARowReadForAProcessorThatWentIsNotHeard)
{
    IndicatorVO vo;
    vo.setDbId(7);
    vo.setHistory(longHistory(false).text);
    ASSERT_TRUE(store.createEntity(&vo));
    const auto record = store.loadAll<IndicatorVO>().value().first();
    int heard = 0;
    {
        // The nesting sets the order: the processor goes while its read is still held back, then
        // the file is removed, and only the end of this outer block lets the read run and waits
        // for it.
        HeldPool pool;
        {
            IndicatorDataPointProcessor gone(false, &runner);
            gone.processIndicator(*record, lists, [&](const std::optional<IndicatorDataPoints> &) { ++heard; });
        }
        ASSERT_TRUE(QFile::remove(storagePath("Brevanta.db"))); // a failed read, too, goes unheard
    }
    frames.tick();
    EXPECT_EQ(heard, 0);
    // The failure is dropped along with the result: without a processor to serve, not even the
    // error event is sent.
    EXPECT_EQ(errorEvents, 0);
    EXPECT_EQ(runner.activeCount(), 0);
}
