#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Recognises a horizontal swipe anywhere over its children without taking their input: it
// watches the presses, moves and releases meant for them, and only a drag that turns out
// horizontal is taken over (a button under it is not clicked, a vertical list still scrolls).
// Off until `gestures` is set, as a screen switches its touch input to gestures.
class SwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool gestures READ gestures WRITE setGestures NOTIFY gesturesChanged)
    // Distance in pixels a drag must cover before it counts (default: the platform's drag distance).
    Q_PROPERTY(qreal threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
public:
    explicit SwipeArea(QQuickItem *parent = nullptr);

    bool gestures() const { return m_gestures; }
    void setGestures(bool on);
    qreal threshold() const { return m_threshold; }
    void setThreshold(qreal pixels);

    // The swipe a drag makes once it covers the threshold: -1 toward the left, +1 toward the
    // right, 0 while it is short or mostly vertical.
    static int horizontalOffset(QPointF delta, qreal threshold);

signals:
    // offsetX -1 (toward the left) or +1 (toward the right); offsetY is 0 for these swipes.
    void swiped(int offsetX, int offsetY);
    void gesturesChanged();
    void thresholdChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;

private:
    enum class Track { Idle, Undecided, Horizontal, Other };
    void begin(QPointF scene);
    // True when the drag is, or has just become, this item's own.
    bool move(QPointF scene);
    void end(QPointF scene);

    bool m_gestures = false;
    qreal m_threshold;
    Track m_track = Track::Idle;
    QPointF m_start;
};
