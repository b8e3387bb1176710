#pragma once

#include "components/CSSDropShadowFilter.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

// Draws the drop shadow of the Text item it belongs to (its visual parent), in software:
// the text is laid out again with the parent's font, width, wrapping, alignment, line
// height and paddings, turned into an alpha mask, box-blurred (`passes` times),
// offset and coloured. Outer shadows sit below the text, inner ones above it; knockout
// cuts the text's own shape out of the shadow. SimpleTextField makes one for itself.
class TextShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(bool active READ active NOTIFY valuesChanged)
    Q_PROPERTY(CSSDropShadowFilter *filter READ filter NOTIFY valuesChanged)
public:
    explicit TextShadow(QQuickItem *parent = nullptr);

    QVariant values() const { return m_values; }
    // A "textDropShadow" value; no value removes the shadow.
    void setValues(const QVariant &values);
    bool active() const { return m_filter != nullptr; }
    CSSDropShadowFilter *filter() const { return m_filter; }

    void paint(QPainter *painter) override;
    // The shadow as drawn, for tests (transparent where there is none).
    QImage shadowImage();

signals:
    void valuesChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private slots:
    void targetChanged();

private:
    void watch(QQuickItem *target);
    QImage render() const;
    QImage textMask(QSize size, QPointF origin) const;

    QVariant m_values;
    CSSDropShadowFilter *m_filter = nullptr;
    QPointer<QQuickItem> m_target;
    QList<QMetaObject::Connection> m_connections;
    QImage m_image;
    bool m_dirty = true;
    int m_margin = 0;
};
