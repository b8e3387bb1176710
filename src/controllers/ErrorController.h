#pragma once

#include <QObject>

class ErrorEvent;
class EventDispatcher;
class IPopupView;

// Shows every error the user must see as a fixed text in the overlay's error kind;
// download errors only write a diagnostic line.
class ErrorController : public QObject
{
    Q_OBJECT
public:
    ErrorController(EventDispatcher &bus, IPopupView *popupView);

    void setPopupView(IPopupView *popupView) { m_popupView = popupView; }

    void handleEmailSubscriptionFailure();
    void handleSMSSubscriptionFailure();
    void handleNoConnectionOnInitialLoad();
    void handleNoConnectionOnUpdate();
    void handleNoNetworkConnection();
    void handleFatalErrorDownloadingData();
    void handleErrorLoadingDataFromDatabase();
    void handleErrorDownloadingIndicatorData(const ErrorEvent &event);
    void handleErrorDownloadingScheduleData(const ErrorEvent &event);

private:
    void show(const QString &text);
    IPopupView *m_popupView;
};
