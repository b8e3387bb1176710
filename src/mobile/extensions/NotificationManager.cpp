/*
 * Schedules and removes local notifications through a native extension whose context is shared by
 * the process. Calls go out through a guard that turns errors and non-boolean answers into false.
 * In the other direction, a status signal from the context is filtered by its code and dispatched
 * as an event carrying the notification's identifier.
 */
#include "NotificationManager.h"

#include "GuardedExtensionCall.h"
#include "events/NotificationManagerEvent.h"
#include "platform/Diagnostics.h"
#include "platform/ExtensionContext.h"

std::unique_ptr<ExtensionContext> NotificationManager::s_context;

namespace {
// A result that is not a boolean counts as false.
bool callForBoolean(
    ExtensionContext *context, const QString &function, const QVariantList &arguments, const QString &failureLine)
{
    // An empty optional means the call failed and was already logged. The type test comes before
    // toBool because QVariant would convert other types: the number 1 would otherwise count as
    // true.
    const std::optional<QVariant> result = guardedExtensionCall(context, function, arguments, failureLine);
    return result && result->typeId() == QMetaType::Bool && result->toBool();
}
} // namespace

NotificationManager::NotificationManager(QObject *parent)
    : QObject(parent)
{
    init();
}

void NotificationManager::init()
{
    if (s_context)
        return;
    s_context = ExtensionContext::createExtensionContext(EXTENSION_ID, QString());
    // Without a context the object stays usable: each later call logs its failure line and returns
    // false.
    if (!s_context) {
        diag(QStringLiteral("The NotificationManager extension cannot be found."));
        return;
    }
    // Connected before aneInit runs, so a status raised during initialisation is not missed.
    connect(s_context.get(), &ExtensionContext::status, this, &NotificationManager::handleStatus);
    guardedExtensionCall(s_context.get(), QStringLiteral("aneInit"), {},
        QStringLiteral("The NotificationManager extension cannot call aneInit"));
}

bool NotificationManager::addNotification(
    int id, const QDateTime &date, const QString &title, const QString &message, const QString &appURI)
{
    // The date is sent as milliseconds since the epoch in UTC; the order of the list is what the
    // native function receives.
    return callForBoolean(s_context.get(), QStringLiteral("aneAddNotification"),
        {id, date.toMSecsSinceEpoch(), title, message, appURI},
        QStringLiteral("The NotificationManager extension cannot call aneAddNotification"));
}

bool NotificationManager::removeAllNotifications()
{
    return callForBoolean(s_context.get(), QStringLiteral("aneRemoveAllNotifications"), {},
        QStringLiteral("The NotificationManager extension cannot call aneRemoveAllNotifications"));
}

bool NotificationManager::clearNotification(int id)
{
    return callForBoolean(s_context.get(), QStringLiteral("aneClearNotification"), {id},
        QStringLiteral("The NotificationManager extension cannot call clearNotification"));
}

void NotificationManager::handleStatus(const QString &code, const QString &level)
{
    // Statuses with any other code are dropped without a trace.
    if (code != NotificationManagerEvent::NOTIFICATION_SELECTED)
        return;
    // The level text carries the identifier: "17" gives 17, and text that is not a number gives 0.
    dispatchEvent(NotificationManagerEvent(NotificationManagerEvent::NOTIFICATION_SELECTED, level.toInt()));
}

void NotificationManager::discardSharedContext()
{
    // Destroying the context also ends its signal connections. Existing instances do not recreate
    // it, so their calls return false until a new instance is constructed.
    s_context.reset();
}
