/*
 * Shows one overlay in a loader, notice or error state and fades it in and out with a single
 * opacity animation. Opening restarts the fade forwards, closing runs it backwards, and the end of
 * a fade settles visibility. A notice also starts a timer that calls close.
 */
#include "PopupView.h"

#include "Kestrix/com/Globals.h"
#include "Kestrix/com/PopupType.h"

PopupView::PopupView(QQuickItem *parent)
    : QQuickItem(parent)
    , m_fade(this, "opacity")
{
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(FADE_MS);
    connect(&m_fade, &QAbstractAnimation::finished, this, &PopupView::fadeEnded);

    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(int(Globals::NOTICE_TIMEOUT));
    connect(&m_noticeTimer, &QTimer::timeout, this, &PopupView::close);
}

void PopupView::componentComplete()
{
    QQuickItem::componentComplete();
    setVisible(false);
    setOpacity(0);
    setState(LOADER_STATE);
}

void PopupView::open(const QString &kind, const QString &message, const QString &title)
{
    if (kind == PopupType::LOADER) {
        show(LOADER_STATE, message);
    } else if (kind == PopupType::NOTICE) {
        show(NOTICE_STATE, message);
        // Started after show, because show stops this timer.
        m_noticeTimer.start();
    } else if (kind == PopupType::ERROR) {
        show(ERROR_STATE, message);
        if (m_title != title) {
            m_title = title;
            emit titleChanged();
        }
    }
}

void PopupView::show(const QString &state, const QString &message)
{
    // A later open owns the overlay: an earlier notice's time-out must not close it.
    m_noticeTimer.stop();
    setVisible(true);
    // Stopping first makes the fade start over from opacity 0, even when the overlay is already
    // up.
    m_fade.stop();
    m_fade.setDirection(QAbstractAnimation::Forward);
    m_fade.start();
    setState(state);
    if (m_message != message) {
        m_message = message;
        emit messageChanged();
    }
}

void PopupView::close()
{
    m_fade.stop();
    m_fade.setDirection(QAbstractAnimation::Backward);
    m_fade.start();
}

void PopupView::closeButtonClicked()
{
    // Stopped too, so a fade-in still running cannot show the overlay again when it ends.
    m_fade.stop();
    setVisible(false);
}

void PopupView::fadeEnded()
{
    // Both directions end here: opacity 1 after a fade-in keeps the item visible, 0 after a
    // fade-out hides it.
    setVisible(opacity() == 1.0);
}
