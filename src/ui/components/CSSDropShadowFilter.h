#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The drop shadow that a text style asks for with "textDropShadow": a list of up to
// eleven values read by position (later ones are ignored):
//   distance 4, angle 45 (degrees, 0 = right, clockwise: 90 = straight down), color 0
//   (black), alpha 1, blurX 4, blurY 4, strength 1, quality 1 (blur passes), inner false,
//   knockout false, hideObject false.
// Writing `values` assigns the fields by position and leaves the others as they are.
// `filter` is the shadow ready to draw (TextShadow draws it without shader effects).
struct DropShadow
{
    Q_GADGET
    QML_VALUE_TYPE(dropShadow)
    Q_PROPERTY(QPointF offset MEMBER offset)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double blurX MEMBER blurX)
    Q_PROPERTY(double blurY MEMBER blurY)
    Q_PROPERTY(int passes MEMBER passes)
    Q_PROPERTY(bool inner MEMBER inner)
    Q_PROPERTY(bool knockout MEMBER knockout)
    Q_PROPERTY(bool hideObject MEMBER hideObject)
public:
    QPointF offset; // pixels, y down
    QColor color; // alpha = alpha x strength, at most 1
    double blurX = 0;
    double blurY = 0;
    int passes = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    bool operator==(const DropShadow &) const = default;
};

class CSSDropShadowFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(double distance READ distance NOTIFY changed)
    Q_PROPERTY(double angle READ angle NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(double alpha READ alpha NOTIFY changed)
    Q_PROPERTY(double blurX READ blurX NOTIFY changed)
    Q_PROPERTY(double blurY READ blurY NOTIFY changed)
    Q_PROPERTY(double strength READ strength NOTIFY changed)
    Q_PROPERTY(int quality READ quality NOTIFY changed)
    Q_PROPERTY(bool inner READ inner NOTIFY changed)
    Q_PROPERTY(bool knockout READ knockout NOTIFY changed)
    Q_PROPERTY(bool hideObject READ hideObject NOTIFY changed)
    Q_PROPERTY(DropShadow filter READ filter NOTIFY changed)
public:
    explicit CSSDropShadowFilter(QObject *parent = nullptr);
    CSSDropShadowFilter(const QVariant &values, QObject *parent = nullptr);

    QVariantList values() const { return m_values; }
    // A single value counts as a list of one.
    void setValues(const QVariantList &values);
    DropShadow filter() const { return m_filter; }

    double distance() const { return m_distance; }
    double angle() const { return m_angle; }
    QColor color() const { return m_color; }
    double alpha() const { return m_alpha; }
    double blurX() const { return m_blurX; }
    double blurY() const { return m_blurY; }
    double strength() const { return m_strength; }
    int quality() const { return m_quality; }
    bool inner() const { return m_inner; }
    bool knockout() const { return m_knockout; }
    bool hideObject() const { return m_hideObject; }

    static QVariantList asList(const QVariant &value);

signals:
    void changed();

private:
    void build();

    QVariantList m_values;
    double m_distance = 4;
    double m_angle = 45;
    QColor m_color = Qt::black;
    double m_alpha = 1;
    double m_blurX = 4;
    double m_blurY = 4;
    double m_strength = 1;
    int m_quality = 1;
    bool m_inner = false;
    bool m_knockout = false;
    bool m_hideObject = false;
    DropShadow m_filter;
};
