// Subscribe answers with many repeated elements decoded into nested values, against one
// plain pass of the XML reader over the same text that keeps every element's text. The
// ratio stays the same from 20,000 to 100,000 elements when decoding is linear (it grew
// with the count while each repetition copied its list).
#include "controllers/SubscriptionServiceController.h"
#include "support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
QByteArray answer(int count, bool topics)
{
    QByteArray body = "<?xml version=\"1.0\"?><subscriber><email>ann@example.com</email>";
    if (topics) {
        body += "<topics type=\"array\">";
        for (int i = 0; i < count; ++i)
            body += "<topic><code>USQUORVEL_" + QByteArray::number(i) + "</code><to-param>USQUORVEL_"
                + QByteArray::number(i) + "</to-param></topic>";
        body += "</topics>";
    } else {
        for (int i = 0; i < count; ++i)
            body += "<to-param>KEY" + QByteArray::number(i) + "</to-param>";
    }
    return body + "</subscriber>";
}

// The least a decoder has to do: read every token and keep every text.
qsizetype plainRead(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            texts.append(xml.text().toString());
    return texts.size();
}

void DecodeSubscriberAnswer(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool topics = state.range(1) != 0;
    const QByteArray body = answer(count, topics);
    double decodeMs = 0, plainMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(plainRead(body));
        const double plain = t.nsecsElapsed() / 1e6;
        t.restart();
        QString error;
        const QVariant decoded = SubscriptionServiceController::decodeSubscriberAnswer(body, error);
        const double decode = t.nsecsElapsed() / 1e6;
        if (!error.isEmpty() || decoded.toMap().isEmpty())
            state.SkipWithError("the answer did not decode");
        state.SetIterationTime(decode / 1000);
        decodeMs += decode;
        plainMs += plain;
    }
    const double n = double(state.iterations());
    state.counters["decode_ms"] = decodeMs / n;
    state.counters["plain_ms"] = plainMs / n;
    state.counters["ratio"] = decodeMs / plainMs;
    std::printf("figure: subscribe answer with %d %s (%lld KB): decode / plain read %.2f (%.1f ms against %.1f ms; "
                "aim: the same ratio at every size)\n",
        count, topics ? "topics" : "repeated keys", static_cast<long long>(body.size() / 1024), decodeMs / plainMs,
        decodeMs / n, plainMs / n);
}
BENCHMARK(DecodeSubscriberAnswer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Args({20000, 1})
    ->Args({100000, 1});
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}
