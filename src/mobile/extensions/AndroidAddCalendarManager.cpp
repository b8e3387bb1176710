/*
 * Forwards calendar entries to a native extension through one context shared by all instances. The
 * constructor creates and initialises that context if there is none yet, and later instances reuse
 * it.
 */
#include "AndroidAddCalendarManager.h"

#include "GuardedExtensionCall.h"

std::unique_ptr<ExtensionContext> AndroidAddCalendarManager::s_context;

AndroidAddCalendarManager::AndroidAddCalendarManager(QObject *parent)
    : QObject(parent)
{
    init();
}

void AndroidAddCalendarManager::init()
{
    // A failed creation leaves the pointer null, so the next instance constructed tries again.
    if (s_context)
        return;
    s_context = ExtensionContext::createExtensionContext(EXTENSION_ID, QString());
    if (!s_context) {
        diag(QStringLiteral("The AndroidAddCalendarManager extension cannot be found."));
        return;
    }
    guardedExtensionCall(s_context.get(), QStringLiteral("aneInit"), {},
        QStringLiteral("The AndroidAddCalendarManager extension cannot call aneInit"));
}

void AndroidAddCalendarManager::addNotification(
    const QDateTime &startTime, const QDateTime &endTime, const QString &title)
{
    // Times cross as milliseconds since the epoch in UTC: one second past it is 1000. The time
    // zone of the QDateTime is not passed on.
    guardedExtensionCall(s_context.get(), QStringLiteral("aneAddEvent"),
        {startTime.toMSecsSinceEpoch(), endTime.toMSecsSinceEpoch(), title},
        QStringLiteral("The AndroidAddCalendarManager extension cannot call aneAddEvent"));
}

void AndroidAddCalendarManager::discardSharedContext()
{
    s_context.reset();
}
