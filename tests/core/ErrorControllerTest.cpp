/*
 * Sends ErrorEvents through an EventDispatcher and checks what ErrorController asks of the popup
 * view, using a view that records its calls instead of showing anything. The controller has to
 * exist before the event is dispatched, since dispatching is what reaches its handlers. Errors
 * with a fixed text open an overlay; the download error is merely logged.
 */
#include "controllers/ErrorController.h"
#include "LogCapture.h"
#include "RecordingPopupView.h"
#include "events/ErrorEvent.h"
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {
struct Case
{
    QLatin1String type;
    const char *text;
};
} // namespace

TEST(ErrorController, OpensTheErrorOverlayWithTheFixedTextOfEachType)
{
    const Case cases[] = {
        {ErrorEvent::EMAIL_SUBSCRIPTION_FAILURE, "There was an error subscribing to email alerts"},
        {ErrorEvent::SMS_SUBSCRIPTION_FAILURE, "There was an error subscribing to SMS alerts"},
        {ErrorEvent::NO_NETWORK_CONNECTION_DATA_INITIAL_LOAD,
            "No network connection was found. This application requires a network connection the first time it is run"},
        {ErrorEvent::NO_NETWORK_CONNECTION_DATA_UPDATE,
            "No network connection was found. Updates could not be downloaded"},
        {ErrorEvent::NO_NETWORK_CONNECTION, "No network connection was found. Please try again later"},
        {ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA, "There was an error downloading data"},
        {ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, "There was an error connecting to the database."},
    };
    for (const Case &c : cases) {
        // A new bus, view and controller for each type, so the single call counted below can come
        // from no other row.
        EventDispatcher bus;
        RecordingPopupView popup;
        ErrorController controller(bus, &popup);
        bus.dispatchEvent(ErrorEvent(c.type));
        // Stops the test before calls[0] is read from an empty list.
        ASSERT_EQ(popup.calls.size(), 1) << c.type.data();
        EXPECT_EQ(popup.calls[0].kind, "error");
        EXPECT_EQ(popup.calls[0].text, QString::fromUtf8(c.text));
        EXPECT_TRUE(popup.calls[0].title.isEmpty());
    }
}

TEST(ErrorController, DownloadErrorReachesBothHandlersAndOpensNothing)
{
    EventDispatcher bus;
    RecordingPopupView popup;
    ErrorController controller(bus, &popup);
    // Created after the controller, so the capture covers the dispatch rather than the set-up.
    LogCapture log;

    bus.dispatchEvent(ErrorEvent(ErrorEvent::ERROR_DOWNLOADING_SCHEDULE_DATA));

    EXPECT_TRUE(popup.calls.isEmpty());
    // One event type is bound to two handlers. Both lines end with the same type string, and their
    // order is the order in which the handlers ran.
    EXPECT_EQ(log.lines(),
        QStringList({"ErrorController.handleErrorDownloadingIndicatorData: errorDownloadingData",
            "ErrorController.handleErrorDownloadingScheduleData: errorDownloadingData"}));
}

TEST(ErrorController, SecondErrorReplacesTheFirstText)
{
    EventDispatcher bus;
    RecordingPopupView popup;
    ErrorController controller(bus, &popup);
    bus.dispatchEvent(ErrorEvent(ErrorEvent::NO_NETWORK_CONNECTION));
    bus.dispatchEvent(ErrorEvent(ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA));
    // Nothing closes the first overlay in between: the second error must still reach the view, as
    // a call of its own.
    ASSERT_EQ(popup.calls.size(), 2);
    EXPECT_EQ(popup.calls.last().text, "There was an error downloading data");
}
