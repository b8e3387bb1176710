#include "controllers/NativeExtensionController.h"
#include "LogCapture.h"
#include "RecordingExtensionContext.h"
#include "TempStorage.h"
#include "events/CalendarEvent.h"
#include "events/NotificationEvent.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/vo/ScheduleVO.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {
class NativeExtensionControllerTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        db.initWithDatabase("Brevanta.db");
        notifications = std::make_unique<NotificationManager>();
        calendar = std::make_unique<AndroidAddCalendarManager>();
        controller = std::make_unique<NativeExtensionController>(bus, *notifications, *calendar, indicatorModel);
        controller->init();
        // Both possible answers are collected in order, so a test sees a missing or doubled answer
        // as well as a wrong one.
        for (const char *type : {"updateNotificationsSuccess", "updateNotificationsFail"})
            bus.addEventListener(QString::fromLatin1(type), [this](const Event &e) { answers.append(e.type()); });
        // Calls made during set-up are dropped, so the tests count only their own. The context can
        // be null, hence the check.
        if (ext.notifications())
            ext.notifications()->calls.clear();
        if (ext.calendar())
            ext.calendar()->calls.clear();
    }

    // Without a second argument the next date is an invalid QDateTime, which counts as having
    // none.
    static QSharedPointer<IndicatorVO> indicator(int dbId, const QDateTime &next = QDateTime())
    {
        auto i = QSharedPointer<IndicatorVO>::create();
        i->setDbId(dbId);
        i->setTitle(QStringLiteral("Indicator %1").arg(dbId));
        i->setNextPublishDate(next);
        return i;
    }

    void update(const QList<QSharedPointer<IndicatorVO>> &list)
    {
        bus.dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS, list));
    }

    // The order of these members matters: the later ones are built with references to the bus, the
    // database and the model, and members are destroyed in reverse.
    ExtensionFixture ext;
    EventDispatcher bus;
    DBDelegate db {bus};
    IndicatorModel indicatorModel {db};
    std::unique_ptr<NotificationManager> notifications;
    std::unique_ptr<AndroidAddCalendarManager> calendar;
    std::unique_ptr<NativeExtensionController> controller;
    QStringList answers;
};

const QDateTime kRelease(QDate(2013, 8, 14), QTime(12, 30), Qt::UTC);
} // namespace

TEST_F(NativeExtensionControllerTest, ReplacesAllNotificationsAndAnswersAtOnce)
{
    update({indicator(7, kRelease), indicator(9, kRelease.addDays(30))});
    EXPECT_EQ(answers, QStringList({"updateNotificationsSuccess"}));
    RecordingExtensionContext &ctx = *ext.notifications();
    // Removal has to come first, or it would take the new notifications away again.
    EXPECT_EQ(ctx.functions(), QStringList({"aneRemoveAllNotifications", "aneAddNotification", "aneAddNotification"}));
    // The notification is due 600 seconds after the release, so 12:30 becomes 12:40, passed as
    // milliseconds since the epoch. The id comes first and the title is the indicator's.
    EXPECT_EQ(ctx.calls[1].arguments,
        QVariantList(
            {7, kRelease.addSecs(600).toMSecsSinceEpoch(), "Indicator 7", "You have indicator updates", "brevanta"}));
    EXPECT_EQ(ctx.calls[2].arguments.at(0), 9);

    // An empty list still removes everything and succeeds.
    answers.clear();
    ctx.calls.clear();
    update({});
    EXPECT_EQ(answers, QStringList({"updateNotificationsSuccess"}));
    EXPECT_EQ(ctx.functions(), QStringList({"aneRemoveAllNotifications"}));
}

TEST_F(NativeExtensionControllerTest, FailuresEndInFail)
{
    RecordingExtensionContext &ctx = *ext.notifications();
    // Removal fails: nothing is added.
    ctx.scripted["aneRemoveAllNotifications"] = {false};
    update({indicator(1, kRelease)});
    EXPECT_EQ(ctx.functions(), QStringList({"aneRemoveAllNotifications"}));

    // The second of three additions fails: all three are tried.
    ctx.calls.clear();
    // One scripted result for each call in turn; the middle one fails between two that succeed.
    ctx.scripted["aneAddNotification"] = {true, RecordingExtensionContext::kRaise, true};
    update({indicator(1, kRelease), indicator(2, kRelease), indicator(3, kRelease)});
    EXPECT_EQ(ctx.callsOf("aneAddNotification").size(), 3);
    // One answer for each update, however many of its calls failed.
    EXPECT_EQ(answers, QStringList({"updateNotificationsFail", "updateNotificationsFail"}));
}

TEST_F(NativeExtensionControllerTest, IndicatorWithoutNextDateGetsNoNotification)
{
    LogCapture log;
    update({indicator(1), indicator(2, kRelease)});
    // A skipped indicator is only logged; it does not turn the update into a failure.
    EXPECT_EQ(answers, QStringList({"updateNotificationsSuccess"}));
    const auto adds = ext.notifications()->callsOf("aneAddNotification");
    ASSERT_EQ(adds.size(), 1);
    EXPECT_EQ(adds[0].arguments.at(0), 2);
    EXPECT_TRUE(log.contains("indicator 1 has no next publication date"));
}

TEST_F(NativeExtensionControllerTest, WithoutTheExtensionEveryReschedulingFails)
{
    // The controller goes before the manager it refers to. With it gone, the second controller is
    // the only one left to answer on the bus.
    controller.reset();
    notifications.reset();
    // The context is shared between managers, so it has to be dropped before a new manager can
    // find the extension missing.
    NotificationManager::discardSharedContext();
    ext.missing.insert(NotificationManager::EXTENSION_ID);
    NotificationManager missing;
    NativeExtensionController desktop(bus, missing, *calendar, indicatorModel);
    desktop.init();
    LogCapture log;
    update({indicator(1, kRelease)});
    EXPECT_EQ(answers, QStringList({"updateNotificationsFail"}));
    // A single line: once removal has failed, no addition is tried, so none is logged.
    EXPECT_EQ(log.lines(), QStringList({"The NotificationManager extension cannot call aneRemoveAllNotifications"}));
}

TEST_F(NativeExtensionControllerTest, TapAndInvokeClearNotifications)
{
    RecordingExtensionContext &ctx = *ext.notifications();
    ctx.report("notificationSelected", "7");
    EXPECT_EQ(ctx.functions(), QStringList({"aneClearNotification"}));
    // The extension reports the id as text, and it goes back as a number.
    EXPECT_EQ(ctx.calls[0].arguments, QVariantList({7}));

    // Invoked with no indicators loaded: nothing to clear.
    ctx.calls.clear();
    Device::instance().notifyInvoke();
    EXPECT_TRUE(ctx.calls.isEmpty());

    // Saving also makes the indicators the loaded ones, which is what an invocation goes through.
    indicatorModel.saveIndicatorsToDatabase(
        IndicatorModel::IndicatorList({indicator(1), indicator(2), indicator(5), indicator(8), indicator(13)}));
    Device::instance().notifyInvoke();
    QList<int> cleared;
    for (const auto &call : ctx.callsOf("aneClearNotification"))
        cleared.append(call.arguments.at(0).toInt());
    // The ids have gaps, so a result counted from list positions would not match.
    EXPECT_EQ(cleared, QList<int>({1, 2, 5, 8, 13}));
}

TEST_F(NativeExtensionControllerTest, AddEventOnAndroidOnly)
{
    indicatorModel.saveIndicatorsToDatabase(IndicatorModel::IndicatorList({indicator(3)}));
    auto release = QSharedPointer<ScheduleVO>::create();
    release->setDbId(3);
    release->setReleaseDate(kRelease);
    RecordingExtensionContext &ctx = *ext.calendar();

    // The platform is read when the event arrives, so the same controller ignores the request here
    // and serves it after the change below.
    Device::instance().setPlatformVersion("IOS 7,0,4");
    bus.dispatchEvent(CalendarEvent(CalendarEvent::ADD_EVENT, QVariant::fromValue(release), true));
    EXPECT_TRUE(ctx.calls.isEmpty());

    Device::instance().setPlatformVersion("AND 4,2,2");
    bus.dispatchEvent(CalendarEvent(CalendarEvent::ADD_EVENT, QVariant::fromValue(release), true));
    // A release row in QML hands over the object itself.
    bus.dispatchEvent(CalendarEvent(CalendarEvent::ADD_EVENT, QVariant::fromValue<QObject *>(release.get()), true));
    ASSERT_EQ(ctx.calls.size(), 2);
    // Both forms of the release must lead to the same call. The entry lasts an hour, 12:30 to
    // 13:30 universal time, and its title comes from the loaded indicator with the release's id.
    for (const auto &call : ctx.calls) {
        EXPECT_EQ(call.function, "aneAddEvent");
        EXPECT_EQ(call.arguments,
            QVariantList(
                {kRelease.toMSecsSinceEpoch(), kRelease.addSecs(3600).toMSecsSinceEpoch(), "Indicator 3 Release"}));
    }

    // A release of an indicator that is not loaded adds nothing.
    LogCapture log;
    // Only the id changes on the same release object, so the failed lookup of indicator 4 is the
    // sole reason that no third call is made.
    release->setDbId(4);
    bus.dispatchEvent(CalendarEvent(CalendarEvent::ADD_EVENT, QVariant::fromValue(release), true));
    EXPECT_EQ(ctx.calls.size(), 2);
    EXPECT_TRUE(log.contains("indicator 4 is not loaded"));
}
