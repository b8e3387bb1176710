#pragma once

#include "platform/StoredRecord.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <type_traits>

// Assignment for record fields: stores the value and notifies only when it changed
// (NaN equals NaN, a null text differs from an empty one, pictures compare by identity).
namespace RecordField {
template <class T> bool same(const T &a, const T &b)
{
    return a == b;
}
inline bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline bool same(const QString &a, const QString &b)
{
    return a == b && a.isNull() == b.isNull();
}
inline bool same(const QImage &a, const QImage &b)
{
    return a.cacheKey() == b.cacheKey();
}

template <class Obj, class T> void assign(Obj *obj, T &field, const T &value, void (Obj::*changed)())
{
    if (same(field, value))
        return;
    field = value;
    if constexpr (std::is_base_of_v<StoredRecord, Obj>) {
        if (!obj->isTrackingChanges())
            return; // filled by the store before anyone could listen
        obj->noteChange(changed);
    }
    (obj->*changed)();
}
} // namespace RecordField
