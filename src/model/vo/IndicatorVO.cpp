/*
 * Copies an indicator through its own properties, so inherited ones are skipped and a deferred
 * history is loaded.
 */
#include "IndicatorVO.h"

#include <QMetaProperty>

QSharedPointer<IndicatorVO> IndicatorVO::clone() const
{
    auto copy = QSharedPointer<IndicatorVO>::create();
    const QMetaObject *mo = metaObject();
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        mo->property(i).write(copy.get(), mo->property(i).read(this));
    return copy;
}
