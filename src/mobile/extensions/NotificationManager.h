#pragma once

#include "platform/EventDispatcher.h"

#include <QDateTime>
#include <QObject>
#include <memory>

class ExtensionContext;

// The local-notification extension as plain calls. Every call is guarded: a failing or
// missing extension writes one diagnostic line and gives false. A tapped notification
// is announced on this object as "notificationSelected".
class NotificationManager : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr QLatin1String EXTENSION_ID {"com.quorvel.mobile.extensions.notifications.NativeNotifications"};

    explicit NotificationManager(QObject *parent = nullptr);

    bool addNotification(
        int id, const QDateTime &date, const QString &title, const QString &message, const QString &appURI);
    bool removeAllNotifications();
    bool clearNotification(int id);

    // The context is shared by the whole process and kept for it; tests start afresh.
    static void discardSharedContext();

private:
    void init();
    void handleStatus(const QString &code, const QString &level);

    static std::unique_ptr<ExtensionContext> s_context;
};
