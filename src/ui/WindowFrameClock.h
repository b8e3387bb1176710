#pragma once

#include "platform/FrameClock.h"

class QQuickWindow;

// The app's frames for the task runner: right after the window has shown a frame, so that
// a frame's work never holds up the drawing of the next one (the two share the thread);
// while the window draws nothing, at the ticks of the animation timer. At most one frame
// per tick, at the frame rate of the window's screen.
class WindowFrameClock : public FrameClock
{
    Q_OBJECT
public:
    explicit WindowFrameClock(QQuickWindow *window, QObject *parent = nullptr);

    void setListening(bool listening) override;

protected:
    void tick() override;

private:
    void frameShown();

    bool m_shownSinceTick = false; // the window has shown a frame since the last tick
    bool m_frameGiven = false; // this tick's frame has been emitted
};
