#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// The picture of the content area taken when a navigation request arrives.
class Snapshot : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit Snapshot(QQuickItem *parent = nullptr);

    // Draws `area` (an item in a window) into a transparent image of its size.
    void capture(QQuickItem *area);
    const QImage &image() const { return m_image; }

    void paint(QPainter *painter) override;

private:
    QImage m_image;
};
