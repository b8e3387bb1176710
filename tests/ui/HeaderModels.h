#pragma once

#include "TempStorage.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"

// The bus and the two shared models the header bar reads, on a fresh database.
struct HeaderModels
{
    // Opens the database in the storage directory (set by the fixture first).
    void open() { store.initWithDatabase(QStringLiteral("Brevanta.db")); }

    void setTitles(const QStringList &titles)
    {
        IndicatorModel::IndicatorList list;
        int dbId = 0;
        for (const QString &title : titles) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(++dbId);
            vo->setTitle(title);
            list.append(vo);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
    }
    // The runtime's platform text that CommonFunctions::getOS reads.
    static void setOS(const QString &os)
    {
        static const QHash<QString, QString> platform {
            {"ANDROID", "AND 11,0"}, {"IOS", "IOS 7,0,4"}, {"BB", "QNX 10,2"}, {"", "LNX 6,4"}};
        Device::instance().setPlatformVersion(platform.value(os));
    }

    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicatorModel {store};
    ScheduleModel scheduleModel {store};
};
