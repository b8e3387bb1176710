/*
 * Sends show and hide requests over an event bus to the alert pop-up's controller and checks what
 * the loaded QML item then shows. Clicks and direct presses travel back over the same bus as
 * button events, which the fixture writes to a log together with the controller's state at that
 * moment, so order can be tested as well as outcome. The controller has to be attached to the bus
 * before a request is sent. Other tests put a tap counter beneath the pop-up to see which taps get
 * through, also while the window changes its shape.
 */
#include "LogCapture.h"
#include "components/PopupAlertController.h"
#include "support/UiTestRig.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

QSharedPointer<PopupAlertVO> alert(const QString &message, const QString &left = {}, const QString &right = {})
{
    // The left callback is empty, so a button made here is pressed without one unless the test
    // sets it on the returned object before showing it.
    return QSharedPointer<PopupAlertVO>::create(message, left, PopupAlertVO::Callback {}, right);
}

class PopupAlertTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        popup = load(QUrl(QStringLiteral("qrc:/Brevanta/components/PopupAlert.qml")), {640, 400});
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // use popup and controller without checking them again.
        ASSERT_TRUE(popup);
        controller = popup->property("controller").value<PopupAlertController *>();
        ASSERT_TRUE(controller);
        controller->attach(bus);
        for (QLatin1String type : {PopupAlertEvent::LEFT_BUTTON_CLICKED, PopupAlertEvent::RIGHT_BUTTON_CLICKED})
            bus.addEventListener(type, [this](const Event &e) {
                // The cast relies on both button types being sent as PopupAlertEvent objects. An
                // event that bubbles or carries data gets a suffix, so a bare "leftButtonClicked"
                // in the log also shows that it did neither.
                log.append(e.type() + (e.bubbles() ? QStringLiteral(" bubbling") : QString())
                    + (static_cast<const PopupAlertEvent &>(e).popupAlertVO ? QStringLiteral(" with data")
                                                                            : QString()));
                // Read while the event is being delivered: "shown" means that the report goes out
                // before the pop-up closes.
                log.append(controller->shown() ? QStringLiteral("shown") : QStringLiteral("hidden"));
            });
    }
    void show(QLatin1String type, QSharedPointer<PopupAlertVO> vo) { bus.dispatchEvent(PopupAlertEvent(type, vo)); }
    bool visible(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        if (!item)
            ADD_FAILURE() << "no item named " << name; // else a wrong name would pass as hidden
        // isVisible() is false for an item with a hidden ancestor too, so a button counts as
        // visible only while the pop-up itself is up.
        return item && item->isVisible();
    }

    // Something under the pop-up, the window's size, that counts the taps it gets ("taps").
    std::unique_ptr<QQuickItem> tapCounterBeneath()
    {
        QQmlComponent beneath(&engine());
        beneath.setData("import QtQuick\nMouseArea { property int taps: 0; onClicked: taps++ }", QUrl());
        // The caller of create() owns the item. If the QML fails to load, the result is null,
        // which the tests assert on.
        std::unique_ptr<QQuickItem> under(qobject_cast<QQuickItem *>(beneath.create()));
        if (!under)
            return under;
        // This sets only the visual parent. The item gets no owner by it, so the returned pointer
        // stays the one that deletes it.
        under->setParentItem(window()->contentItem());
        // The size is taken once and does not follow the window; a test that resizes the window
        // has to set it again.
        under->setSize(window()->size());
        // Added last, the item would otherwise lie above siblings with the same z and take the
        // taps first.
        under->setZ(-1);
        return under;
    }

    QQuickItem *popup = nullptr;
    EventDispatcher bus;
    PopupAlertController *controller = nullptr;
    QStringList log;
};

} // namespace

TEST_F(PopupAlertTest, ShowsTheButtonsWhoseTitlesAreSet)
{
    const struct
    {
        QString left, right;
        bool leftShown, rightShown;
    } cases[] = {
        {"OK", "Cancel", true, true}, {"OK", {}, true, false}, {{}, "Cancel", false, true}, {{}, {}, false, false},
        {"", "", false, false}, // empty titles count as not set
    };
    // The requests follow one another with no hide between them, so the second case has to take
    // the right button away and the third has to bring it back while the left one goes.
    for (const auto &c : cases) {
        show(PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("Saved."), c.left, c.right));
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(find("title")->property("text").toString(), "Saved.");
        EXPECT_EQ(visible("leftButton"), c.leftShown) << c.left.toStdString() << "|" << c.right.toStdString();
        EXPECT_EQ(visible("rightButton"), c.rightShown) << c.left.toStdString() << "|" << c.right.toStdString();
        EXPECT_FALSE(visible("spinner"));
        if (c.leftShown) {
            EXPECT_EQ(find("leftButton")->property("text").toString(), c.left);
        }
    }
}

TEST_F(PopupAlertTest, TheOnlyButtonOkClosesTheAlertAfterItsCallbackAndReport)
{
    bool callbackSawShown = false;
    auto vo = alert(QStringLiteral("Indicators updated successfully. \nSep 4, 2013"), QStringLiteral("OK"));
    // The lambda refers to locals of this test, so it must run before the test returns; the click
    // below triggers it.
    vo->leftButtonCallback = [&] {
        log.append(QStringLiteral("callback"));
        callbackSawShown = controller->shown();
    };
    show(PopupAlertEvent::SHOW_POPUP_ALERT, vo);
    click(find("leftButton"));
    // The callback runs first, then the event is sent, and only after both does the pop-up hide,
    // which is why the last entry still reads "shown".
    EXPECT_EQ(log, (QStringList {"callback", "leftButtonClicked", "shown"}));
    EXPECT_TRUE(callbackSawShown);
    EXPECT_FALSE(popup->isVisible());

    // Hidden, the buttons are unwired: a press does nothing.
    log.clear();
    // Called on the controller directly, because a hidden button cannot be clicked.
    controller->pressLeftButton();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PopupAlertTest, TheRightButtonRunsItsOwnCallbackAndReport)
{
    int left = 0, right = 0;
    show(PopupAlertEvent::SHOW_POPUP_ALERT,
        QSharedPointer<PopupAlertVO>::create(
            QStringLiteral("Remove?"), QStringLiteral("Keep"), [&] { ++left; }, QStringLiteral("Remove"),
            [&] { ++right; }));
    click(find("rightButton"));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
    // The callbacks here count instead of logging, so the log holds just the event and the state
    // during it.
    EXPECT_EQ(log, (QStringList {"rightButtonClicked", "shown"}));
    EXPECT_FALSE(controller->shown());
}

TEST_F(PopupAlertTest, ALoaderShowsTheBusyIndicatorUntilTheNextRequest)
{
    show(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, alert(QStringLiteral("Updating Indicators...")));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(visible("spinner"));
    EXPECT_FALSE(visible("leftButton"));
    EXPECT_FALSE(visible("rightButton"));
    EXPECT_FALSE(controller->buttonsWired());
    EXPECT_EQ(popup->width(), window()->width());

    // The result replaces it at once; its button is wired.
    show(PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("Done"), QStringLiteral("OK")));
    EXPECT_FALSE(visible("spinner"));
    EXPECT_TRUE(visible("leftButton"));
    EXPECT_TRUE(controller->buttonsWired());

    // A loader after a plain alert leaves the wiring as it was; hiding keeps the indicator as it was.
    show(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, alert(QStringLiteral("Saving...")));
    EXPECT_TRUE(controller->buttonsWired());
    bus.dispatchEvent(PopupAlertEvent(PopupAlertEvent::HIDE_POPUP_ALERT));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(controller->buttonsWired());
    // The last show request was a loader, so busy stays true even though the pop-up is hidden and
    // its buttons are unwired.
    EXPECT_TRUE(controller->busy());
}

TEST_F(PopupAlertTest, TheDashboardsDirectHideClosesALoaderToo)
{
    show(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, alert(QStringLiteral("Updating Indicators...")));
    // A QML function with an untyped parameter is called from C++ with QVariant arguments. If the
    // name or the argument did not match, the call would do nothing and the pop-up would stay
    // visible.
    QMetaObject::invokeMethod(popup, "onHidePopupAlert", Q_ARG(QVariant, QVariant()));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PopupAlertTest, AShowRequestWithoutAMessageIsIgnoredWithADiagnosticLine)
{
    show(PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("First"), QStringLiteral("OK")));
    // Capturing starts after the first alert, so the count of two below comes from the two empty
    // requests alone.
    LogCapture capture;
    show(PopupAlertEvent::SHOW_POPUP_ALERT, {});
    show(PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, {});
    EXPECT_EQ(capture.count("POP UP EVENT"), 2);
    EXPECT_TRUE(capture.contains("\"showPopupAlert\" without a message was ignored"));
    EXPECT_TRUE(capture.contains("\"showPopupAlertWithLoader\" without a message was ignored"));
    // Both ignored requests leave the earlier alert in place, and the loader request does not
    // switch on the busy state.
    EXPECT_EQ(controller->message(), "First");
    EXPECT_FALSE(controller->busy());
}

TEST_F(PopupAlertTest, TheBackgroundSwallowsTapsMeantForWhatLiesBeneath)
{
    const std::unique_ptr<QQuickItem> under = tapCounterBeneath();
    ASSERT_TRUE(under);

    const QPoint corner(5, 5);
    // This first tap proves that the counter can be reached at that corner; without it, an
    // unchanged count later would prove nothing.
    QTest::mouseClick(window(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(under->property("taps").toInt(), 1) << "hidden, the pop-up lets taps through";

    show(PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("Modal"), QStringLiteral("OK")));
    QTest::mouseClick(window(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(under->property("taps").toInt(), 1);
    EXPECT_TRUE(controller->shown()) << "a tap on the background is not a button";
}

// The stage turns while the pop-up is up (a screen that turns to landscape comes back under
// it): the pop-up follows the stage's size, and taps anywhere on it stay its own.
TEST_F(PopupAlertTest, ThePopUpFollowsTheStageWhenItTurnsWhileShown)
{
    const std::unique_ptr<QQuickItem> under = tapCounterBeneath();
    ASSERT_TRUE(under);

    const struct
    {
        const char *name;
        QLatin1String type;
        QSharedPointer<PopupAlertVO> vo;
    } cases[] = {
        {"plain", PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("Logged out."), QStringLiteral("OK"))},
        {"loader", PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, alert(QStringLiteral("Updating Indicators..."))},
        {"plain after a loader", PopupAlertEvent::SHOW_POPUP_ALERT, alert(QStringLiteral("Updated."), "OK")},
    };
    // The pop-up is not hidden between the cases, so the third replaces a loader that is still up,
    // and from the second case on the turn back to portrait happens under a visible pop-up too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window()->resize(400, 640); // portrait
        // A resize reaches the content item through events, so its width is awaited before
        // anything is shown or measured.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window()->contentItem()->width() == 400; }));
        show(c.type, c.vo);
        window()->resize(640, 400); // turned to landscape
        ASSERT_TRUE(QTest::qWaitFor([this] { return window()->contentItem()->width() == 640; }));
        // The counter has to cover the whole turned stage, or a tap beside it would count as
        // swallowed.
        under->setSize(window()->size());
        EXPECT_EQ(popup->width(), 640);
        EXPECT_EQ(popup->height(), 400);
        EXPECT_EQ(find("fullscreenBG")->width(), 640);
        // The box in the middle of the turned stage; taps beside it, where the portrait
        // pop-up ended, stay the pop-up's.
        const QPointF boxCentre
            = find("popupGroup")
                  ->mapToScene(QPointF(find("popupGroup")->width() / 2, find("popupGroup")->height() / 2));
        // Half of 640 by 400 is 320 and 200; one pixel is left for rounding.
        EXPECT_NEAR(boxCentre.x(), 320, 1);
        EXPECT_NEAR(boxCentre.y(), 200, 1);
        // Both points have an x above 400, the portrait width, so a pop-up that had kept its old
        // size would let them through.
        for (const QPoint at : {QPoint(600, 380), QPoint(420, 20)})
            QTest::mouseClick(window(), Qt::LeftButton, {}, at);
        // The count is not reset between cases, so 0 here covers the earlier cases as well.
        EXPECT_EQ(under->property("taps").toInt(), 0) << "modal over the whole turned stage";
    }
}
