/*
 * Maps error events from the bus to what the user sees. Most handlers pass a fixed sentence to
 * show(), which opens the overlay or, if there is none, writes the sentence as a diagnostic. The
 * two handlers for indicator and schedule downloads bypass show() and only log.
 */
#include "ErrorController.h"

#include "Kestrix/com/PopupType.h"
#include "events/ErrorEvent.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/IPopupView.h"

ErrorController::ErrorController(EventDispatcher &bus, IPopupView *popupView)
    : m_popupView(popupView)
{
    bus.on(ErrorEvent::EMAIL_SUBSCRIPTION_FAILURE, this, &ErrorController::handleEmailSubscriptionFailure);
    bus.on(ErrorEvent::SMS_SUBSCRIPTION_FAILURE, this, &ErrorController::handleSMSSubscriptionFailure);
    bus.on(
        ErrorEvent::NO_NETWORK_CONNECTION_DATA_INITIAL_LOAD, this, &ErrorController::handleNoConnectionOnInitialLoad);
    bus.on(ErrorEvent::NO_NETWORK_CONNECTION_DATA_UPDATE, this, &ErrorController::handleNoConnectionOnUpdate);
    bus.on(ErrorEvent::NO_NETWORK_CONNECTION, this, &ErrorController::handleNoNetworkConnection);
    bus.on(ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA, this, &ErrorController::handleFatalErrorDownloadingData);
    bus.on(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, this, &ErrorController::handleErrorLoadingDataFromDatabase);
    // These two are registered with the event type, because their handlers need the event itself;
    // the others take no argument.
    bus.on<ErrorEvent>(
        ErrorEvent::ERROR_DOWNLOADING_INDICATOR_DATA, this, &ErrorController::handleErrorDownloadingIndicatorData);
    bus.on<ErrorEvent>(
        ErrorEvent::ERROR_DOWNLOADING_SCHEDULE_DATA, this, &ErrorController::handleErrorDownloadingScheduleData);
}

void ErrorController::show(const QString &text)
{
    // The overlay can be absent until setPopupView() is called; the text then goes to the
    // diagnostics, so the error still leaves a trace.
    if (m_popupView)
        m_popupView->open(PopupType::ERROR, text, QString());
    else
        diag(QStringLiteral("ErrorController: no overlay for \"%1\"").arg(text));
}

void ErrorController::handleEmailSubscriptionFailure()
{
    show(QStringLiteral("There was an error subscribing to email alerts"));
}

void ErrorController::handleSMSSubscriptionFailure()
{
    show(QStringLiteral("There was an error subscribing to SMS alerts"));
}

void ErrorController::handleNoConnectionOnInitialLoad()
{
    // Meant for a start with neither a configuration nor stored indicators, where the indicator
    // download stops without a completion event.
    show(QStringLiteral(
        "No network connection was found. This application requires a network connection the first time it is run"));
}

void ErrorController::handleNoConnectionOnUpdate()
{
    // Sent at the end of an offline start that had stored data, just before start-up is reported
    // complete.
    show(QStringLiteral("No network connection was found. Updates could not be downloaded"));
}

void ErrorController::handleNoNetworkConnection()
{
    show(QStringLiteral("No network connection was found. Please try again later"));
}

void ErrorController::handleFatalErrorDownloadingData()
{
    // The counterpart of the first-run message: nothing is stored and no configuration was read,
    // but a missing connection was not the cause.
    show(QStringLiteral("There was an error downloading data"));
}

void ErrorController::handleErrorLoadingDataFromDatabase()
{
    show(QStringLiteral("There was an error connecting to the database."));
}

void ErrorController::handleErrorDownloadingIndicatorData(const ErrorEvent &event)
{
    // Only the event's type is logged, and the user is not interrupted.
    diag(QStringLiteral("ErrorController.handleErrorDownloadingIndicatorData: ") + event.type());
}

void ErrorController::handleErrorDownloadingScheduleData(const ErrorEvent &event)
{
    diag(QStringLiteral("ErrorController.handleErrorDownloadingScheduleData: ") + event.type());
}
