#include "SwipeArea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

SwipeArea::SwipeArea(QQuickItem *parent)
    : QQuickItem(parent)
    , m_threshold(QGuiApplication::styleHints() ? QGuiApplication::styleHints()->startDragDistance() : 10)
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
    m_track = Track::Idle;
    emit gesturesChanged();
}

void SwipeArea::setThreshold(qreal pixels)
{
    if (qFuzzyCompare(m_threshold, pixels))
        return;
    m_threshold = pixels;
    emit thresholdChanged();
}

int SwipeArea::horizontalOffset(QPointF delta, qreal threshold)
{
    const qreal dx = std::abs(delta.x());
    if (dx < threshold || dx <= std::abs(delta.y()))
        return 0;
    return delta.x() < 0 ? -1 : 1;
}

void SwipeArea::begin(QPointF scene)
{
    m_start = scene;
    m_track = Track::Undecided;
}

bool SwipeArea::move(QPointF scene)
{
    if (m_track == Track::Horizontal)
        return true;
    if (m_track != Track::Undecided)
        return false;
    const QPointF delta = scene - m_start;
    if (horizontalOffset(delta, m_threshold) != 0) {
        m_track = Track::Horizontal;
        return true;
    }
    // A drag that went far enough in another direction is not a swipe.
    if (std::hypot(delta.x(), delta.y()) >= m_threshold)
        m_track = Track::Other;
    return false;
}

void SwipeArea::end(QPointF scene)
{

    const bool horizontal = m_track == Track::Horizontal || (m_track == Track::Undecided && move(scene));
    m_track = Track::Idle;
    if (!horizontal)
        return;
    const int offset = horizontalOffset(scene - m_start, m_threshold);
    if (offset != 0)
        emit swiped(offset, 0);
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
    switch (point.state()) {
    case QEventPoint::Pressed:
        begin(scene);
        return false;
    case QEventPoint::Updated:
        if (m_track == Track::Undecided && move(scene)) {
            // From here on the drag is the swipe's: the child under it lets go, and a tap
            // handler watching the press gives up.
            pointer->clearPassiveGrabbers(point);
            pointer->setExclusiveGrabber(point, this);
            setKeepMouseGrab(true);
            setKeepTouchGrab(true);
            return true;
        }
        return m_track == Track::Horizontal;
    case QEventPoint::Released:
        if (m_track == Track::Horizontal) {
            end(scene);
            return true;
        }
        m_track = Track::Idle;
        return false;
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
    begin(event->scenePosition());
    event->accept();
}

void SwipeArea::mouseMoveEvent(QMouseEvent *event)
{
    move(event->scenePosition());
    event->accept();
}

void SwipeArea::mouseReleaseEvent(QMouseEvent *event)
{
    end(event->scenePosition());
    setKeepMouseGrab(false);
    event->accept();
}

void SwipeArea::mouseUngrabEvent()
{
    setKeepMouseGrab(false);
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
        begin(point.scenePosition());
        break;
    case QEventPoint::Updated:
        move(point.scenePosition());
        break;
    case QEventPoint::Released:
        end(point.scenePosition());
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
