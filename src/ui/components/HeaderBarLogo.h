#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// The product logo of the dashboard's header: the vector artwork drawn once at
// scale 0.4 into a cached bitmap (339 x 49 pixels).
class HeaderBarLogo : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr double ART_WIDTH = 848;
    static constexpr double ART_HEIGHT = 123;
    static constexpr double SCALE = 0.4;

    explicit HeaderBarLogo(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    static QImage bitmap();
};
