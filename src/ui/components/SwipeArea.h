#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Recognises a horizontal swipe anywhere over its children without taking their input: it
// watches the presses, moves and releases meant for them, and only a drag that turns out a
// swipe is taken over (a button under it is not clicked, a vertical list still scrolls).
// Off until `gestures` is set, as a screen switches its touch input to gestures.
//
// A swipe is a real horizontal movement, more horizontal than vertical: SWIPE_DISTANCE, or a
// flick of FLICK_DISTANCE at FLICK_SPEED or faster (press to release). Both are in the app's
// scaled units (pixels = units × Density.multiplier), so that on every screen a tap that
// slips a little still taps its link or button.
class SwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool gestures READ gestures WRITE setGestures NOTIFY gesturesChanged)
public:
    static constexpr qreal SWIPE_DISTANCE = 40;
    static constexpr qreal FLICK_DISTANCE = 20;
    static constexpr qreal FLICK_SPEED = 1; // units per millisecond

    explicit SwipeArea(QQuickItem *parent = nullptr);

    bool gestures() const { return m_gestures; }
    void setGestures(bool on);

    // The swipe a drag of `delta` pixels makes at that density: -1 toward the left, +1 toward
    // the right, 0 for none. A drag still under way (no `elapsedMs`) counts by its distance
    // alone; a finished one also as a flick.
    static int horizontalOffset(QPointF delta, qreal multiplier, qint64 elapsedMs = -1);

signals:
    // offsetX -1 (toward the left) or +1 (toward the right); offsetY is 0 for these swipes.
    void swiped(int offsetX, int offsetY);
    void gesturesChanged();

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
    void begin(QPointF scene, quint64 timestamp);
    // True when the drag is, or has just become, this item's own.
    bool move(QPointF scene);
    // The swipe the drag ends in (0 for none), announced; the track is idle afterwards.
    int end(QPointF scene, quint64 timestamp);

    bool m_gestures = false;
    Track m_track = Track::Idle;
    QPointF m_start;
    quint64 m_startTime = 0;
};
