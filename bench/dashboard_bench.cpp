// The dashboard with 200 indicators: time from "startUpComplete" to the first frame that
// shows the list, and a scroll through the whole list (frames over 16 ms counted), each
// against the same list drawn by plain Text delegates in the same run. The list is timed
// alone: the save of every indicator that each show runs finds nothing changed (as after a
// start from the store), and a save of all 200 rows changed is timed apart.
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

    // Nanoseconds from application complete on empty storage to the first frame that shows the list.
    qint64 coldStartToFirstFrame()
    {
        return untilListShown(
            [this] { m_context->bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE)); }, 60000);
    }

    // Nanoseconds from "startUpComplete" to the first frame that shows the list.
    qint64 startUpToFirstFrame()
    {
        return untilListShown(
            [this] { m_context->bus().dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE)); }, 10000);
    }

    template <class Trigger> qint64 untilListShown(Trigger trigger, int timeoutMs)
    {
        QEventLoop loop;
        QElapsedTimer timer;
        qint64 elapsed = -1;
        auto c = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (elapsed < 0 && listShown()) {
                elapsed = timer.nsecsElapsed();
                loop.quit();
            }
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        timer.start();
        trigger();
        m_window.update();
        if (elapsed < 0)
            loop.exec();
        QObject::disconnect(c);
        return elapsed;
    }

    // Waits for the next frame and returns how long it took from now.
    qint64 nextFrame()
    {
        QEventLoop loop;
        QElapsedTimer timer;
        timer.start();
        auto c = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        m_window.update();
        loop.exec();
        QObject::disconnect(c);
        return timer.nsecsElapsed();
    }

private:
    QTemporaryDir m_dir;
    RecordingPopupView m_popup;
    std::unique_ptr<Context> m_context;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<ViewManager> m_vm;
};

std::map<std::string, double> g_meanMs;

void FirstFrame(benchmark::State &state, bool plain)
{
    double total = 0, changedSaveMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(plain);
        changedSaveMs += rig->saveOfEveryIndicatorChanged(++round);
        state.ResumeTiming();
        const qint64 ns = rig->startUpToFirstFrame();
        if (ns < 0) {
            state.SkipWithError("the list never showed");
            return;
        }
        state.SetIterationTime(ns / 1e9);
        total += ns / 1e6;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    g_meanMs[plain ? "first-plain" : "first-dashboard"] = total / double(state.iterations());
    state.counters["save_200_changed_ms"] = changedSaveMs / double(state.iterations());
    if (!plain)
        g_meanMs["save-200-changed"] = changedSaveMs / double(state.iterations());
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
        const qint64 ns = rig->coldStartToFirstFrame();
        if (ns < 0) {
            state.SkipWithError("the list never showed");
            break;
        }
        state.SetIterationTime(ns / 1e9);
        total += ns / 1e6;
        rig.reset();
    }
    DeploymentSettings::clearOverrides();
    g_meanMs["cold"] = total / double(std::max<qint64>(1, state.iterations()));
}

void Scroll(benchmark::State &state, bool plain)
{
    Rig rig(plain);
    if (rig.startUpToFirstFrame() < 0) {
        state.SkipWithError("the list never showed");
        return;
    }
    QQuickItem *list = rig.list();
    double totalMs = 0;
    int frames = 0, slow = 0;
    for (auto _ : state) {
        list->setProperty("contentY", 0);
        rig.nextFrame();
        const qreal end = list->property("contentHeight").toReal() - list->height();
        qint64 ns = 0;
        for (qreal y = 0; y < end;) {
            y = std::min(end, y + 40);
            QElapsedTimer frame;
            frame.start();
            list->setProperty("contentY", y);
            rig.nextFrame();
            const qint64 took = frame.nsecsElapsed();
            ns += took;
            ++frames;
            if (took > 16'000'000)
                ++slow;
        }
        state.SetIterationTime(ns / 1e9);
        totalMs += ns / 1e6;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["framesOver16ms"] = benchmark::Counter(slow, benchmark::Counter::kAvgIterations);
    g_meanMs[plain ? "scroll-plain" : "scroll-dashboard"] = totalMs / double(state.iterations());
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
    auto ratio = [](const char *a, const char *b) {
        return g_meanMs.count(a) && g_meanMs.count(b) && g_meanMs[b] > 0 ? g_meanMs[a] / g_meanMs[b] : 0.0;
    };
    std::printf("figure: dashboard / plain Text, start-up to first list frame, the list alone: %.2f\n",
        ratio("first-dashboard", "first-plain"));
    std::printf("figure: save of all 200 indicators changed (timed apart): %.1f ms; with nothing changed the show "
                "writes no row\n",
        g_meanMs["save-200-changed"]);
    std::printf(
        "figure: dashboard / plain Text, scrolling the whole list: %.2f\n", ratio("scroll-dashboard", "scroll-plain"));
    std::printf("figure: cold first start to the first dashboard frame: %.0f ms (of it the %d ms slide and fade)\n",
        g_meanMs["cold"], 300);
    return 0;
}
