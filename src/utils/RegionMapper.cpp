/*
 * Looks up a region's abbreviation, colour and icon in one constant table. The public methods all
 * go through find and turn its null result into a null string or 0, so a new region needs only a
 * new table row.
 */
#include "RegionMapper.h"

#include <QHash>

namespace {
struct Region
{
    QString abbreviation;
    uint color;
    QString icon;
};

// The pointer stays valid for the life of the program, because the table is a function-local
// static that is built on the first call and never changed.
const Region *find(const QString &name)
{
    static const QHash<QString, Region> table {
        {QStringLiteral("United States"), {QStringLiteral("US"), 0x2374AB, QStringLiteral("icon_mapUS.png")}},
        {QStringLiteral("U.S. Total"), {QStringLiteral("US"), 0x2374AB, QStringLiteral("icon_mapUS.png")}},
        {QStringLiteral("South"), {QStringLiteral("S"), 0xF1AB35, QStringLiteral("icon_mapS.png")}},
        {QStringLiteral("West"), {QStringLiteral("W"), 0xB62626, QStringLiteral("icon_mapW.png")}},
        {QStringLiteral("Midwest"), {QStringLiteral("MW"), 0x89C977, QStringLiteral("icon_mapMW.png")}},
        {QStringLiteral("Northeast"), {QStringLiteral("NE"), 0x8066CE, QStringLiteral("icon_mapNE.png")}},
    };
    const auto it = table.constFind(name);
    return it == table.cend() ? nullptr : &it.value();
}

QString iconIn(const QString &folder, const QString &region)
{
    // For the folder "lowRes" and the region "South" this gives
    // "assets/images/lowRes/icon_mapS.png".
    const Region *r = find(region);
    return r ? QStringLiteral("assets/images/") + folder + QLatin1Char('/') + r->icon : QString();
}
} // namespace

QString RegionMapper::getAbbreviationForRegion(const QString &region)
{
    const Region *r = find(region);
    return r ? r->abbreviation : QString();
}

uint RegionMapper::getColorForRegion(const QString &region)
{
    // 0 is also the RGB value of black, so a caller cannot tell an unknown region from a black one
    // by the colour.
    const Region *r = find(region);
    return r ? r->color : 0;
}

QString RegionMapper::getLdpiIconForRegion(const QString &region)
{
    return iconIn(QStringLiteral("lowRes"), region);
}

QString RegionMapper::getMdpiIconForRegion(const QString &region)
{
    return iconIn(QStringLiteral("medRes"), region);
}

QString RegionMapper::getHdpiIconForRegion(const QString &region)
{
    return iconIn(QStringLiteral("highRes"), region);
}
