#include "WindowFrameClock.h"

#include <QQuickWindow>
#include <QScreen>

namespace {
double screenRate(const QQuickWindow *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    return screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
}
} // namespace

WindowFrameClock::WindowFrameClock(QQuickWindow *window, QObject *parent)
    : FrameClock(screenRate(window), parent)
{
    // Queued: the frame's work runs once the window has finished the frame (the signal may
    // also come from a render thread).
    if (window)
        connect(window, &QQuickWindow::frameSwapped, this, &WindowFrameClock::frameShown, Qt::QueuedConnection);
}

void WindowFrameClock::setListening(bool listening)
{
    m_shownSinceTick = false;
    m_frameGiven = false;
    FrameClock::setListening(listening);
}

void WindowFrameClock::tick()
{
    // A window that showed a frame since the last tick is drawing: its next frame brings this
    // tick's frame. Otherwise the tick itself does.
    const bool drawing = m_shownSinceTick;
    m_shownSinceTick = false;
    m_frameGiven = !drawing;
    if (!drawing)
        emit frame();
}

void WindowFrameClock::frameShown()
{
    m_shownSinceTick = true;
    if (!isListening() || m_frameGiven)
        return;
    m_frameGiven = true;
    emit frame();
}
