#pragma once

#include "vo/IndicatorConfigVO.h"
#include "vo/LoginVO.h"
#include "vo/ServiceVO.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <optional>

// The loaded configuration: service addresses, logins and per-indicator texts.
// The three lists are absent until the first read; every lookup then finds nothing.
class ConfigModel : public QObject
{
    Q_OBJECT
public:
    using Services = QList<QSharedPointer<ServiceVO>>;
    using Logins = QList<QSharedPointer<LoginVO>>;
    using IndicatorConfigs = QList<QSharedPointer<IndicatorConfigVO>>;

    using QObject::QObject;

    QString version;
    std::optional<Services> services;
    std::optional<Logins> logins;
    std::optional<IndicatorConfigs> indicatorConfigurations;
    bool isCustom = false;
    bool hasConfig = false;
    bool configFailedDueToNoConnection = false;

    // First entry with that dbId, or null.
    QSharedPointer<IndicatorConfigVO> getIndicatorConfigByDbId(int dbId) const;
    // Entries of the type with a non-empty link.
    int getTotalServices(const QString &type) const;
    // First login of the source, or null.
    QSharedPointer<LoginVO> getLoginBySource(const QString &source) const;
    // First service of the type (an empty link counts), or null.
    QSharedPointer<ServiceVO> getServicesByType(const QString &type) const;
};
