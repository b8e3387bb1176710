// The dashboard with 200 indicators: main-thread CPU from "startUpComplete" to the first
// frame that shows the list, and over a scroll through the whole list, each against the
// same list drawn by plain Text delegates in the same run. CPU, not wall-clock time, is the
// figure: a frame's wall time is mostly the wait for the next frame, which both sides pay
// alike; the scroll's frames over 16 ms (wall clock) are counted beside it. The list is
// timed alone: the save of every indicator that each show runs finds nothing changed (as
// after a start from the store), and a save of all 200 rows changed is timed apart.
// Then a cold first start: empty storage, the in-process sample services, the app's own
// slide and fade, from application complete to the first frame that shows the list.
#include "RecordingPopupView.h"
#include "SampleServices.h"
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/StartUpEvent.h"
#include "navigation/ViewManager.h"
#include "navigation/ViewRegistry.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/LocalZone.h"
#include "presentation/HomePresentationModel.h"
#include "support/ScreenBenchApp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

namespace {
constexpr int kIndicators = 200;

const char *kPlainHome = R"(
import QtQuick
import Brevanta
SimpleView {
    id: view
    property HomePresentationModel model: null
    // The same creation step as the dashboard: only the rows differ.
    onCreationComplete: if (model) model.updateAllIndicators()
    ListView {
        objectName: "indicatorList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: view.model ? view.model.indicators : null
        delegate: Text {
            required property IndicatorVO indicator
            width: ListView.view.width
            height: 62 * Density.multiplier2
            verticalAlignment: Text.AlignVCenter
            text: indicator.title + "   " + indicator.rateChange + "   " + indicator.percentChange
        }
    }
}
)";

// Wall-clock and main-thread CPU nanoseconds of one stretch; wall -1: it never ended.
struct Span
{
    qint64 wallNs = -1;
    qint64 cpuNs = 0;
    bool done() const { return wallNs >= 0; }
};

class SpanClock
{
public:
    void start()
    {
        m_wall.start();
        m_cpuStart = threadCpuNs();
    }
    Span elapsed() const { return {m_wall.nsecsElapsed(), threadCpuNs() - m_cpuStart}; }

private:
    QElapsedTimer m_wall;
    qint64 m_cpuStart = 0;
};

// One window with a view manager over a context whose indicator model holds the list.
class Rig
{
public:
    enum class Start { FromList, Cold };
    explicit Rig(bool plain, Start start = Start::FromList)
    {
        Device::instance().setStorageDirectory(m_dir.path());
        m_context = std::make_unique<Context>(&m_popup);
        if (start == Start::Cold) {
            buildWindow(plain, true);
            return;
        }
        Beans &beans = m_context->beans();
        beans.databaseProxy->initWithDatabase(QStringLiteral("Brevanta.db"));
        IndicatorModel::IndicatorList list;
        const char *units[] = {"BLN$", "K", "PCT", "UNITS", "IDX", "CP$"};
        const char *changes[] = {"PCT", "%PTS", "BLN$", "K", "CENTS", "UNITS"};
        for (int i = 0; i < kIndicators; ++i) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(i % 40 + 1);
            vo->setTitle(QStringLiteral("Indicator number %1 of the benchmark").arg(i));
            vo->setRateChange(QString::number(1000.5 * (i % 7 - 3)));
            vo->setRateChangeUnitOfMeasure(QString::fromLatin1(units[i % 6]));
            vo->setPercentChange(QString::number((i % 11 - 5) / 10.0));
            vo->setPercentChangeUnit(QString::fromLatin1(changes[i % 6]));
            vo->setDisplaySymbol(i % 10);
            vo->setPubDate(QDateTime::currentDateTime().addDays(-i));
            list.append(vo);
        }
        beans.indicatorModel->saveIndicatorsToDatabase(list);
        beans.indicatorModel->updateIndicatorOrder(false);
        buildWindow(plain, false);
    }

    void buildWindow(bool plain, bool withTransitions)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine);
        component.setData("import Brevanta\nViewManager {}", QUrl());
        m_vm.reset(qobject_cast<ViewManager *>(component.create()));
        m_window.resize(360, 640);
        m_vm->setParentItem(m_window.contentItem());
        m_vm->setSize(QSizeF(360, 640));
        m_window.show();
        (void)QTest::qWaitForWindowExposed(&m_window);
        if (!withTransitions)
            m_vm->setTransitionDuration(0);

        ViewRegistry registry = ViewRegistry::standard();
        if (plain) {
            QFile file(m_dir.filePath(QStringLiteral("PlainHome.qml")));
            file.open(QIODevice::WriteOnly);
            file.write(kPlainHome);
            file.close();
            registry.add(ViewManager::VIEW_HOME,
                {QUrl::fromLocalFile(file.fileName()), {}, ViewRegistry::model<HomePresentationModel>()});
        }
        m_vm->start(*m_context, std::move(registry));
    }
    ~Rig()
    {
        m_vm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickItem *list() const
    {
        return m_vm->dashboard() ? m_vm->dashboard()->findChild<QQuickItem *>(QStringLiteral("indicatorList"))
                                 : nullptr;
    }
    bool listShown() const
    {
        QQuickItem *l = list();
        if (!l || m_vm->currentView() != m_vm->dashboard() || !m_vm->dashboard()->parentItem()
            || m_vm->dashboard()->opacity() < 1)
            return false;
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(l, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        return row && row->isVisible();
    }

    // Milliseconds of the save that every show runs, with every indicator changed.
    double saveOfEveryIndicatorChanged(int round)
    {
        IndicatorModel &model = *m_context->beans().indicatorModel;
        for (const auto &vo : model.indicators())
            vo->setDescription(QStringLiteral("round %1").arg(round));
        QElapsedTimer timer;
        timer.start();
        model.updateAllIndicators();
        return timer.nsecsElapsed() / 1e6;
    }

    // From application complete on empty storage to the first frame that shows the list.
    Span coldStartToFirstFrame()
    {
        return untilListShown(
            [this] { m_context->bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE)); }, 60000);
    }

    // From "startUpComplete" to the first frame that shows the list.
    Span startUpToFirstFrame()
    {
        return untilListShown(
            [this] { m_context->bus().dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE)); }, 10000);
    }

    template <class Trigger> Span untilListShown(Trigger trigger, int timeoutMs)
    {
        QEventLoop loop;
        Span span;
        SpanClock clock;
        auto c = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (!span.done() && listShown()) {
                span = clock.elapsed();
                loop.quit();
            }
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        clock.start();
        trigger();
        m_window.update();
        if (!span.done())
            loop.exec();
        QObject::disconnect(c);
        return span;
    }

    // Runs `change`, then waits for the next frame; the span covers both.
    template <class Change> Span frameAfter(Change change)
    {
        QEventLoop loop;
        SpanClock clock;
        auto c = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        clock.start();
        change();
        m_window.update();
        loop.exec();
        const Span span = clock.elapsed();
        QObject::disconnect(c);
        return span;
    }

private:
    QTemporaryDir m_dir;
    RecordingPopupView m_popup;
    std::unique_ptr<Context> m_context;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<ViewManager> m_vm;
};

// Mean milliseconds by name: "<side>-cpu", "<side>-wall", and the scroll's frame counts.
std::map<std::string, double> g_mean;

const char *sideName(bool plain)
{
    return plain ? "plain" : "dashboard";
}

void FirstFrame(benchmark::State &state, bool plain)
{
    double cpuMs = 0, wallMs = 0, changedSaveMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(plain);
        changedSaveMs += rig->saveOfEveryIndicatorChanged(++round);
        state.ResumeTiming();
        const Span span = rig->startUpToFirstFrame();
        if (!span.done()) {
            state.SkipWithError("the list never showed");
            return;
        }
        state.SetIterationTime(span.cpuNs / 1e9);
        cpuMs += span.cpuNs / 1e6;
        wallMs += span.wallNs / 1e6;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    const std::string side = std::string("first-") + sideName(plain);
    g_mean[side + "-cpu"] = cpuMs / n;
    g_mean[side + "-wall"] = wallMs / n;
    state.counters["wall_ms"] = wallMs / n;
    state.counters["save_200_changed_ms"] = changedSaveMs / n;
    if (!plain)
        g_mean["save-200-changed"] = changedSaveMs / n;
}

void ColdFirstStart(benchmark::State &state)
{
    SampleServices peer;
    peer.start();
    DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(peer.port()));
    DeploymentSettings::override(QStringLiteral("agencyWebAddress"), peer.baseUrl());
    double total = 0;
    for (auto _ : state) {
        auto rig = std::make_unique<Rig>(false, Rig::Start::Cold);
        const Span span = rig->coldStartToFirstFrame();
        if (!span.done()) {
            state.SkipWithError("the list never showed");
            break;
        }
        state.SetIterationTime(span.wallNs / 1e9);
        total += span.wallNs / 1e6;
        rig.reset();
    }
    DeploymentSettings::clearOverrides();
    g_mean["cold"] = total / double(std::max<qint64>(1, state.iterations()));
}

// Each iteration scrolls from the top to the end of the list, 40 units a frame.
void Scroll(benchmark::State &state, bool plain)
{
    Rig rig(plain);
    if (!rig.startUpToFirstFrame().done()) {
        state.SkipWithError("the list never showed");
        return;
    }
    QQuickItem *list = rig.list();
    double cpuMs = 0, wallMs = 0;
    int frames = 0, slow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.frameAfter([&] { list->setProperty("contentY", 0); });
        state.ResumeTiming();
        const qreal end = list->property("contentHeight").toReal() - list->height();
        Span scroll {0, 0};
        for (qreal y = 0; y < end;) {
            y = std::min(end, y + 40);
            const Span frame = rig.frameAfter([&] { list->setProperty("contentY", y); });
            scroll.wallNs += frame.wallNs;
            scroll.cpuNs += frame.cpuNs;
            ++frames;
            if (frame.wallNs > 16'000'000)
                ++slow;
        }
        state.SetIterationTime(scroll.cpuNs / 1e9);
        cpuMs += scroll.cpuNs / 1e6;
        wallMs += scroll.wallNs / 1e6;
    }
    const double n = double(state.iterations());
    const std::string side = std::string("scroll-") + sideName(plain);
    g_mean[side + "-cpu"] = cpuMs / n;
    g_mean[side + "-wall"] = wallMs / n;
    g_mean[side + "-frames"] = frames / n;
    g_mean[side + "-slow"] = slow / n;
    state.counters["wall_ms"] = wallMs / n;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["framesOver16ms"] = benchmark::Counter(slow, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK_CAPTURE(FirstFrame, PlainTextBaseline, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(FirstFrame, Dashboard, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(Scroll, PlainTextBaseline, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Scroll, Dashboard, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ColdFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    LocalZone::readOncePerRun(); // as the app does
    const auto app = screenBenchApp(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto mean = [](const std::string &name) { return g_mean.count(name) ? g_mean[name] : 0.0; };
    auto cpuRatio = [&](const char *what) {
        const double plain = mean(std::string(what) + "-plain-cpu");
        return plain > 0 ? mean(std::string(what) + "-dashboard-cpu") / plain : 0.0;
    };
    std::printf("figure: dashboard / plain Text, main-thread CPU from \"startUpComplete\" to the first list frame, "
                "the list alone: %.2f (aim <= 1.5; %.2f ms against %.2f ms; wall clock %.1f ms against %.1f ms)\n",
        cpuRatio("first"), mean("first-dashboard-cpu"), mean("first-plain-cpu"), mean("first-dashboard-wall"),
        mean("first-plain-wall"));
    std::printf("figure: dashboard / plain Text, main-thread CPU scrolling the whole list: %.2f (aim <= 1.5; %.1f ms "
                "against %.1f ms); frames over 16 ms (wall clock): %.0f of %.0f (plain Text: %.0f)\n",
        cpuRatio("scroll"), mean("scroll-dashboard-cpu"), mean("scroll-plain-cpu"), mean("scroll-dashboard-slow"),
        mean("scroll-dashboard-frames"), mean("scroll-plain-slow"));
    std::printf("figure: save of all 200 indicators changed (timed apart): %.1f ms; with nothing changed the show "
                "writes no row\n",
        mean("save-200-changed"));
    std::printf("figure: cold first start to the first dashboard frame: %.0f ms (of it the %d ms slide and fade)\n",
        mean("cold"), 300);
    return 0;
}
