/*
 * Grabs the whole window and cuts one item's rectangle out of it into an image, which paint() then
 * draws over this item's size.
 */
#include "Snapshot.h"

#include <QPainter>
#include <QQuickWindow>

Snapshot::Snapshot(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void Snapshot::capture(QQuickItem *area)
{
    const QSizeF size = area->size();
    QQuickWindow *window = area->window();
    const qreal ratio = window ? window->effectiveDevicePixelRatio() : 1.0;
    // Sized in device pixels: an area of 100 × 50 at ratio 2 gives 200 × 100. The 1 × 1 minimum
    // keeps the image paintable for an empty area.
    QImage image((size * ratio).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 0, 0, 0));
    if (window && window->isVisible() && !size.isEmpty()) {
        const QImage frame = window->grabWindow();
        // The grab covers the window, so the area is located in scene coordinates, then scaled by
        // the frame's own ratio.
        const QRectF source = area->mapRectToScene(QRectF(QPointF(), size));
        QPainter painter(&image);
        painter.drawImage(QRectF(QPointF(), size), frame,
            QRectF(source.topLeft() * frame.devicePixelRatio(), source.size() * frame.devicePixelRatio()));
    }
    m_image = image;
    setSize(size);
    update();
}

void Snapshot::paint(QPainter *painter)
{
    painter->drawImage(QRectF(QPointF(), size()), m_image);
}
