/*
 * Prepares indicator 7 for tests of the trend screens and records what is asked of the header and
 * of navigation. SetUp puts listeners on the bus that append each request to a list; a test calls
 * giveHistory with its regions and variants, then compares the lists or reads the database row
 * through storedRecord.
 */
#pragma once

#include "ChartPoints.h"
#include "SettingsFixture.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "model/types/IndicatorHistoryDataTypes.h"

// The trend screens' shared pieces: indicator 7 held with the history lists and points
// that processing its history would have left in the indicator model.
class TrendFixture : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // Must come before the lookup, which finds indicator 7 only once the model holds it.
        holdIndicators(7);
        indicator = indicatorModel.getIndicatorByDbId(7);
        bus.addEventListener(HeaderBarEvent::SET_CUSTOM_STATE, [this](const Event &e) {
            headerRequests.append(static_cast<const HeaderBarEvent &>(e).data.value<HeaderBarModel>().actionContent);
        });
        for (const QString &type : NavigationEvent::types())
            bus.addEventListener(type, [this](const Event &e) {
                const auto &n = static_cast<const NavigationEvent &>(e);
                navigations.append({n.type(), n.data.value<QObject *>()});
            });
    }

    // The variants go into the mapping only: the points are one series per region, joined in the
    // order of the regions, whatever the variants.
    void giveHistory(const QStringList &regions, const QStringList &variants, int points = 30)
    {
        indicatorModel.addHistoryMappingForIndicator(7, IndicatorHistoryDataTypes::GEO_LEVEL, regions);
        indicatorModel.addHistoryMappingForIndicator(7, IndicatorHistoryDataTypes::ADJUSTED, variants);
        IndicatorDataPoints all;
        for (const QString &region : regions)
            all += chartSeries(region, points, 100, 10);
        indicatorModel.cacheHistoryForIndicator(7, all);
    }
    // The stored settings row of indicator 7: "regionsToShow|adjusted", or "none".
    QString storedRecord() const
    {
        const auto rows = SqliteFile::query(
            storagePath("Brevanta.db"), "SELECT regionsToShow, adjusted FROM IndicatorSettingsVO WHERE dbId = 7");
        return rows.isEmpty() ? QStringLiteral("none") : rows.first().join(u'|');
    }

    struct Navigation
    {
        QString type;
        // Not owned, and null when the request carried no object.
        QObject *data;
    };
    QSharedPointer<IndicatorVO> indicator;
    QList<QStringList> headerRequests;
    QList<Navigation> navigations;
};
