/*
 * Drives the header bar's presenter over an event bus with indicator and schedule models, and
 * checks the title, the element on either side and the events that taps raise. View names go in
 * through setCurrentViewName, while custom states and the end of a download arrive as bus events;
 * a Recorder on the same bus notes what the presenter sends. Taps count only after
 * START_UP_COMPLETE, so a test that expects an event from a tap calls startUp() first. The refresh
 * tests also follow the indicator model's updating flag, which the presenter sets and clears.
 */
#include "presentation/HeaderBarPresenter.h"
#include "../core/TimeZoneGuard.h"
#include "HeaderModels.h"
#include "events/HeaderBarEvent.h"
#include "events/IndicatorEvent.h"
#include "events/PopupAlertEvent.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "platform/Clock.h"
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Records every event type that reaches the bus, with the popup texts and bubbling flags.
struct Recorder
{
    // One event as its listener saw it. The popup texts are copied out, so they can be compared
    // after the dispatch has ended; they stay empty for events that carry no popup.
    struct Seen
    {
        QString type;
        bool bubbles;
        QString message, left, right;
        // The model's flag while the listener ran. A check after the tap comes too late to show
        // whether the flag was set before or after the request.
        bool updatingAtDispatch;
    };
    // Adds one listener per type, all appending to the same list, so the list keeps the order of
    // dispatch across types. The listeners hold this recorder and the model by reference: the
    // recorder must stay where it was built, and the model must outlive it.
    Recorder(EventDispatcher &bus, const IndicatorModel &model, const QStringList &types)
        : bus(bus)
    {
        for (const QString &type : types)
            ids += bus.addEventListener(type, [this, &model](const Event &e) {
                Seen s {e.type(), e.bubbles(), {}, {}, {}, model.isUpdating()};
                // The cast gives null for other event types, and a popup event may have no
                // content; both cases leave the three texts empty.
                if (auto p = dynamic_cast<const PopupAlertEvent *>(&e); p && p->popupAlertVO) {
                    s.message = p->popupAlertVO->message;
                    s.left = p->popupAlertVO->leftButtonTitle;
                    s.right = p->popupAlertVO->rightButtonTitle;
                }
                seen.append(s);
            });
    }
    // The bus outlives the recorder, and tests with a loop build a new recorder on it for each
    // case. A listener left registered would write into a destroyed object at the next dispatch.
    ~Recorder()
    {
        for (EventDispatcher::ListenerId id : ids)
            bus.removeEventListener(id);
    }
    QStringList types() const
    {
        QStringList t;
        for (const Seen &s : seen)
            t.append(s.type);
        return t;
    }
    EventDispatcher &bus;
    QList<EventDispatcher::ListenerId> ids;
    QList<Seen> seen;
};

// A recorder hears just the types it is given, so a check that nothing was raised covers these
// names and no others. A new button's event has to be added here to be noticed.
const QStringList RAISED = {"navigateBack", "navigateAbout", "editClick", "optionsClick", "doneClick", "saveClick",
    "showPopupAlertWithLoader", "showPopupAlert", "updateRemoteIndicators"};

class HeaderBarPresenterTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        models.open();
        // Two records make 0 and 1 the valid indexes. Tests that set no index see the first title,
        // "Retail Trade".
        models.setTitles({"Retail Trade", "Housing Starts"});
        // Set again before each test, because one test switches the platform. Tests that don't
        // choose one therefore expect "backButtoniOS".
        HeaderModels::setOS("IOS");
        presenter.attach(bus, indicators, models.scheduleModel);
    }
    void startUp() { bus.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE)); }
    // An empty list leaves its area as it is, so a call with two empty lists changes nothing on
    // the bar.
    void customState(QStringList navigation, QStringList action)
    {
        HeaderBarModel m;
        m.navigationContent = std::move(navigation);
        m.actionContent = std::move(action);
        bus.dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, m));
    }
    // Plays the end of the download chain. The presenter answers with the result popup, whether or
    // not a refresh was started from the bar.
    void finishDownload() { bus.dispatchEvent(ScheduleEvent(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE)); }

    // Must stay the first member: the two references below are bound to its parts, and since
    // members are destroyed in reverse order, the presenter goes before the bus and models it is
    // attached to.
    HeaderModels models;
    EventDispatcher &bus = models.bus;
    IndicatorModel &indicators = models.indicatorModel;
    HeaderBarPresenter presenter;
};

struct LayoutCase
{
    const char *view;
    const char *title; // "logo" for the logo
    const char *navigation; // "osBack" for the platform's back button
    const char *action;
};

} // namespace

TEST_F(HeaderBarPresenterTest, LaysOutEveryViewNameWithThePlatformsBackButton)
{
    const LayoutCase cases[] = {
        {"HomeView", "logo", "infoIcon", "refreshIcon"},
        {"AboutView", "About", "", "doneButton"},
        {"IndicatorDetailView", "Details", "osBack", ""},
        {"IndicatorTrendView", "Housing Starts", "osBack", ""},
        {"IndicatorTrendOptionsView", "Housing Starts Options", "", "doneButton"},
        {"IndicatorDefinitionView", "Indicator Details", "osBack", ""},
        {"ReleaseCalendar", "Release Schedule", "", ""},
        {"IndicatorReleaseSchedule", "Release Schedule", "osBack", ""},
        {"SettingsView", "Settings", "", ""},
        {"SettingsCustomOrderView", "Custom Order", "osBack", "editButton"},
        {"SettingsDetailView", "Notifications", "cancelButton", "saveButton"},
    };
    // Index 1 is "Housing Starts", the title that both trend rows expect.
    indicators.setCurrentIndicatorIndex(1);
    // Only "ANDROID" gets "backButton"; an unlisted platform and an empty name fall to the iOS
    // one.
    for (const char *os : {"ANDROID", "IOS", "BB", ""}) {
        HeaderModels::setOS(QString::fromLatin1(os));
        const QString osBack = QLatin1String(os) == QLatin1String("ANDROID") ? "backButton" : "backButtoniOS";
        for (const LayoutCase &c : cases) {
            presenter.setCurrentViewName(QStringLiteral("elsewhere")); // no layout: a fresh change each round
            presenter.setCurrentViewName(QString::fromLatin1(c.view));
            const QString where = QStringLiteral("%1 on '%2'").arg(c.view, os);
            if (QLatin1String(c.title) == QLatin1String("logo")) {
                EXPECT_EQ(presenter.titleElement(), "headerLogo") << where.toStdString();
            } else {
                EXPECT_EQ(presenter.titleElement(), "titleLabel") << where.toStdString();
                EXPECT_EQ(presenter.titleText(), QString::fromLatin1(c.title)) << where.toStdString();
            }
            const QString navigation
                = QLatin1String(c.navigation) == QLatin1String("osBack") ? osBack : QString::fromLatin1(c.navigation);
            EXPECT_EQ(presenter.navigationElement(), navigation) << where.toStdString();
            EXPECT_EQ(presenter.actionElement(), QString::fromLatin1(c.action)) << where.toStdString();
        }
    }
}

TEST_F(HeaderBarPresenterTest, UnknownOrRepeatedViewNamesLeaveTheBarAsItIs)
{
    presenter.setCurrentViewName("SettingsDetailView");
    // Serves as a marker: if the repeated name below laid the bar out again, "cancelButton" and
    // "saveButton" would come back.
    customState({"none"}, {"doneButton"});
    presenter.setCurrentViewName("SettingsDetailView"); // the same name: no new layout
    EXPECT_EQ(presenter.navigationElement(), "");
    EXPECT_EQ(presenter.actionElement(), "doneButton");

    // A name without a layout is still stored as the current one, but title and buttons stay those
    // of the screen before.
    presenter.setCurrentViewName("SomeFutureView");
    EXPECT_EQ(presenter.titleText(), "Notifications");
    EXPECT_EQ(presenter.actionElement(), "doneButton");
    EXPECT_EQ(presenter.currentViewName(), "SomeFutureView");
}

TEST_F(HeaderBarPresenterTest, TrendTitlesFollowTheModelsIndexAndAreEmptyOutsideTheList)
{
    // The list holds two titles, so 2 and -1 lie just outside either end. The options title is
    // then wholly empty, without a lone " Options".
    const struct
    {
        int index;
        const char *trend;
        const char *options;
    } cases[] = {
        {0, "Retail Trade", "Retail Trade Options"},
        {1, "Housing Starts", "Housing Starts Options"},
        {2, "", ""},
        {-1, "", ""},
    };
    for (const auto &c : cases) {
        indicators.setCurrentIndicatorIndex(c.index);
        presenter.setCurrentViewName("IndicatorTrendView");
        EXPECT_EQ(presenter.titleText(), QString::fromLatin1(c.trend)) << c.index;
        presenter.setCurrentViewName("IndicatorTrendOptionsView");
        EXPECT_EQ(presenter.titleText(), QString::fromLatin1(c.options)) << c.index;
        presenter.setCurrentViewName("HomeView");
    }
}

TEST_F(HeaderBarPresenterTest, CustomStatesReplaceOnlyTheAreasTheyName)
{
    const struct
    {
        QStringList navigation, action;
        const char *expectNavigation, *expectAction;
    } cases[] = {
        {{}, {"none"}, "backButtoniOS", ""}, // trend screen without options: action emptied, back kept
        {{}, {"optionsButton"}, "backButtoniOS", "optionsButton"},
        {{"cancelButton"}, {}, "cancelButton", ""},
        {{"cancelButton"}, {"enabledSaveButton"}, "cancelButton", "saveButton"},
        {{}, {"editButton", "doneButton"}, "backButtoniOS", "doneButton"}, // the last entry wins
        {{}, {"doneButton", "none"}, "backButtoniOS", ""}, // "none" later on: an empty element
        {{}, {"none", "doneButton"}, "backButtoniOS", ""}, // "none" first: the rest is not read
        {{"none"}, {}, "", ""}, // no "none" test on the left: an empty element
        {{"somethingElse"}, {"mystery"}, "", ""}, // unknown kinds: empty elements
        {{"backButton"}, {"cancelButton"}, "backButton", "cancelButton"},
    };
    for (const auto &c : cases) {
        // Two changes of name give a fresh trend layout, with the back button on the left and
        // nothing on the right, so no case inherits the elements of the case before.
        presenter.setCurrentViewName("HomeView");
        presenter.setCurrentViewName("IndicatorTrendView");
        customState(c.navigation, c.action);
        // The bar sign parts the two lists in a failure message: navigation "cancelButton" with no
        // action reads "cancelButton,|".
        const QString where = (c.navigation + QStringList {"|"} + c.action).join(',');
        EXPECT_EQ(presenter.navigationElement(), QString::fromLatin1(c.expectNavigation)) << where.toStdString();
        EXPECT_EQ(presenter.actionElement(), QString::fromLatin1(c.expectAction)) << where.toStdString();
        EXPECT_EQ(presenter.titleText(), "Retail Trade") << "the title is never changed: " << where.toStdString();
    }
}

TEST_F(HeaderBarPresenterTest, SaveKeepsTheEnabledFlagOfTheLastCustomState)
{
    EXPECT_TRUE(presenter.saveEnabled());
    presenter.setCurrentViewName("SettingsDetailView");
    customState({}, {"disabledSaveButton"});
    EXPECT_FALSE(presenter.saveEnabled());

    // A later visit shows Save disabled until the screen's own custom state arrives.
    presenter.setCurrentViewName("SettingsView");
    presenter.setCurrentViewName("SettingsDetailView");
    EXPECT_EQ(presenter.actionElement(), "saveButton");
    EXPECT_FALSE(presenter.saveEnabled());
    customState({}, {"enabledSaveButton"});
    EXPECT_TRUE(presenter.saveEnabled());

    // A disabled Save sends nothing.
    startUp();
    // Built after startUp(), with the bar still on the settings detail screen, so both taps below
    // hit a Save button that is shown and differ only in its flag.
    Recorder recorder(bus, indicators, RAISED);
    customState({}, {"disabledSaveButton"});
    presenter.tap("saveButton");
    customState({}, {"enabledSaveButton"});
    presenter.tap("saveButton");
    // Two taps but one event: the tap made while Save was disabled is dropped, not kept until it
    // is enabled.
    EXPECT_EQ(recorder.types(), QStringList {"saveClick"});
}

TEST_F(HeaderBarPresenterTest, ButtonsRaiseTheirEventsOnlyOnceStartUpHasCompleted)
{
    Recorder recorder(bus, indicators, RAISED);
    presenter.setCurrentViewName("HomeView");
    EXPECT_FALSE(presenter.enabled());
    // Both icons are on the bar at this point, so only the missing start-up event can hold these
    // taps back.
    presenter.tap("infoIcon");
    presenter.tap("refreshIcon");
    EXPECT_TRUE(recorder.seen.isEmpty());

    startUp();
    EXPECT_TRUE(presenter.enabled());
    const struct
    {
        const char *view;
        QStringList navigation, action;
        const char *element, *event;
    } cases[] = {
        {"HomeView", {}, {}, "infoIcon", "navigateAbout"},
        {"AboutView", {}, {}, "doneButton", "doneClick"},
        {"IndicatorDetailView", {}, {}, "backButtoniOS", "navigateBack"},
        {"SettingsDetailView", {}, {}, "cancelButton", "navigateBack"},
        {"SettingsDetailView", {}, {}, "saveButton", "saveClick"},
        {"SettingsCustomOrderView", {}, {}, "editButton", "editClick"},
        {"IndicatorTrendView", {}, {"optionsButton"}, "optionsButton", "optionsClick"},
        {"IndicatorTrendView", {"backButton"}, {}, "backButton", "navigateBack"},
    };
    for (const auto &c : cases) {
        // Some neighbouring rows use the same view. Without a different name in between, the
        // second would count as a repeat and keep the elements of the first.
        presenter.setCurrentViewName("elsewhere");
        presenter.setCurrentViewName(QString::fromLatin1(c.view));
        customState(c.navigation, c.action);
        // Cleared after the set-up steps, so the single event counted below comes from the tap
        // alone.
        recorder.seen.clear();
        presenter.tap(QString::fromLatin1(c.element));
        // Stops the test when nothing was raised, since the next lines read the first entry.
        ASSERT_EQ(recorder.seen.size(), 1) << c.element;
        EXPECT_EQ(recorder.seen[0].type, QString::fromLatin1(c.event)) << c.element;
        EXPECT_TRUE(recorder.seen[0].bubbles) << c.element;
    }

    // Elements that are not on the bar, and the logo, do nothing.
    recorder.seen.clear();
    // The home screen shows the info icon, the logo and the refresh icon. "doneButton" and
    // "backButton" are known elements of other screens, so being known is not enough: the element
    // must be on the bar now.
    presenter.setCurrentViewName("HomeView");
    for (const char *element : {"doneButton", "headerLogo", "titleLabel", "backButton", ""})
        presenter.tap(QString::fromLatin1(element));
    EXPECT_TRUE(recorder.seen.isEmpty());
}

TEST_F(HeaderBarPresenterTest, RefreshShowsTheLoaderAsksForTheDownloadAndIgnoresFurtherTaps)
{
    startUp();
    presenter.setCurrentViewName("HomeView");
    Recorder recorder(bus, indicators, RAISED);

    presenter.tap("refreshIcon");
    // The loader has to come before the request. A download can end inside the request's own
    // dispatch, and its result popup would otherwise be followed by a loader that nothing closes.
    ASSERT_EQ(recorder.types(), (QStringList {"showPopupAlertWithLoader", "updateRemoteIndicators"}));
    EXPECT_EQ(recorder.seen[0].message, "Updating Indicators...");
    EXPECT_TRUE(recorder.seen[0].left.isEmpty());
    EXPECT_TRUE(recorder.seen[0].right.isEmpty());
    EXPECT_TRUE(recorder.seen[0].bubbles);
    EXPECT_TRUE(recorder.seen[1].bubbles);
    EXPECT_FALSE(recorder.seen[1].updatingAtDispatch) << "the model is marked after the request";
    EXPECT_TRUE(indicators.isUpdating());
    EXPECT_FALSE(presenter.refreshListening());

    presenter.tap("refreshIcon");
    EXPECT_EQ(recorder.seen.size(), 2) << "a second tap during the refresh is ignored";

    // New York is four hours behind UTC in September, so 19:07 UTC becomes 3:07 PM EDT in the
    // popup text. Zone and clock are both fixed, as the text depends on both.
    TimeZoneGuard zone("America/New_York");
    Clock::setFixed(QDateTime(QDate(2013, 9, 4), QTime(19, 7), QTimeZone::utc()));
    finishDownload();
    ASSERT_EQ(recorder.seen.size(), 3);
    EXPECT_EQ(recorder.seen[2].type, "showPopupAlert");
    EXPECT_EQ(recorder.seen[2].message, "Indicators updated successfully. \nSep 4, 2013, 3:07 PM EDT");
    EXPECT_EQ(recorder.seen[2].left, "OK");
    EXPECT_TRUE(recorder.seen[2].right.isEmpty());
    EXPECT_FALSE(indicators.isUpdating());
    EXPECT_TRUE(presenter.refreshListening());

    presenter.tap("refreshIcon");
    // The three events so far plus a new loader and a new request make five.
    EXPECT_EQ(recorder.seen.size(), 5) << "taps are heard again after the result";
}

TEST_F(HeaderBarPresenterTest, EitherLoadErrorGivesTheErrorTextWithoutADate)
{
    // Either flag alone is enough for the error text; the last row shows that success returns once
    // both are cleared.
    const struct
    {
        bool indicators, schedules, error;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const auto &c : cases) {
        indicators.setHasDataLoadError(c.indicators);
        models.scheduleModel.setHasDataLoadError(c.schedules);
        // A new recorder for each case starts with an empty list, so the count of one holds on
        // every round.
        Recorder recorder(bus, indicators, {"showPopupAlert"});
        finishDownload(); // also without a refresh started here (the data-refresh rule's download)
        ASSERT_EQ(recorder.seen.size(), 1);
        // The error text is compared whole, the success text only by its beginning, because this
        // test sets neither clock nor zone.
        if (c.error)
            EXPECT_EQ(recorder.seen[0].message,
                "There were errors updating all of the data. This is likely due to a network interruption. "
                "Please try again later.");
        else
            EXPECT_TRUE(recorder.seen[0].message.startsWith("Indicators updated successfully. \n"));
        EXPECT_EQ(recorder.seen[0].left, "OK");
    }
}

TEST_F(HeaderBarPresenterTest, TheSuccessTextCarriesTheDeviceLocalDateTimeAndZone)
{
    // The winter row crosses midnight: 05:30 UTC less five hours is 00:30, written as 12:30 AM
    // EST. The summer row takes off four hours, so 13:05 UTC becomes 9:05 AM EDT.
    const struct
    {
        const char *zone;
        QDateTime utc;
        const char *dateText;
    } cases[] = {
        {"America/New_York", QDateTime(QDate(2014, 1, 15), QTime(5, 30), QTimeZone::utc()),
            "Jan 15, 2014, 12:30 AM EST"},
        {"America/New_York", QDateTime(QDate(2013, 9, 5), QTime(13, 5), QTimeZone::utc()), "Sep 5, 2013, 9:05 AM EDT"},
        {"UTC", QDateTime(QDate(2013, 9, 5), QTime(13, 5), QTimeZone::utc()), "Sep 5, 2013, 1:05 PM UTC"},
    };
    for (const auto &c : cases) {
        TimeZoneGuard zone(c.zone);
        Clock::setFixed(c.utc);
        Recorder recorder(bus, indicators, {"showPopupAlert"});
        finishDownload();
        ASSERT_EQ(recorder.seen.size(), 1);
        EXPECT_EQ(recorder.seen[0].message, QStringLiteral("Indicators updated successfully. \n") + c.dateText);
    }
}

TEST_F(HeaderBarPresenterTest, ADownloadThatEndsInsideTheRequestLeavesTheIconListening)
{
    startUp();
    presenter.setCurrentViewName("HomeView");
    // No indicator service configured: the chain ends before the request's dispatch returns.
    bus.addEventListener(IndicatorEvent::UPDATE_REMOTE_INDICATORS, [this](const Event &) { finishDownload(); });
    // Listens for results only; the loader popup has a type of its own and is not counted.
    Recorder recorder(bus, indicators, {"showPopupAlert"});

    presenter.tap("refreshIcon");
    EXPECT_EQ(recorder.seen.size(), 1);
    // The end of the download was handled before the tap's own code went on. If that code then
    // marked the refresh as running regardless, no later event would clear it, and the icon would
    // stay deaf.
    EXPECT_TRUE(presenter.refreshListening());
    EXPECT_FALSE(indicators.isUpdating());
    // A second result proves that the icon really hears taps, beyond what its flag says.
    presenter.tap("refreshIcon");
    EXPECT_EQ(recorder.seen.size(), 2);
}
