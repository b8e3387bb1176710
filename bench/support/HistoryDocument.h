#pragma once

#include <QString>
#include <cmath>
#include <cstdio>
#include <string>

// A history document shaped like the sample services' (tools/sample-services/generate_data.py):
// five regions, each with its adjusted and its not adjusted series of `rows` / 10 monthly
// periods, region by region; every value written with one decimal, six of seven as text and
// the seventh as a number; the unit index always 0; the members in the generator's order,
// compact JSON. `wrapped` puts the members inside "data" as some of the services' documents do.
inline QString historyDocument(int rows, bool withSeriesLabels = false, bool wrapped = false)
{
    static const char *regions[] = {"United States", "Northeast", "Midwest", "South", "West"};
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    constexpr int kRegions = 5;
    const int periods = std::max(1, rows / (2 * kRegions));
    // Monthly periods up to the middle of 2025; a long history starts at year 1000 at the earliest.
    const int firstMonth = std::max(1000 * 12, 2025 * 12 + 5 - (periods - 1));

    std::string text;
    text.reserve(size_t(rows) * 24 + size_t(periods) * 10 + 512);
    text += R"({"programCode":"RESCON","dbId":"4",)";
    if (withSeriesLabels)
        text += R"("datTypeLabels":{"adjusted":"Seasonally Adjusted","notAdjusted":"Not Seasonally Adjusted"},)";
    text += R"("units":["Thousands of Units","Percent Change"],"timePeriods":[)";
    char cell[64];
    for (int t = 0; t < periods; ++t) {
        const int month = firstMonth + t;
        std::snprintf(cell, sizeof cell, "%s\"%s%d\"", t ? "," : "", months[month % 12], month / 12);
        text += cell;
    }
    text += R"(],"adjusted":["yes","no"],"geoLevels":[)";
    for (int g = 0; g < kRegions; ++g)
        text += std::string(g ? ",\"" : "\"") + regions[g] + "\"";
    text += R"(],"data":[)";
    int written = 0;
    for (int g = 0; g < kRegions && written < rows; ++g) {
        const double share = g == 0 ? 1.0 : 0.12 + 0.06 * g;
        for (int a = 0; a < 2 && written < rows; ++a) {
            for (int t = 0; t < periods && written < rows; ++t, ++written) {
                // A level around 1,250 thousand that wanders and, not adjusted, swings with the season.
                const double wander = 1 + 0.2 * std::sin(t / 37.0 + g) + 0.03 * std::sin(t * 2.7 + a);
                const double seasonal = a == 0 ? 1.0 : 1.0 + 0.06 * ((t % 12) - 5.5) / 5.5;
                char value[32];
                std::snprintf(value, sizeof value, "%.1f", 1256.0 * share * wander * seasonal);
                const bool asText = (t + g) % 7 != 0; // as the generator writes them
                std::snprintf(cell, sizeof cell, "%s[0,%d,%d,%d,%s%s%s]", written ? "," : "", t, a, g,
                    asText ? "\"" : "", value, asText ? "\"" : "");
                text += cell;
            }
        }
    }
    text += "]}";
    if (wrapped) {
        // {"status":"OK","data":{…members…}}
        text = R"({"status":"OK","data":)" + text + "}";
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
