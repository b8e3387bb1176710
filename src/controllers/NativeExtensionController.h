#pragma once

#include <QObject>

class AndroidAddCalendarManager;
class CalendarEvent;
class EventDispatcher;
class IndicatorModel;
class NotificationEvent;
class NotificationManagerEvent;
class NotificationManager;

// Connects the notification and calendar bridges to the bus: replaces every scheduled
// notification on "updateNotifications" (answering at once), adds a one-hour calendar
// event on "addEvent" (Android), and clears notifications when one is tapped or the
// app is invoked.
class NativeExtensionController : public QObject
{
    Q_OBJECT
public:
    static constexpr QLatin1String APP_URI_SCHEMA {"brevanta"};
    static constexpr qint64 NOTIFICATION_DELAY_MS = 600000; // ten minutes after the release
    static constexpr qint64 CALENDAR_EVENT_MS = 3600000; // one hour

    NativeExtensionController(EventDispatcher &bus, NotificationManager &notificationManager,
        AndroidAddCalendarManager &calendarEventManager, IndicatorModel &indicatorModel, QObject *parent = nullptr);

    void init();

    void updateNotification(const NotificationEvent &event);
    void addCalendarEvent(const CalendarEvent &event);

private:
    void handleNotificationSelected(const NotificationManagerEvent &event);
    void handleInvokeEvent();

    EventDispatcher &m_bus;
    NotificationManager &m_notificationManager;
    AndroidAddCalendarManager &m_calendarEventManager;
    IndicatorModel &m_indicatorModel;
};
