/*
 * Turns bus events into calls on the notification and calendar managers, taking indicator data
 * from the event or the indicator model. The constructor subscribes to the bus, while init() adds
 * the device's invoke signal and the manager's selection event, so those two are handled only once
 * init() has run. A notification is scheduled and cleared under the indicator's dbId. The class
 * holds references only, so the bus, managers and model must outlive it.
 */
#include "NativeExtensionController.h"

#include "events/CalendarEvent.h"
#include "events/NotificationEvent.h"
#include "mobile/extensions/AndroidAddCalendarManager.h"
#include "mobile/extensions/NotificationManager.h"
#include "mobile/extensions/events/NotificationManagerEvent.h"
#include "model/IndicatorModel.h"
#include "model/vo/ScheduleVO.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "utils/CommonFunctions.h"

namespace {
// A release row sends its record as a shared record (C++) or as an object (QML).
const ScheduleVO *releaseOf(const QVariant &data)
{
    // The returned pointer is borrowed: the record lives only as long as the variant or another
    // owner holds it, so callers must not keep it.
    if (data.metaType() == QMetaType::fromType<QSharedPointer<ScheduleVO>>())
        return data.value<QSharedPointer<ScheduleVO>>().data();
    // An empty variant or an object of another class gives null, on which addCalendarEvent() does
    // nothing.
    return qobject_cast<const ScheduleVO *>(data.value<QObject *>());
}
} // namespace

NativeExtensionController::NativeExtensionController(EventDispatcher &bus, NotificationManager &notificationManager,
    AndroidAddCalendarManager &calendarEventManager, IndicatorModel &indicatorModel, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_notificationManager(notificationManager)
    , m_calendarEventManager(calendarEventManager)
    , m_indicatorModel(indicatorModel)
{
    bus.on<NotificationEvent>(
        NotificationEvent::UPDATE_NOTIFICATIONS, this, &NativeExtensionController::updateNotification);
    bus.on<CalendarEvent>(CalendarEvent::ADD_EVENT, this, &NativeExtensionController::addCalendarEvent);
}

void NativeExtensionController::init()
{
    connect(&Device::instance(), &Device::invoked, this, &NativeExtensionController::handleInvokeEvent);
    m_notificationManager.on<NotificationManagerEvent>(
        NotificationManagerEvent::NOTIFICATION_SELECTED, this, &NativeExtensionController::handleNotificationSelected);
}

void NativeExtensionController::updateNotification(const NotificationEvent &event)
{
    // Removal comes first, so an indicator absent from the event loses its reminder. If removal
    // fails, nothing is added and the failure event is the only answer.
    if (!m_notificationManager.removeAllNotifications()) {
        m_bus.dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS_FAIL));
        return;
    }
    bool allAdded = true;
    for (const QSharedPointer<IndicatorVO> &indicator : event.indicators) {
        if (!indicator)
            continue;
        // Skipping here leaves allAdded true: an empty list, or one without dates, still answers
        // with success.
        if (!indicator->nextPublishDate().isValid()) {
            // No later release is known, so there is no time to be reminded at.
            diag(QStringLiteral("NativeExtensionController: indicator %1 has no next publication date; no notification")
                     .arg(indicator->dbId()));
            continue;
        }
        const QDateTime due = indicator->nextPublishDate().addMSecs(NOTIFICATION_DELAY_MS);
        // A failed add does not end the loop; the remaining indicators are still scheduled, and
        // the one answer after the loop reports the failure.
        if (!m_notificationManager.addNotification(indicator->dbId(), due, indicator->title(),
                QStringLiteral("You have indicator updates"), APP_URI_SCHEMA))
            allAdded = false;
    }
    m_bus.dispatchEvent(NotificationEvent(
        allAdded ? NotificationEvent::UPDATE_NOTIFICATIONS_SUCCESS : NotificationEvent::UPDATE_NOTIFICATIONS_FAIL));
}

void NativeExtensionController::addCalendarEvent(const CalendarEvent &event)
{
    if (CommonFunctions::getOS() != QLatin1String("ANDROID"))
        return;
    const ScheduleVO *release = releaseOf(event.data);
    if (!release)
        return;
    // The release supplies the dates and the dbId, but the event's title comes from the indicator,
    // so the indicator must be loaded.
    const auto indicator = m_indicatorModel.getIndicatorByDbId(release->dbId());
    if (!indicator) {
        diag(QStringLiteral("NativeExtensionController: indicator %1 is not loaded; no calendar event")
                 .arg(release->dbId()));
        return;
    }
    m_calendarEventManager.addNotification(release->releaseDate(), release->releaseDate().addMSecs(CALENDAR_EVENT_MS),
        indicator->title() + QStringLiteral(" Release"));
}

void NativeExtensionController::handleNotificationSelected(const NotificationManagerEvent &event)
{
    m_notificationManager.clearNotification(event.id);
}

void NativeExtensionController::handleInvokeEvent()
{
    // An invoke carries no id, so the notification of each indicator now in the model is cleared.
    for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
        if (indicator)
            m_notificationManager.clearNotification(indicator->dbId());
    }
}
