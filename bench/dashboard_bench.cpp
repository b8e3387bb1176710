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
#include "presentation/HomePresentationModel.h"
#include "support/ScreenBenchApp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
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

// Mean milliseconds by name: "<what>-<side>-cpu", "<what>-<side>-wall", the scroll's frame
// counts, the changed save and the cold start.
std::map<std::string, double> g_mean;

// Both sides run in every iteration, the first side taking turns, so that a change in the
// shared machine's load reaches both alike. Each benchmark first runs both sides once
// untimed: what only the first run in the process pays (font and glyph caches) stays out.
template <class Measure> void bothSides(int iteration, Measure measure)
{
    const bool plainFirst = iteration % 2 == 0;
    measure(plainFirst);
    measure(!plainFirst);
}

struct Totals
{
    double cpuMs = 0, wallMs = 0;
    void add(const Span &span)
    {
        cpuMs += span.cpuNs / 1e6;
        wallMs += span.wallNs / 1e6;
    }
};

void record(benchmark::State &state, const std::string &what, const Totals (&sides)[2])
{
    const double n = double(std::max<qint64>(1, state.iterations()));
    for (int plain = 0; plain < 2; ++plain) {
        const std::string side = what + (plain ? "-plain" : "-dashboard");
        g_mean[side + "-cpu"] = sides[plain].cpuMs / n;
        g_mean[side + "-wall"] = sides[plain].wallMs / n;
        state.counters[std::string(plain ? "plain" : "dashboard") + "_cpu_ms"] = sides[plain].cpuMs / n;
        state.counters[std::string(plain ? "plain" : "dashboard") + "_wall_ms"] = sides[plain].wallMs / n;
    }
}

// The iteration time is the dashboard's main-thread CPU; the plain side is in the counters.
void FirstFrame(benchmark::State &state)
{
    Totals sides[2];
    double changedSaveMs = 0;
    int round = 0;
    bothSides(round, [](bool plain) { Rig(plain).startUpToFirstFrame(); });
    for (auto _ : state) {
        double dashboardNs = 0;
        bool shown = true;
        bothSides(round++, [&](bool plain) {
            auto rig = std::make_unique<Rig>(plain);
            // Both sides alike: the show then finds every row as saved.
            const double saveMs = rig->saveOfEveryIndicatorChanged(round);
            if (!plain)
                changedSaveMs += saveMs;
            const Span span = rig->startUpToFirstFrame();
            shown = shown && span.done();
            sides[plain].add(span);
            if (!plain)
                dashboardNs = span.cpuNs;
        });
        if (!shown) {
            state.SkipWithError("the list never showed");
            return;
        }
        state.SetIterationTime(dashboardNs / 1e9);
    }
    record(state, "first", sides);
    g_mean["save-200-changed"] = changedSaveMs / double(state.iterations());
    state.counters["save_200_changed_ms"] = g_mean["save-200-changed"];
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

// Each iteration scrolls each side through the whole list.
void Scroll(benchmark::State &state)
{
    Rig rigs[2] = {Rig(false), Rig(true)};
    for (Rig &rig : rigs)
        if (!rig.startUpToFirstFrame().done()) {
            state.SkipWithError("the list never showed");
            return;
        }
    // One pass from the top to the end of the list, 40 units a frame, each frame given to `frame`.
    auto scroll = [&](bool plain, auto frame) {
        Rig &rig = rigs[plain];
        QQuickItem *list = rig.list();
        rig.frameAfter([&] { list->setProperty("contentY", 0); });
        const qreal end = list->property("contentHeight").toReal() - list->height();
        for (qreal y = 0; y < end;) {
            y = std::min(end, y + 40);
            frame(rig.frameAfter([&] { list->setProperty("contentY", y); }));
        }
    };
    Totals sides[2];
    int frames[2] = {0, 0}, slow[2] = {0, 0};
    int round = 0;
    bothSides(round, [&](bool plain) { scroll(plain, [](const Span &) {}); });
    for (auto _ : state) {
        double dashboardNs = 0;
        bothSides(round++, [&](bool plain) {
            scroll(plain, [&](const Span &frame) {
                sides[plain].add(frame);
                if (!plain)
                    dashboardNs += frame.cpuNs;
                ++frames[plain];
                if (frame.wallNs > 16'000'000)
                    ++slow[plain];
            });
        });
        state.SetIterationTime(dashboardNs / 1e9);
    }
    record(state, "scroll", sides);
    const double n = double(state.iterations());
    for (int plain = 0; plain < 2; ++plain) {
        const std::string side = plain ? "scroll-plain" : "scroll-dashboard";
        g_mean[side + "-frames"] = frames[plain] / n;
        g_mean[side + "-slow"] = slow[plain] / n;
    }
    state.counters["frames"] = frames[0] / n;
    state.counters["dashboard_frames_over_16ms"] = slow[0] / n;
    state.counters["plain_frames_over_16ms"] = slow[1] / n;
}
} // namespace

BENCHMARK(FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Scroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ColdFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    const auto app = appScreenBenchApp(argc, argv);
    runBenchmarks(argc, argv);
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
