#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A history document in the flat shape with `rows` data rows (four series: two
// regions' worth of adjusted and not adjusted values), compact JSON.
inline QString historyDocument(int rows, bool withSeriesLabels = false)
{
    QJsonArray periods, data;
    for (int i = 0; i < rows / 4; ++i)
        periods.append(QStringLiteral("Jan%1").arg(1900 + i));
    for (int i = 0; i < rows; ++i)
        data.append(QJsonArray {i % 2, i / 4, i % 2, i % 4, 100.0 + i * 0.25});
    QJsonObject doc {
        {"units", QJsonArray {"K", "PCT"}},
        {"timePeriods", periods},
        {"adjusted", QJsonArray {"yes", "no"}},
        {"geoLevels", QJsonArray {"United States", "South", "West", "Midwest"}},
        {"data", data},
    };
    if (withSeriesLabels)
        doc.insert("datTypeLabels", QJsonObject {{"adjusted", "Seasonally Adjusted"}, {"notAdjusted", "Not Adjusted"}});
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact));
}
