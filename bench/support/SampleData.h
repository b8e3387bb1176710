#pragma once

#include "SampleServices.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The sample services' data sets that the benchmarks run on: the standard one, and two that
// bench/CMakeLists.txt writes with tools/sample-services/generate_data.py (feeds, calendars
// and mapping as in the standard set). Hand the directory to SampleServices, or read a file.
namespace SampleData {
inline QString standard()
{
    return SampleServices::defaultDataDirectory();
}
// Every history 100 times as long (about 20 MB of history documents).
inline QString times100()
{
    return QStringLiteral(BREVANTA_BENCH_SAMPLE_DATA_DIR "/x100");
}
// Indicator 4 (five regions, both series) with a history of exactly 1,000,000 rows.
inline QString millionRows()
{
    return QStringLiteral(BREVANTA_BENCH_SAMPLE_DATA_DIR "/rows-1000000");
}
constexpr int kMillionRowsDbId = 4;
// Indicators 4 (flat) and 5 (the wrapped shape) with histories of exactly 100,000 rows.
inline QString hundredThousandRows()
{
    return QStringLiteral(BREVANTA_BENCH_SAMPLE_DATA_DIR "/rows-100000");
}
constexpr int kHundredThousandRowsDbId = 4;
constexpr int kHundredThousandRowsWrappedDbId = 5;

// A history document of a data set as the peer serves it before its date shift.
inline QByteArray historyDocument(const QString &dataSet, int dbId)
{
    QFile file(dataSet + QStringLiteral("/history/%1.json").arg(dbId));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace SampleData
