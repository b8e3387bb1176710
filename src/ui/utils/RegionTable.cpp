/*
 * Hands QML the region lookups of RegionMapper through one shared object, adding the choice of
 * icon by screen density.
 */
#include "RegionTable.h"

#include "style/Density.h"
#include "utils/RegionMapper.h"

#include <QQmlEngine>

RegionTable *RegionTable::create(QQmlEngine *, QJSEngine *)
{
    static RegionTable table;
    // The table is a function static, so the engine must not delete it when it shuts down.
    QJSEngine::setObjectOwnership(&table, QJSEngine::CppOwnership);
    return &table;
}

QString RegionTable::abbreviation(const QString &region)
{
    return RegionMapper::getAbbreviationForRegion(region);
}

QString RegionTable::iconSource(const QString &region)
{
    const int dpi = Density::instance().densityClass();
    const QString path = dpi <= 160 ? RegionMapper::getLdpiIconForRegion(region)
        : dpi <= 240                ? RegionMapper::getMdpiIconForRegion(region)
                                    : RegionMapper::getHdpiIconForRegion(region);
    return path.isEmpty() ? QString(QLatin1String("")) : QStringLiteral("qrc:/") + path;
}
