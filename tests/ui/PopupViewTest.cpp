/*
 * Tests the overlay that shows loaders, notices and errors, inside the launched application.
 * Requests reach it directly, through the application object's open and close, or from an error
 * event on the application's bus. An open picks the state by its kind and fades in, a close fades
 * out, and the close button hides the overlay at once. Visibility and opacity therefore change at
 * different moments, and the tests wait for the fade to end before they read final values. The
 * last tests put the overlay and the alert up together and check stacking and layout.
 */
#include "ShellFixture.h"

#include "Kestrix/com/Globals.h"
#include "events/ErrorEvent.h"
#include "events/PopupAlertEvent.h"
#include "vo/PopupAlertVO.h"

#include <QDir>
#include <QElapsedTimer>

namespace {
const QString kUnavailable = QStringLiteral("Network unavailable. Check your connection and try again");
}

class PopupViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The overlay belongs to the application, so it can be fetched only after the launch.
        launch();
        popup = app->popupView();
    }
    // A part inside a hidden overlay reports false as well, so the answer says something about the
    // state only while the overlay is up.
    bool shows(const char *part) const { return item(part)->isVisible(); }
    void waitForFade()
    {
        // Works for both directions of the fade. A failed assertion leaves only this helper; the
        // calling test goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !popup->isFading(); }));
    }

    PopupView *popup = nullptr;
};

TEST_F(PopupViewTest, StartsHiddenInTheLoaderState)
{
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->opacity(), 0.0);
    // The state has a name before anything was opened, so the state alone does not tell whether
    // the overlay is up.
    EXPECT_EQ(popup->state(), "LoaderState");
}

TEST_F(PopupViewTest, EachKindShowsItsState)
{
    struct Case
    {
        QString kind, state;
        bool closeButton, title, busy, loadingBar;
    };
    const Case cases[] = {
        {"loader", "LoaderState", false, false, true, true},
        {"notice", "NoticeState", false, false, false, false},
        {"error", "ErrorState", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // Each kind gets a title, but only the error state shows it. The overlay is not closed
        // between cases, so parts left over from the kind before would be noticed.
        popup->open(c.kind, "Message of " + c.kind, "Title");
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->state(), c.state);
        EXPECT_EQ(item("messageLabel")->property("text").toString(), "Message of " + c.kind);
        EXPECT_EQ(shows("closeButton"), c.closeButton);
        EXPECT_EQ(shows("titleLabel"), c.title);
        EXPECT_EQ(shows("busyIndicator"), c.busy);
        EXPECT_EQ(shows("loadingBarPath"), c.loadingBar);
        waitForFade();
        EXPECT_EQ(popup->opacity(), 1.0);
        EXPECT_TRUE(popup->isVisible());
    }
}

TEST_F(PopupViewTest, ErrorFromTheCoreStaysUntilTheCloseButton)
{
    // The error controller reaches the overlay through the application object.
    app->context().bus().dispatchEvent(ErrorEvent(ErrorEvent::NO_NETWORK_CONNECTION));
    EXPECT_EQ(popup->state(), "ErrorState");
    EXPECT_FALSE(item("messageLabel")->property("text").toString().isEmpty());

    app->open("error", kUnavailable);
    EXPECT_EQ(item("messageLabel")->property("text").toString(), kUnavailable);
    // Opened without a title, the overlay must show an empty one and not the title of the request
    // before.
    EXPECT_EQ(item("titleLabel")->property("text").toString(), "");
    waitForFade();

    tap("closeButton");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->opacity(), 1.0); // hidden without the fade
}

TEST_F(PopupViewTest, NoticeClosesItselfAfterItsTimeOut)
{
    QElapsedTimer since;
    // Started before the notice opens, so the measured time cannot come out shorter than the
    // notice's own.
    since.start();
    popup->open("notice", "Saved");
    ASSERT_TRUE(popup->isNoticePending());
    // Up all the while until the time-out, however slowly the machine runs.
    bool hiddenEarly = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Visibility is sampled on each poll, up to and including the one that finds the
            // time-out over. The overlay still has its fade-out ahead then and must be visible.
            hiddenEarly = hiddenEarly || !popup->isVisible();
            return !popup->isNoticePending();
        },
        int(Globals::NOTICE_TIMEOUT) * 5));
    EXPECT_FALSE(hiddenEarly);
    // A slow machine only makes the time-out later; Qt's coarse timers may fire 5 % early.
    EXPECT_GE(since.elapsed(), Globals::NOTICE_TIMEOUT * 95 / 100);
    // After the time-out the notice still fades, and visibility ends only with the fade.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 5000));
    EXPECT_EQ(popup->opacity(), 0.0);
}

TEST_F(PopupViewTest, ALaterOpenCancelsTheNoticeTimeOutAndAnErrorStays)
{
    popup->open("notice", "Saved");
    QTest::qWait(100);
    app->open("error", kUnavailable);
    EXPECT_FALSE(popup->isNoticePending());
    // Waits past the moment when the cancelled time-out would have fired; had it survived, it
    // would close the error here.
    QTest::qWait(int(Globals::NOTICE_TIMEOUT) + 500);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->opacity(), 1.0);
    EXPECT_EQ(popup->state(), "ErrorState");
}

TEST_F(PopupViewTest, CloseFadesOutAndLeavesAHiddenOverlayHidden)
{
    // Closing an overlay that is already hidden must not bring it up for a fade-out.
    popup->close();
    waitForFade();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->opacity(), 0.0);

    popup->open("loader", "Loading");
    waitForFade();
    app->close();
    EXPECT_TRUE(popup->isVisible()); // fading out
    waitForFade();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->opacity(), 0.0);
}

TEST_F(PopupViewTest, UnknownKindChangesNothing)
{
    popup->open("error", kUnavailable);
    waitForFade();
    popup->open("warning", "Other");
    EXPECT_EQ(popup->state(), "ErrorState");
    EXPECT_EQ(popup->message(), kUnavailable);
    // No fade is running, so the refused request did not even restart the animation.
    EXPECT_FALSE(popup->isFading());

    tap("closeButton");
    // The same refusal from the hidden state: an unknown kind does not open the overlay.
    popup->open("banner", "Other");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupViewTest, CloseButtonDuringTheFadeInKeepsItClosed)
{
    popup->open("error", kUnavailable);
    ASSERT_TRUE(popup->isFading());
    popup->closeButtonClicked();
    // Outlasts a whole fade, so a fade-in that was still running could not show the overlay again
    // unnoticed.
    QTest::qWait(PopupView::FADE_MS + 100);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupViewTest, OverlayLiesAboveTheAlert)
{
    QQuickItem *layers = app->popupAlert()->parentItem();
    ASSERT_EQ(layers, popup->parentItem());
    const QList<QQuickItem *> order = layers->childItems();
    // Among siblings with the same z, the later child lies on top. The order together with a z
    // that is not lower therefore puts the overlay above the alert.
    EXPECT_GT(order.indexOf(popup), order.indexOf(app->popupAlert()));
    EXPECT_GE(popup->z(), app->popupAlert()->z());

    // With the alert up, the error's close button still takes the tap.
    app->context().bus().dispatchEvent(PopupAlertEvent(
        PopupAlertEvent::SHOW_POPUP_ALERT, QSharedPointer<PopupAlertVO>::create(QStringLiteral("Saved"), "OK")));
    ASSERT_TRUE(app->popupAlert()->isVisible());
    app->open("error", kUnavailable);
    waitForFade();
    tap("closeButton");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupViewTest, WithTheAlertUpBothTextsCanBeRead)
{
    // Card and box have different parents, so they can be compared only in scene coordinates.
    const auto rectOf
        = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const QRectF stage(0, 0, window()->width(), window()->height());
    QQuickItem *card = item("card");
    QQuickItem *box = app->popupAlert()->findChild<QQuickItem *>("popupGroup");
    ASSERT_TRUE(card && box);

    // The refresh's error under the offline notice, as after a refresh without a network.
    app->context().bus().dispatchEvent(PopupAlertEvent(PopupAlertEvent::SHOW_POPUP_ALERT,
        QSharedPointer<PopupAlertVO>::create(
            QStringLiteral("There were errors updating all of the data. This is likely due to a network "
                           "interruption. Please try again later."),
            "OK")));
    app->open("error", QStringLiteral("No network connection was found. Updates could not be downloaded"));
    waitForFade();
    settle();
    ASSERT_TRUE(app->popupAlert()->isVisible());
    const auto text = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // Rectangles that merely touch do not intersect, so the card may end exactly where the box
    // begins.
    EXPECT_FALSE(rectOf(card).intersects(rectOf(box))) << text(rectOf(card)) << " / " << text(rectOf(box));
    EXPECT_TRUE(stage.contains(rectOf(card))) << text(rectOf(card));
    EXPECT_TRUE(stage.contains(rectOf(box))) << text(rectOf(box));
    // Saving an image does not create missing directories.
    QDir().mkpath(QStringLiteral(BREVANTA_BINARY_DIR "/screenshots"));
    window()->grabWindow().save(QStringLiteral(BREVANTA_BINARY_DIR "/screenshots/overlay-beside-alert.png"));

    // The error's close button still takes the tap; alone, the overlay is centred again.
    tap("closeButton");
    EXPECT_FALSE(popup->isVisible());
    app->context().bus().dispatchEvent(PopupAlertEvent(PopupAlertEvent::HIDE_POPUP_ALERT));
    app->open("error", kUnavailable);
    waitForFade();
    // The card had made room for the alert's box; with the alert hidden, it must be back within
    // one pixel of the middle.
    EXPECT_NEAR(rectOf(card).center().y(), stage.center().y(), 1);
}
