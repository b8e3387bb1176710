/*
 * Recognises horizontal swipes by mouse or touch and emits -1 for a leftward and 1 for a rightward
 * one. Events come in two ways: childMouseEventFilter watches those meant for children, and the
 * mouse and touch handlers take those delivered to the item itself. Both feed begin, move and end,
 * which share one track state. The signal is emitted only in end, so a swipe is reported at
 * release, not when it is recognised.
 */
#include "SwipeArea.h"

#include "style/Density.h"

#include <QMouseEvent>
#include <cmath>

SwipeArea::SwipeArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void SwipeArea::setGestures(bool on)
{
    if (m_gestures == on)
        return;
    m_gestures = on;
    // A drag in progress is dropped, so its release reports nothing.
    m_track = Track::Idle;
    emit gesturesChanged();
}

// Distances are divided by the density multiplier before comparison: with a multiplier of 2, a
// drag of 100 counts as 50. A long drag passes at any speed; a shorter one must also be fast
// enough, and a negative time rules that test out. Equal movement on both axes, such as (30, 30),
// gives 0.
int SwipeArea::horizontalOffset(QPointF delta, qreal multiplier, qint64 elapsedMs)
{
    if (std::abs(delta.x()) <= std::abs(delta.y()))
        return 0;
    const qreal dx = std::abs(delta.x()) / (multiplier > 0 ? multiplier : 1);
    const bool far = dx >= SWIPE_DISTANCE;
    const bool flick = elapsedMs >= 0 && dx >= FLICK_DISTANCE && dx >= FLICK_SPEED * qMax<qint64>(elapsedMs, 1);
    if (!far && !flick)
        return 0;
    return delta.x() < 0 ? -1 : 1;
}

void SwipeArea::begin(QPointF scene, quint64 timestamp)
{
    m_start = scene;
    m_startTime = timestamp;
    m_track = Track::Undecided;
}

bool SwipeArea::move(QPointF scene)
{
    if (m_track == Track::Horizontal)
        return true;
    if (m_track != Track::Undecided)
        return false;
    const QPointF delta = scene - m_start;
    const qreal multiplier = Density::instance().multiplier();
    if (horizontalOffset(delta, multiplier) != 0) {
        m_track = Track::Horizontal;
        return true;
    }
    // A drag that went as far in another direction is not a swipe.
    if (std::hypot(delta.x(), delta.y()) >= SWIPE_DISTANCE * multiplier)
        m_track = Track::Other;
    return false;
}

int SwipeArea::end(QPointF scene, quint64 timestamp)
{
    const bool open = m_track == Track::Horizontal || m_track == Track::Undecided;
    m_track = Track::Idle;
    if (!open)
        return 0;
    // The timestamps are unsigned, so a release that is not later than the press counts as 0
    // instead of wrapping to a huge time.
    const qint64 elapsed = timestamp > m_startTime ? qint64(timestamp - m_startTime) : 0;
    // Measured from press to release, not along the path: a recognised swipe dragged back to its
    // start gives 0 and emits nothing.
    const int offset = horizontalOffset(scene - m_start, Density::instance().multiplier(), elapsed);
    if (offset != 0)
        emit swiped(offset, 0);
    return offset;
}

bool SwipeArea::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    Q_UNUSED(item);
    if (!m_gestures || !isVisible() || !isEnabled() || !event->isPointerEvent())
        return false;
    auto *pointer = static_cast<QPointerEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        break;
    case QEvent::TouchCancel:
        m_track = Track::Idle;
        return false;
    default:
        return false;
    }
    if (pointer->pointCount() == 0)
        return false;
    const QEventPoint &point = pointer->point(0); // the first finger decides
    const QPointF scene = point.scenePosition();
    // From a swipe on, the drag is this item's: the child under it lets go, and a tap
    // handler watching the press gives up.
    const auto takeOver = [&] {
        pointer->clearPassiveGrabbers(point);
        pointer->setExclusiveGrabber(point, this);
    };
    switch (point.state()) {
    case QEventPoint::Pressed:
        begin(scene, pointer->timestamp());
        // The press is passed on, so the child can still handle a plain tap.
        return false;
    case QEventPoint::Updated:
        if (m_track == Track::Undecided && move(scene)) {
            takeOver();
            // Keeps an ancestor that filters events, such as a Flickable, from taking the drag
            // over. The release and ungrab handlers clear these flags.
            setKeepMouseGrab(true);
            setKeepTouchGrab(true);
            return true;
        }
        return m_track == Track::Horizontal;
    case QEventPoint::Released: {
        // Read before end, which resets the track to idle.
        const bool taken = m_track == Track::Horizontal;
        // A flick is known only now: the child's press ends without a click.
        const bool flicked = end(scene, pointer->timestamp()) != 0 && !taken;
        if (flicked)
            takeOver();
        return taken || flicked;
    }
    default:
        return false;
    }
}

void SwipeArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_gestures) {
        event->ignore();
        return;
    }
    begin(event->scenePosition(), event->timestamp());
    // Accepting the press makes this item the grabber, so the moves and the release come here too.
    event->accept();
}

void SwipeArea::mouseMoveEvent(QMouseEvent *event)
{
    move(event->scenePosition());
    event->accept();
}

void SwipeArea::mouseReleaseEvent(QMouseEvent *event)
{
    end(event->scenePosition(), event->timestamp());
    setKeepMouseGrab(false);
    event->accept();
}

void SwipeArea::mouseUngrabEvent()
{
    setKeepMouseGrab(false);
    // Losing the grab drops a recognised swipe without a signal; an undecided track stays as it
    // is.
    if (m_track == Track::Horizontal)
        m_track = Track::Idle;
}

void SwipeArea::touchEvent(QTouchEvent *event)
{
    if (!m_gestures || event->pointCount() == 0) {
        event->ignore();
        return;
    }
    const QEventPoint &point = event->point(0);
    switch (point.state()) {
    case QEventPoint::Pressed:
        begin(point.scenePosition(), event->timestamp());
        break;
    case QEventPoint::Updated:
        move(point.scenePosition());
        break;
    case QEventPoint::Released:
        end(point.scenePosition(), event->timestamp());
        setKeepTouchGrab(false);
        break;
    default:
        break;
    }
    event->accept();
}

void SwipeArea::touchUngrabEvent()
{
    setKeepTouchGrab(false);
    if (m_track == Track::Horizontal)
        m_track = Track::Idle;
}
