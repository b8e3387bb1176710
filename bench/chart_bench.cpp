// The history chart over a 1,000-point history of five regions (the whole history in the
// window): the model's range, path and tick computation against a plain loop that only
// builds the same path coordinates in the same run; and one redraw of the full-size chart on
// the software renderer (drawing, the scene's rebuild and the rendered frame) against a
// frame of the same window with nothing changed.
#include "ChartPoints.h"
#include "Kestrix/com/Globals.h"
#include "components/HistoryChartItem.h"
#include "style/Density.h"
#include "support/ScreenBenchApp.h"
#include "utils/HistoryChartMath.h"
#include "utils/IndicatorHistoryChartPresentationModel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

// Links the QML module's plugin into the executable; the `import Brevanta` in the text that Frame
// compiles depends on it.
Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

namespace {
constexpr int kPoints = 1000;
const QStringList kRegions {"United States", "Northeast", "Midwest", "South", "West"};
// Mean nanoseconds per iteration, keyed by the name given to record(); main() reads it once the
// benchmarks have run. A later call for the same name overwrites the earlier one, so when the
// library repeats a benchmark with a larger iteration count, the last run counts.
std::map<std::string, double> g_meanNs;

// Two series of kPoints for each region, 10,000 points in all. Base values step by 40 per region
// (100 to 260, and 110 to 270 for the second series), which keeps the regions' lines apart.
IndicatorDataPoints history()
{
    IndicatorDataPoints points;
    for (int r = 0; r < kRegions.size(); ++r) {
        points += chartSeries(kRegions[r], kPoints, 100 + 40 * r, 25);
        points += chartSeries(kRegions[r], kPoints, 110 + 40 * r, 25, false);
    }
    return points;
}

using Model = IndicatorHistoryChartPresentationModel;

Model::Geometry geometry()
{
    Model::Geometry g;
    g.minIndex = 0;
    // The indices are inclusive: 0 to 999 puts all 1,000 points in the window.
    g.maxIndex = kPoints - 1;
    g.width = 1200;
    g.height = 560;
    g.baseNumber = 6;
    g.totalPoints = kPoints;
    return g;
}

void record(benchmark::State &state, const char *name)
{
    if (state.iterations() > 0)
        g_meanNs[name] = 1e9 * state.counters["seconds"] / double(state.iterations());
}

// The same coordinates, from plain arrays of values, straight into path texts.
void PlainCoordinates(benchmark::State &state)
{
    Model model;
    model.updateData(history(), kRegions.join(u','), true);
    // The values come from the model's own filtered points and are copied out before the clock
    // starts, so the loop below handles what the model holds without paying for the lookup.
    std::vector<std::vector<double>> values;
    for (const QString &region : kRegions) {
        std::vector<double> v;
        for (const auto &p : model.filteredDataPointsByLocation().value(region))
            v.push_back(p->value);
        values.push_back(std::move(v));
    }
    const Model::Geometry g = geometry();
    // Computed once outside the timed loop: the baseline pays for coordinates and text, not for
    // finding the range.
    const auto range = HistoryChartMath::tidyRange(model.getFullMinValue(), model.getFullMaxValue());
    QElapsedTimer clock;
    double seconds = 0;
    for (auto _ : state) {
        clock.start();
        QStringList paths;
        for (const auto &v : values) {
            QString path;
            for (int k = 0; k < int(v.size()); ++k) {
                // Dividing by kPoints - 1 puts the last point on the right edge: k = 333 gives
                // 400, k = 999 gives 1200.
                const double x = k / double(kPoints - 1) * g.width;
                // Screen y grows downwards, so the value is subtracted from the height: range.min
                // lands at 560, range.max at 0.
                const double y = g.height - (v[k] - range.min) / (range.max - range.min) * g.height;
                path += path.isEmpty() ? QStringLiteral("M ") : QStringLiteral(" L ");
                path += HistoryChartMath::number(x) + QLatin1Char(' ') + HistoryChartMath::number(y);
            }
            paths.append(path);
        }
        benchmark::DoNotOptimize(paths);
        // Read before `paths` goes out of scope, so freeing the texts is not counted.
        seconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["seconds"] = seconds;
    record(state, "plain");
}

void ModelDrawing(benchmark::State &state)
{
    Model model;
    // Loading the data stays outside the loop; the clock covers draw() alone.
    model.updateData(history(), kRegions.join(u','), true);
    const Model::Geometry g = geometry();
    QElapsedTimer clock;
    double seconds = 0;
    for (auto _ : state) {
        clock.start();
        const Model::Drawing drawing = model.draw(g);
        benchmark::DoNotOptimize(drawing);
        seconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["seconds"] = seconds;
    record(state, "model");
}

// The full-size chart in a landscape window; `redraw` false renders the unchanged frame.
void Frame(benchmark::State &state, bool redraw)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Brevanta
        IndicatorHistoryChart {
            width: 1280; height: 640
            labelStyle: "chartLabel"; baseNumber: 6
            showDetailAxis: true; showChartLines: true
            minIndex: 0; maxIndex: totalPoints - 1
        })",
        QUrl(QStringLiteral("qrc:/bench.qml")));
    std::unique_ptr<QObject> created(component.create());
    // The cast yields null both when creation failed and when the object has another type, so one
    // check covers both.
    auto *chart = qobject_cast<HistoryChartItem *>(created.get());
    if (!chart) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.resize(1280, 640);
    // Sets only the visual parent; `created` still owns the chart. The window is declared later
    // and is destroyed first, which detaches the chart before it is deleted.
    chart->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    Globals::redrawTimer().setInterval(0); // no countdown: the frame alone is timed
    // The timer is shared beyond this function, so the guard puts 250 back on the early return
    // below as well.
    const auto restore = qScopeGuard([] { Globals::redrawTimer().setInterval(250); });
    chart->setDataPoints(QVariant::fromValue(history()));
    chart->setLocations(kRegions.join(u','));
    if (!QTest::qWaitFor([&] { return chart->drawCount() > 0; }, 20000)) {
        state.SkipWithError("the chart was never drawn");
        return;
    }
    // One untimed frame, so that the first render's set-up cost stays out of the figures.
    window.grabWindow();

    QElapsedTimer clock;
    double seconds = 0;
    for (auto _ : state) {
        // Taken before the request, so a redraw that happens at once is still noticed by the loop
        // below.
        const int before = chart->drawCount();
        clock.start();
        if (redraw) {
            chart->requestRedraw();
            // Runs the event loop until the chart has really drawn; without this wait the grab
            // could render the old content.
            while (chart->drawCount() == before)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const QImage frame = window.grabWindow(); // polish, sync and a software render
        benchmark::DoNotOptimize(frame);
        seconds += clock.nsecsElapsed() / 1e9;
    }
    state.counters["seconds"] = seconds;
    record(state, redraw ? "frame-redraw" : "frame-unchanged");
}
} // namespace

BENCHMARK(PlainCoordinates)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelDrawing)->Unit(benchmark::kMicrosecond);
// A fixed 20 iterations per variant, where the two benchmarks above let the library choose the
// count.
BENCHMARK_CAPTURE(Frame, Unchanged, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Frame, Redraw, true)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    const auto app = screenBenchApp(argc, argv);
    Density::instance().setDpi(150);
    runBenchmarks(argc, argv);
    // Converts to milliseconds and gives 0 for a benchmark that recorded nothing; the ratio below
    // then prints 0 instead of dividing by zero.
    auto ms = [](const char *name) { return g_meanNs.count(name) ? g_meanNs[name] / 1e6 : 0.0; };
    std::printf("figure: chart of %d points in %d regions, model (range, paths, ticks) / plain coordinate loop: %.2f "
                "(aim <= 1.5; %.3f ms against %.3f ms)\n",
        kPoints, int(kRegions.size()), ms("plain") > 0 ? ms("model") / ms("plain") : 0.0, ms("model"), ms("plain"));
    std::printf("figure: chart, one full-size redraw on the software renderer: %.2f ms (aim <= 16.7 ms, one frame at "
                "60 Hz; the unchanged frame %.2f ms)\n",
        ms("frame-redraw"), ms("frame-unchanged"));
    return 0;
}
