/*
 * Turns a positional list of loosely typed style values into a shadow that is ready to draw.
 * setValues() lays the list over the current fields, and build() derives the shadow from all of
 * them and emits changed(). Both constructors end in build(), so the filter is filled from the
 * start.
 */
#include "components/CSSDropShadowFilter.h"

#include <QtMath>

namespace {
double number(const QVariant &value, double fallback)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? n : fallback;
}

// Tries a real colour first, then a number, then a name. "0x3F3F3F" is taken as a number, while
// "#FF0000" and "red" fail that step and are read by QColor.
QColor colour(const QVariant &value, const QColor &fallback)
{
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    bool ok = false;
    const uint rgb = value.toString().toUInt(&ok, 0); // 0x3F3F3F or a plain number
    if (ok)
        return QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    const QColor named(value.toString());
    return named.isValid() ? named : fallback;
}

bool flag(const QVariant &value)
{
    // Strings are compared here because QVariant would turn nearly any non-empty text into true;
    // only the exact "true" counts.
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString() == QLatin1String("true");
    return value.toBool();
}
} // namespace

CSSDropShadowFilter::CSSDropShadowFilter(QObject *parent)
    : QObject(parent)
{
    build();
}

CSSDropShadowFilter::CSSDropShadowFilter(const QVariant &values, QObject *parent)
    : QObject(parent)
{
    setValues(asList(values));
}

QVariantList CSSDropShadowFilter::asList(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A string stays one value and is not converted to a list.
    if (value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QString>())
        return value.toList();
    return {value};
}

// The fallback is the field's current value, so an unreadable entry changes nothing. After {8,
// 90}, writing {2} gives distance 2 and keeps angle 90.
void CSSDropShadowFilter::setValues(const QVariantList &values)
{
    m_values = values;
    const qsizetype n = values.size();
    if (n > 0)
        m_distance = number(values[0], m_distance);
    if (n > 1)
        m_angle = number(values[1], m_angle);
    if (n > 2)
        m_color = colour(values[2], m_color);
    if (n > 3)
        m_alpha = number(values[3], m_alpha);
    if (n > 4)
        m_blurX = number(values[4], m_blurX);
    if (n > 5)
        m_blurY = number(values[5], m_blurY);
    if (n > 6)
        m_strength = number(values[6], m_strength);
    if (n > 7)
        m_quality = int(number(values[7], m_quality));
    if (n > 8)
        m_inner = flag(values[8]);
    if (n > 9)
        m_knockout = flag(values[9]);
    if (n > 10)
        m_hideObject = flag(values[10]);
    // Positions past the eleventh have no field.
    build();
}

void CSSDropShadowFilter::build()
{
    DropShadow shadow;
    const double radians = qDegreesToRadians(m_angle);
    // The defaults, 4 at 45 degrees, give about (2.83, 2.83).
    shadow.offset = QPointF(m_distance * qCos(radians), m_distance * qSin(radians));
    // Snap the float noise of cos/sin at right angles (90 degrees gives exactly straight down).
    if (qAbs(shadow.offset.x()) < 1e-9)
        shadow.offset.setX(0);
    if (qAbs(shadow.offset.y()) < 1e-9)
        shadow.offset.setY(0);
    shadow.color = m_color;
    // Alpha 0.5 with strength 3 makes 1.5 and is cut to 1.
    shadow.color.setAlphaF(float(qBound(0.0, m_alpha * qMax(0.0, m_strength), 1.0)));
    shadow.blurX = qMax(0.0, m_blurX);
    shadow.blurY = qMax(0.0, m_blurY);
    shadow.passes = qBound(1, m_quality, 15);
    shadow.inner = m_inner;
    shadow.knockout = m_knockout;
    shadow.hideObject = m_hideObject;
    m_filter = shadow;
    emit changed();
}
