// The links of a text whose address has a long tail and a port that does not read (a feed
// description can hold any text), against one tolerant read of the whole address. The ratio
// stays the same from 2,000 to 32,000 characters when each cut is not read again (it grew with
// the length while every cut of the tail was read).
#include "support/RunBenchmarks.h"
#include "utils/HtmlText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
void LinkifyALongAddress(benchmark::State &state)
{
    const QString text = QStringLiteral("http://a.example:x/") + QStringLiteral("a/").repeated(int(state.range(0)) / 2);
    HtmlText::linkify(QStringLiteral("http://a.example")); // the pattern is made once per run
    double linkifyMs = 0, plainMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(QUrl(text, QUrl::TolerantMode).isValid());
        const double plain = t.nsecsElapsed() / 1e6;
        t.restart();
        const QString html = HtmlText::linkify(text);
        const double linkify = t.nsecsElapsed() / 1e6;
        if (!html.startsWith(QLatin1String("<a href=\"http://a.example\">")))
            state.SkipWithError("the host was not linked");
        state.SetIterationTime(linkify / 1000);
        linkifyMs += linkify;
        plainMs += plain;
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = linkifyMs / plainMs;
    std::printf("figure: links of a %lld-character address with a long tail / one read of it: %.1f (%.2f ms against "
                "%.3f ms; aim: the same ratio at every size)\n",
        static_cast<long long>(text.size()), linkifyMs / plainMs, linkifyMs / n, plainMs / n);
}
BENCHMARK(LinkifyALongAddress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(2000)->Arg(32000);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}
