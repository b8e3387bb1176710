#pragma once

#include "SqliteFile.h"
#include "TempStorage.h"
#include "model/AccountModel.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/EventDispatcher.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The shared pieces a settings screen's model works on, over a fresh "Brevanta.db".
class SettingsFixture : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        // Tables are made at first use; the checks below read them before that.
        store.loadAll<AccountVO>();
        store.loadAll<IndicatorSettingsVO>();
        store.loadAll<IndicatorVO>();
    }

    // Indicators 1..n held and stored, in the default order (n is the newest).
    void holdIndicators(int n, const QString &source = QStringLiteral("quorvel"))
    {
        IndicatorModel::IndicatorList list;
        for (int i = 1; i <= n; ++i) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(i);
            vo->setTitle(QStringLiteral("Indicator %1").arg(i));
            vo->setSource(source);
            vo->setDeliveryCode(QStringLiteral("CODE_%1").arg(i));
            vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 + i * 60000));
            list.append(vo);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
        indicatorModel.updateIndicatorOrder(false);
    }
    // A stored settings record (an indicator that is not held is a stale one).
    QSharedPointer<IndicatorSettingsVO> storeSettings(int dbId, double ordinal, bool email = false)
    {
        auto s = settingsModel.createDefaultSettingsFor(QStringLiteral("Indicator %1").arg(dbId), dbId);
        s->setOrdinal(ordinal);
        s->setEmailNotifications(email);
        settingsModel.saveSettingsForIndicator(s);
        return s;
    }
    QList<int> dashboardOrder() const
    {
        QList<int> ids;
        for (const auto &i : indicatorModel.indicators())
            ids.append(i->dbId());
        return ids;
    }
    // The stored order numbers by indicator number, "dbId:ordinal".
    QStringList storedOrdinals(const QString &table) const
    {
        QStringList out;
        for (const QStringList &row : SqliteFile::query(storagePath("Brevanta.db"),
                 QStringLiteral("SELECT dbId, CAST(ordinal AS INTEGER) FROM %1 ORDER BY dbId").arg(table)))
            out.append(row.at(0) + ':' + row.at(1));
        return out;
    }
    QString storedCustomOrderFlag() const
    {
        const auto rows = SqliteFile::query(storagePath("Brevanta.db"), "SELECT customOrderIndicators FROM AccountVO");
        return rows.isEmpty() ? QStringLiteral("none") : rows.first().first();
    }

    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicatorModel {store};
    SettingsModel settingsModel {store, indicatorModel};
    AccountModel accountModel {store};
};
