/*
 * Answers lookups by scanning the optional lists from the front, so the first match wins and an
 * absent list gives null or 0.
 */
#include "ConfigModel.h"

QSharedPointer<IndicatorConfigVO> ConfigModel::getIndicatorConfigByDbId(int dbId) const
{
    // dbId is compared as unsigned: without the sign check, -1 would become 4294967295 and could
    // match an entry.
    if (indicatorConfigurations)
        for (const auto &c : *indicatorConfigurations)
            if (dbId >= 0 && c->dbId == uint(dbId))
                return c;
    return nullptr;
}

int ConfigModel::getTotalServices(const QString &type) const
{
    int n = 0;
    if (services)
        for (const auto &s : *services)
            if (s->type == type && !s->link.isEmpty())
                ++n;
    return n;
}

QSharedPointer<LoginVO> ConfigModel::getLoginBySource(const QString &source) const
{
    if (logins)
        for (const auto &l : *logins)
            if (l->source == source)
                return l;
    return nullptr;
}

QSharedPointer<ServiceVO> ConfigModel::getServicesByType(const QString &type) const
{
    if (services)
        for (const auto &s : *services)
            if (s->type == type)
                return s;
    return nullptr;
}
