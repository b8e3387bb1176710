#pragma once

#include "model/AccountModel.h"
#include "model/SettingsModel.h"
#include "model/vo/AccountVO.h"
#include "model/vo/IndicatorSettingsVO.h"

#include <QtQml/qqmlregistration.h>

// The core's account and settings types as QML types, so that the settings screens bind to
// them typed (`model.accountModel.account.customOrderIndicators`). QML never makes them.
struct IndicatorSettingsVOForeign
{
    Q_GADGET
    QML_FOREIGN(IndicatorSettingsVO)
    QML_NAMED_ELEMENT(IndicatorSettingsVO)
    QML_UNCREATABLE("settings records come from the settings model")
};

struct AccountVOForeign
{
    Q_GADGET
    QML_FOREIGN(AccountVO)
    QML_NAMED_ELEMENT(AccountVO)
    QML_UNCREATABLE("the account comes from the account model")
};

struct AccountModelForeign
{
    Q_GADGET
    QML_FOREIGN(AccountModel)
    QML_NAMED_ELEMENT(AccountModel)
    QML_UNCREATABLE("the one account model is a bean")
};

struct SettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(SettingsModel)
    QML_NAMED_ELEMENT(SettingsModel)
    QML_UNCREATABLE("the one settings model is a bean")
};
