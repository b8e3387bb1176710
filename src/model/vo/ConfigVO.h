/*
 * Groups a configuration's services, logins and indicator texts in lists of shared pointers, so a
 * copy of the struct still refers to the same entries.
 */
#pragma once

#include "IndicatorConfigVO.h"
#include "LoginVO.h"
#include "ServiceVO.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>

// A parsed configuration document.
struct ConfigVO
{
    QString version;
    QString authenticationId;
    QString authenticationSecretKey;
    QList<QSharedPointer<ServiceVO>> services;
    QList<QSharedPointer<LoginVO>> logins;
    bool isCustom = false;
    QList<QSharedPointer<IndicatorConfigVO>> indicatorConfigurations;
};

Q_DECLARE_METATYPE(ConfigVO)
