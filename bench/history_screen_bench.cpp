// The detail screen of an indicator with a long history, in the whole app window on the
// software renderer: the gaps between the frames the window renders while the history is
// processed (frame timestamps from the window; the first gap holds the screen's creation
// step, which starts the processing), the time from the tap to the
// chart drawn with the points, and the heap held for each point while the screen shows them
// and after it has gone, against the same screen of a short history. An item that animates
// all the time (as a busy spinner or a slide does) keeps the window asking for frames, so
// that every frame the display would show is rendered; the documents are the sample
// services' (most values as text), of 100,000 and 1,000,000 rows.
#include "Brevanta.h"
#include "RefusingPort.h"
#include "components/HistoryChartItem.h"
#include "components/PopupView.h"
#include "configuration/Context.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "navigation/ViewManager.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "presentation/IndicatorDetailPresentationModel.h"
#include "support/SampleData.h"
#include "support/ScreenBenchApp.h"
#include "views/SimpleView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

namespace {
constexpr int kDbId = SampleData::kMillionRowsDbId; // also the 100,000-row set's flat history
static_assert(kDbId == SampleData::kHundredThousandRowsDbId);
// An indicator with the sample data's own short history: the same screen's heap without the
// long history's points.
constexpr int kShortDbId = 1;
constexpr double kGapAimMs = 20;
constexpr double kBytesPerPointAim = 64;

// Bytes the heap holds now (the allocator's own count, not the pages it keeps).
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

struct Run
{
    double longestGapMs = 0;
    double creationGapMs = 0; // the gap that holds the screen's creation step
    double longestLaterGapMs = 0; // the longest after it
    double textBytes = 0; // the history text that the record holds (none while it stays in its row)
    double heldBytes = 0; // heap added while the screen shows the points, the text apart
    double leftBytes = 0; // heap still added once the screen has gone, the text apart
    int frames = 0;
    double processingMs = 0; // from the start of the processing to the points
    double tapToChartMs = 0; // from the tap to the chart drawn with the points
    qsizetype points = 0;
    // The points' heap: the long history's against the short one's, for each point more.
    double heldPerPoint = 0; // while the screen shows them
    double leftPerPoint = 0; // once it has gone
    double residentAddedMb = 0;
};

// The app over a store that holds one indicator with the history, started offline.
class App
{
public:
    explicit App(int rows)
        : m_rows(rows)
    {
        Device::instance().setStorageDirectory(m_dir.path());
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), RefusingPort::url());
        {
            EventDispatcher scratch;
            DBDelegate store(scratch);
            store.initWithDatabase(QStringLiteral("Brevanta.db"));
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(kDbId);
            vo->setTitle(QStringLiteral("Housing Starts"));
            vo->setPubDate(QDateTime::currentDateTime().addDays(-3));
            vo->setHistory(QString::fromUtf8(SampleData::historyDocument(
                rows == 1000000 ? SampleData::millionRows() : SampleData::hundredThousandRows(), kDbId)));
            auto shortOne = QSharedPointer<IndicatorVO>::create();
            shortOne->setDbId(kShortDbId);
            shortOne->setTitle(QStringLiteral("Advance Retail Sales"));
            shortOne->setPubDate(QDateTime::currentDateTime().addDays(-4));
            shortOne->setHistory(QString::fromUtf8(SampleData::historyDocument(SampleData::standard(), kShortDbId)));
            store.replaceAll(QList<QSharedPointer<IndicatorVO>> {vo, shortOne});
        }
        m_app = std::make_unique<Brevanta>(nullptr);
        m_ok = m_app->load() && QTest::qWaitForWindowExposed(m_app->window());
        m_ok = m_ok && waitFor([this] { return dashboardShown(); }, 30000);
        m_app->close(); // the offline notice
        m_ok = m_ok && waitFor([this] { return !m_app->popupView()->isFading(); }, 5000);

        // Something on screen that animates all the time.
        m_engine = qmlEngine(m_app->window()->contentItem());
        QQmlComponent spinner(m_engine ? m_engine : &m_ownEngine);
        spinner.setData(R"(import QtQuick
            Rectangle { width: 12; height: 12; color: "#2a7ab0"; y: 2
                NumberAnimation on x { from: 2; to: 120; duration: 1000; loops: Animation.Infinite } })",
            QUrl());
        m_spinner.reset(qobject_cast<QQuickItem *>(spinner.create()));
        if (m_spinner)
            m_spinner->setParentItem(m_app->window()->contentItem());
        m_ok = m_ok && m_spinner;

        m_clock.start();
        QObject::connect(m_app->window(), &QQuickWindow::frameSwapped, m_app->window(),
            [this] { m_frames.push_back(m_clock.nsecsElapsed() / 1e6); });
    }
    ~App()
    {
        m_spinner.reset();
        m_app.reset();
        DeploymentSettings::clearOverrides();
    }
    bool ok() const { return m_ok; }

    Run openDetail(int dbId)
    {
        Run run;
        IndicatorModel &model = *m_app->context().beans().indicatorModel;
        // Its history stays in its row until the screen asks for it (as after any start).
        QSharedPointer<IndicatorVO> indicator = model.getIndicatorByDbId(dbId);
        if (!indicator) {
            std::fprintf(stderr, "no stored indicator\n");
            return run;
        }
        const double heapBefore = heapBytes(), residentBefore = residentBytes();

        const double tap = now();
        m_app->context().bus().dispatchEvent(NavigationEvent(
            NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(indicator.get())));
        // The screen is placed after the slide; its creation step starts the processing.
        SimpleView *screen = m_app->viewManager()->currentView();
        double started = -1;
        QObject::connect(screen, &SimpleView::creationComplete, screen, [&] { started = now(); });
        if (!waitFor([&] { return started >= 0; }, 10000)) {
            std::fprintf(stderr, "the detail screen was not placed\n");
            return run;
        }
        auto *detail = QQmlProperty::read(screen, "model").value<IndicatorDetailPresentationModel *>();
        auto *chart = screen->findChild<HistoryChartItem *>(QStringLiteral("chart"));
        if (!detail || !chart) {
            std::fprintf(stderr, "no detail screen with its chart\n");
            return run;
        }
        double pointsAt = detail->chartDataPoints().isEmpty() ? -1 : started, chartAt = -1;
        QObject::connect(detail, &IndicatorDetailPresentationModel::chartDataPointsChanged, detail, [&] {
            if (pointsAt < 0 && !detail->chartDataPoints().isEmpty())
                pointsAt = now();
        });
        QObject::connect(chart, &HistoryChartItem::drawn, chart, [&] {
            if (chartAt < 0 && pointsAt >= 0 && !chart->drawing().lines.isEmpty())
                chartAt = now();
        });
        if (!waitFor([&] { return chartAt >= 0 && !m_frames.empty() && m_frames.back() > chartAt; }, 60000)) {
            std::fprintf(stderr, "the chart was not drawn with the points\n");
            return run;
        }

        // The frames from the last one before the screen's creation step (which starts the
        // processing; a long stored history is read from its row by the reading thread) to the
        // first one after the points; the
        // gap that holds the creation step is counted apart as well.
        double previous = -1;
        for (double frame : m_frames) {
            if (frame <= started) {
                previous = frame;
                continue;
            }
            if (previous >= 0) {
                const double gap = frame - previous;
                run.longestGapMs = std::max(run.longestGapMs, gap);
                if (run.frames == 0)
                    run.creationGapMs = gap;
                else
                    run.longestLaterGapMs = std::max(run.longestLaterGapMs, gap);
            }
            ++run.frames;
            previous = frame;
            if (frame > pointsAt)
                break;
        }
        run.processingMs = pointsAt - started;
        run.points = detail->chartDataPoints().size();
        run.tapToChartMs = chartAt - tap;
        // The history text that the record holds, apart from the points (not read here when the
        // record left it in its row).
        run.textBytes = indicator->hasDeferredFields() ? 0 : 2.0 * double(indicator->history().size());
        run.heldBytes = heapBytes() - heapBefore - run.textBytes;
        run.residentAddedMb = (residentBytes() - residentBefore) / 1e6;

        m_app->context().bus().dispatchEvent(
            NavigationEvent(NavigationEvent::NAVIGATE_BACK, {}, NavigationEvent::TRANSITION_BACK));
        waitFor([this] { return dashboardShown(); }, 10000);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            waitFrames(2);
        }
        run.leftBytes = heapBytes() - heapBefore - run.textBytes;
        return run;
    }

private:
    double now() const { return m_clock.nsecsElapsed() / 1e6; }
    bool dashboardShown() const
    {
        ViewManager *vm = m_app->viewManager();
        return vm->currentView() && vm->currentView() == vm->dashboard() && !vm->isTransitionRunning();
    }
    // Runs the event loop (without sleeping between turns) until the condition holds.
    template <class Condition> bool waitFor(Condition condition, int timeoutMs)
    {
        QElapsedTimer timeout;
        timeout.start();
        while (!condition()) {
            if (timeout.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return true;
    }
    void waitFrames(int count)
    {
        const size_t until = m_frames.size() + size_t(count);
        waitFor([&] { return m_frames.size() >= until; }, 2000);
    }

    int m_rows;
    QTemporaryDir m_dir;
    std::unique_ptr<Brevanta> m_app;
    QQmlEngine *m_engine = nullptr;
    QQmlEngine m_ownEngine;
    std::unique_ptr<QQuickItem> m_spinner;
    QElapsedTimer m_clock;
    std::vector<double> m_frames;
    bool m_ok = false;
};

std::map<int, std::vector<Run>> g_runs;

void DetailScreenOfALongHistory(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // A new app each time: its first visit processes the history, a later one finds it cached.
        auto app = std::make_unique<App>(rows);
        if (!app->ok()) {
            state.SkipWithError("the app did not start");
            return;
        }
        const Run shortOne = app->openDetail(kShortDbId);
        state.ResumeTiming();
        Run run = app->openDetail(kDbId);
        if (run.frames == 0 || shortOne.frames == 0) {
            state.SkipWithError("the chart never showed the points");
            return;
        }
        const double more = double(run.points - shortOne.points);
        run.heldPerPoint = (run.heldBytes - shortOne.heldBytes) / more;
        run.leftPerPoint = (run.leftBytes - shortOne.leftBytes) / more;
        state.SetIterationTime(run.tapToChartMs / 1000);
        g_runs[rows].push_back(run);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    const Run &last = g_runs[rows].back();
    state.counters["longest_gap_ms"] = last.longestGapMs;
    state.counters["frames"] = last.frames;
    state.counters["processing_ms"] = last.processingMs;
    state.counters["held_bytes_per_point"] = last.heldPerPoint;
    state.counters["left_bytes_per_point"] = last.leftPerPoint;
    state.counters["resident_added_mb"] = last.residentAddedMb;
}
BENCHMARK(DetailScreenOfALongHistory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(100000)
    ->Arg(1000000);
} // namespace

int main(int argc, char **argv)
{
    const auto app = appScreenBenchApp(argc, argv);
    runBenchmarks(argc, argv);
    for (const auto &[rows, runs] : g_runs) {
        Run worst;
        for (const Run &r : runs) {
            worst.longestGapMs = std::max(worst.longestGapMs, r.longestGapMs);
            worst.creationGapMs = std::max(worst.creationGapMs, r.creationGapMs);
            worst.longestLaterGapMs = std::max(worst.longestLaterGapMs, r.longestLaterGapMs);
            worst.heldPerPoint = std::max(worst.heldPerPoint, r.heldPerPoint);
            worst.leftPerPoint = std::max(worst.leftPerPoint, r.leftPerPoint);
            worst.textBytes = std::max(worst.textBytes, r.textBytes);
            worst.processingMs = std::max(worst.processingMs, r.processingMs);
            worst.tapToChartMs = std::max(worst.tapToChartMs, r.tapToChartMs);
            worst.residentAddedMb = std::max(worst.residentAddedMb, r.residentAddedMb);
        }
        std::printf("figure: detail screen, history of %d rows: longest gap between rendered frames while it is "
                    "processed %.1f ms (aim <= %.0f ms): %.1f ms around the screen's creation step (which "
                    "starts the processing), %.1f ms after it; processing %.0f ms, tap to chart %.0f ms\n",
            rows, worst.longestGapMs, kGapAimMs, worst.creationGapMs, worst.longestLaterGapMs, worst.processingMs,
            worst.tapToChartMs);
        std::printf("figure: detail screen, history of %d rows: heap held for each point (against the same screen "
                    "of a short history) while shown %.0f bytes (aim <= %.0f), after leaving %.0f; besides, the "
                    "history text the record holds %.0f bytes a row; resident memory added %.0f MB\n",
            rows, worst.heldPerPoint, kBytesPerPointAim, worst.leftPerPoint, worst.textBytes / rows,
            worst.residentAddedMb);
    }
    return 0;
}
