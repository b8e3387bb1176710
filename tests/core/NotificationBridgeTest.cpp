/*
 * Checks how NotificationManager and AndroidAddCalendarManager turn their methods into calls on a
 * native extension, and its answers back into results, log lines and events. An ExtensionFixture
 * has to exist before the first manager of a test, because constructing a manager already asks the
 * factory for the context and calls aneInit on it. From there the tests script answers, call the
 * manager, and read the recorded calls and the captured log. Managers of one type share a context,
 * so a leftover from an earlier scope would change the results; the fixture's destructor discards
 * it.
 */
#include "LogCapture.h"
#include "RecordingExtensionContext.h"
#include "mobile/extensions/events/NotificationManagerEvent.h"

#include <gtest/gtest.h>

namespace {
const QString kNotifications = NotificationManager::EXTENSION_ID;
const QString kCalendar = AndroidAddCalendarManager::EXTENSION_ID;
} // namespace

TEST(NotificationManager, OpensTheSharedContextOnceAndInitialisesIt)
{
    ExtensionFixture ext;
    LogCapture log;
    NotificationManager first;
    NotificationManager second;
    // Two managers but one creation: the second finds the shared context in place, so aneInit is
    // also recorded once.
    EXPECT_EQ(ext.created.value(kNotifications), 1);
    ASSERT_NE(ext.notifications(), nullptr);
    EXPECT_EQ(ext.notifications()->contextType, QString());
    EXPECT_EQ(ext.notifications()->functions(), QStringList({"aneInit"}));
    EXPECT_TRUE(ext.notifications()->calls.first().arguments.isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(NotificationManager, PassesArgumentsInOrderAndReadsOnlyBooleans)
{
    ExtensionFixture ext;
    NotificationManager manager;
    RecordingExtensionContext &ctx = *ext.notifications();
    const QDateTime due(QDate(2013, 8, 14), QTime(12, 40), Qt::UTC);

    EXPECT_TRUE(manager.addNotification(7, due, "Retail Sales", "You have indicator updates", "brevanta"));
    const auto add = ctx.callsOf("aneAddNotification").first().arguments;
    EXPECT_EQ(
        add, QVariantList({7, due.toMSecsSinceEpoch(), "Retail Sales", "You have indicator updates", "brevanta"}));
    // QVariant compares numbers by value across types, so the list comparison above would accept
    // another numeric type. The time needs 64 bits: 12:40 on 14 August 2013 is 1376484000000 ms,
    // far beyond the int range.
    EXPECT_EQ(add.at(1).typeId(), QMetaType::LongLong);

    EXPECT_TRUE(manager.removeAllNotifications());
    EXPECT_TRUE(manager.clearNotification(7));
    EXPECT_EQ(ctx.callsOf("aneClearNotification").first().arguments, QVariantList({7}));

    // Anything but a boolean true is a failure.
    for (const QVariant &answer : {QVariant(false), QVariant(1), QVariant("true"), QVariant()}) {
        // One queued answer serves the one call below. The invalid QVariant counts as an answer
        // too: it replaces the default of true.
        ctx.scripted["aneRemoveAllNotifications"] = {answer};
        EXPECT_FALSE(manager.removeAllNotifications()) << answer.toString().toStdString();
    }
}

TEST(NotificationManager, EveryFailureWritesItsLineAndGivesFalse)
{
    struct Case
    {
        const char *function;
        std::function<bool(NotificationManager &)> call;
        // Kept apart from the function name because the two differ for clearing: the extension
        // function is aneClearNotification, while the line names clearNotification.
        const char *line;
    };
    const Case cases[] = {
        {"aneAddNotification",
            [](NotificationManager &m) { return m.addNotification(1, QDateTime::currentDateTimeUtc(), "t", "m", "s"); },
            "The NotificationManager extension cannot call aneAddNotification"},
        {"aneRemoveAllNotifications", [](NotificationManager &m) { return m.removeAllNotifications(); },
            "The NotificationManager extension cannot call aneRemoveAllNotifications"},
        {"aneClearNotification", [](NotificationManager &m) { return m.clearNotification(1); },
            "The NotificationManager extension cannot call clearNotification"},
    };
    // A call that raises an error.
    {
        ExtensionFixture ext;
        NotificationManager manager;
        for (const Case &c : cases) {
            // A new capture per case, so the comparison also shows that a failure writes exactly
            // one line.
            LogCapture log;
            ext.notifications()->scripted[c.function] = {RecordingExtensionContext::kRaise};
            EXPECT_FALSE(c.call(manager)) << c.function;
            EXPECT_EQ(log.lines(), QStringList({c.line}));
        }
    }
    // No extension at all (the desktop).
    {
        ExtensionFixture ext;
        // Must come before the manager, whose constructor asks for the extension and logs its
        // absence.
        ext.missing.insert(kNotifications);
        LogCapture log;
        NotificationManager manager;
        EXPECT_EQ(log.lines(), QStringList({"The NotificationManager extension cannot be found."}));
        for (const Case &c : cases) {
            // Drops the line written at construction or by the previous case.
            log.clear();
            EXPECT_FALSE(c.call(manager)) << c.function;
            EXPECT_EQ(log.lines(), QStringList({c.line}));
        }
    }
    // The initialisation raises.
    {
        ExtensionFixture ext;
        ext.initRaises.insert(kNotifications);
        LogCapture log;
        NotificationManager manager;
        EXPECT_EQ(log.lines(), QStringList({"The NotificationManager extension cannot call aneInit"}));
    }
}

TEST(NotificationManager, TappedNotificationIsAnnouncedOnTheManager)
{
    ExtensionFixture ext;
    NotificationManager manager;
    QList<int> ids;
    manager.addEventListener(NotificationManagerEvent::NOTIFICATION_SELECTED, [&](const Event &e) {
        // The cast to a reference throws std::bad_cast if the event has another type, so a wrong
        // event class cannot pass unnoticed.
        const auto &event = dynamic_cast<const NotificationManagerEvent &>(e);
        EXPECT_FALSE(event.bubbles());
        ids.append(event.id);
    });
    ext.notifications()->report("notificationSelected", "7");
    // An unknown status code must announce nothing, which is why 8 is missing from the expected
    // ids.
    ext.notifications()->report("somethingElse", "8");
    ext.notifications()->report("notificationSelected", "12");
    EXPECT_EQ(ids, QList<int>({7, 12}));
}

TEST(AndroidAddCalendarManager, AddsOneEventAndReportsFailuresAsLines)
{
    const QDateTime start(QDate(2013, 8, 14), QTime(12, 30), Qt::UTC);
    const QDateTime end = start.addSecs(3600);
    {
        // Each block has its own fixture; leaving the block discards the shared context, so the
        // next manager has to create one again.
        ExtensionFixture ext;
        LogCapture log;
        AndroidAddCalendarManager first;
        AndroidAddCalendarManager second;
        RecordingExtensionContext &ctx = *ext.calendar();
        EXPECT_EQ(ext.created.value(kCalendar), 1);
        first.addNotification(start, end, "Retail Sales Release");
        EXPECT_EQ(ctx.functions(), QStringList({"aneInit", "aneAddEvent"}));
        EXPECT_EQ(ctx.calls.last().arguments,
            QVariantList({start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), "Retail Sales Release"}));

        ctx.scripted["aneAddEvent"] = {RecordingExtensionContext::kRaise};
        first.addNotification(start, end, "x");
        // The capture began before the managers were made, so this also shows that start-up and
        // the successful call wrote nothing.
        EXPECT_EQ(log.lines(), QStringList({"The AndroidAddCalendarManager extension cannot call aneAddEvent"}));
    }
    {
        ExtensionFixture ext;
        ext.missing.insert(kCalendar);
        LogCapture log;
        AndroidAddCalendarManager manager;
        manager.addNotification(start, end, "x");
        // The first line comes from the constructor, the second from the call, which must survive
        // having no context.
        EXPECT_EQ(log.lines(),
            QStringList({"The AndroidAddCalendarManager extension cannot be found.",
                "The AndroidAddCalendarManager extension cannot call aneAddEvent"}));
    }
    {
        ExtensionFixture ext;
        ext.initRaises.insert(kCalendar);
        LogCapture log;
        AndroidAddCalendarManager manager;
        EXPECT_EQ(log.lines(), QStringList({"The AndroidAddCalendarManager extension cannot call aneInit"}));
    }
}
