#pragma once

#include "platform/EventDispatcher.h"

#include <QDateTime>
#include <QObject>
#include <memory>

class ExtensionContext;

// The Android calendar extension as a plain call; a failing or missing extension writes
// one diagnostic line and adds nothing.
class AndroidAddCalendarManager : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr QLatin1String EXTENSION_ID {"gov.quorvel.brevanta.mobile.extensions.AndroidAddCalendarEvent"};

    explicit AndroidAddCalendarManager(QObject *parent = nullptr);

    // Adds one calendar event (the extension's answer is not read).
    void addNotification(const QDateTime &startTime, const QDateTime &endTime, const QString &title);

    // The context is shared by the whole process and kept for it; tests start afresh.
    static void discardSharedContext();

private:
    void init();

    static std::unique_ptr<ExtensionContext> s_context;
};
