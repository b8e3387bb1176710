#include "WindowFrameClock.h"
#include "support/UiTestRig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

// The history processing's frames come right after the window has shown one, so that their
// work never holds up the drawing of the next frame; while the window draws nothing, the
// ticks of the animation timer bring them.
class WindowFrameClockTest : public UiTest
{
protected:
    // Runs the event loop (it never sleeps between its turns) until `count` more frames came.
    bool framesCome(int count)
    {
        QEventLoop loop;
        const int until = frames + count;
        const auto c = QObject::connect(clock.get(), &FrameClock::frame, &loop, [&] {
            if (frames >= until)
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(c);
        return frames >= until;
    }

    std::unique_ptr<WindowFrameClock> clock;
    int frames = 0;
    int afterShown = 0; // frames that came as the window showed one
    int shown = 0;
};

TEST_F(WindowFrameClockTest, FramesFollowTheWindowsFramesOrTheTicksWhileItDrawsNone)
{
    QQuickItem *moving = loadText(R"(import QtQuick
        Rectangle { width: 10; height: 10
            property alias moving: move.running
            NumberAnimation on x { id: move; from: 0; to: 80; duration: 500; loops: Animation.Infinite } })",
        {100, 100});
    ASSERT_TRUE(moving);
    QElapsedTimer time;
    time.start();
    qint64 lastShown = -1;
    QObject::connect(window(), &QQuickWindow::frameSwapped, window(), [&] {
        ++shown;
        lastShown = time.elapsed();
    });
    clock = std::make_unique<WindowFrameClock>(window());
    EXPECT_EQ(clock->frameRate(), 60);
    QObject::connect(clock.get(), &FrameClock::frame, [&] {
        ++frames;
        // At once after a shown frame, not at a tick (which comes some milliseconds before
        // the frame that it asks for is shown).
        afterShown += lastShown >= 0 && time.elapsed() - lastShown <= 2 ? 1 : 0;
    });

    clock->setListening(true);
    const int shownBefore = shown;
    ASSERT_TRUE(framesCome(20));
    EXPECT_GE(afterShown, frames - 1) << "all but the first, which the first tick brings";
    EXPECT_LE(frames, shown - shownBefore + 1) << "one frame for each the window showed";

    // Nothing moves any more: the window draws nothing, and the ticks bring the frames.
    moving->setProperty("moving", false);
    ASSERT_TRUE(framesCome(3));
    const int drawn = shown, byShown = afterShown;
    ASSERT_TRUE(framesCome(10));
    EXPECT_EQ(shown, drawn);
    EXPECT_EQ(afterShown, byShown);

    clock->setListening(false);
    const int stopped = frames;
    QTest::qWait(50);
    EXPECT_EQ(frames, stopped);
}
