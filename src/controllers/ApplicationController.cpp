/*
 * Runs the start-up sequence as a chain of bus events: each handler does one step and dispatches
 * the event that asks for the next, and the service or model that finishes answers with the event
 * that calls the following handler. The first network report starts the chain, either with the
 * configuration or, offline, directly with the indicators. The same handlers serve later
 * refreshes, so m_hasRecievedNetworkStatus and m_initialDataLoadsComplete tell a first pass from a
 * repeated one. Database writes of a step are grouped in a Batch.
 */
#include "ApplicationController.h"

#include "Kestrix/com/PopupType.h"
#include "commands/CheckForDataRefreshCommand.h"
#include "events/CommandEvent.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/LoggingEvent.h"
#include "events/NotificationEvent.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/AccountModel.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/IDBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "platform/IPopupView.h"
#include "platform/URLMonitor.h"

ApplicationController::ApplicationController(EventDispatcher &dispatcher, IDBDelegate &databaseProxy,
    IndicatorModel &indicatorModel, ScheduleModel &scheduleModel, ConfigModel &configModel, AccountModel &accountModel,
    SettingsModel &settingsModel, IPopupView *popupView, QObject *parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_databaseProxy(databaseProxy)
    , m_indicatorModel(indicatorModel)
    , m_scheduleModel(scheduleModel)
    , m_configModel(configModel)
    , m_accountModel(accountModel)
    , m_settingsModel(settingsModel)
    , m_popupView(popupView)
{
    // Registered first of all invoke listeners, so the rule runs before the clients restart.
    connect(&Device::instance(), &Device::invoked, this, &ApplicationController::handleInvokeEvent);

    // The first four listeners form the start-up chain, while the last two finish a remote update.
    // SCHEDULE_LOAD_COMPLETE belongs to both worlds: its handler looks at
    // m_initialDataLoadsComplete to find out which case it has.
    dispatcher.on(APPLICATION_COMPLETE, this, &ApplicationController::init);
    dispatcher.on(StartUpEvent::CONFIG_LOAD_COMPLETE, this, &ApplicationController::loadData);
    dispatcher.on(StartUpEvent::INDICATOR_LOAD_COMPLETE, this, &ApplicationController::handleIndicatorLoadComplete);
    dispatcher.on(StartUpEvent::SCHEDULE_LOAD_COMPLETE, this, &ApplicationController::handleScheduleLoadComplete);
    dispatcher.on(IndicatorEvent::REMOTE_INDICATOR_UPDATE_COMPLETE, this, &ApplicationController::updateSchedules);
    dispatcher.on(
        ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE, this, &ApplicationController::saveUpdatedScheduleData);
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// URLMonitor type, which the header only forward-declares.
ApplicationController::~ApplicationController() = default;

void ApplicationController::init()
{
    // The database comes first: the monitor's first report sets off the chain, whose steps open a
    // Batch on it. The signal is likewise connected before start(), so that no report can be
    // missed.
    setUpDatabase();
    m_monitor = std::make_unique<URLMonitor>(QUrl(DeploymentSettings::value(QStringLiteral("agencyWebAddress"))));
    connect(m_monitor.get(), &URLMonitor::statusChanged, this, &ApplicationController::handleMonitorStatus);
    m_monitor->start();
}

void ApplicationController::setUpDatabase()
{
    m_databaseProxy.initWithDatabase(DATABASE_NAME);
}

bool ApplicationController::isNetworkAvailable() const
{
    // Before init() there is no monitor, and the answer is then false instead of a null access.
    return m_monitor && m_monitor->available();
}

void ApplicationController::networkUnavailable()
{
    // The view is an optional pointer that setPopupView() can supply later; without one the
    // message is dropped.
    if (m_popupView)
        m_popupView->open(PopupType::ERROR, QStringLiteral("Network unavailable. Check your connection and try again"));
}

void ApplicationController::handleMonitorStatus(bool available)
{
    // Emitted for each report, ahead of the guard below, so the property's readers follow later
    // changes too, although only the first report starts the chain.
    emit networkStatusChanged();
    if (m_hasRecievedNetworkStatus)
        return;
    // Set before the chain runs: an invoke notice handled inside it already counts as after the report.
    m_hasRecievedNetworkStatus = true;
    if (available) {
        m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG));
    } else {
        // Must be set before the dispatch: handleScheduleLoadComplete() reads it to skip the
        // refresh rule, and the indicator download reads it to choose its error. With no network
        // the configuration step is left out, so the indicators are asked for directly.
        m_configModel.configFailedDueToNoConnection = true;
        m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
    }
}

void ApplicationController::loadData()
{
    m_dispatcher.dispatchEvent(
        LoggingEvent(LoggingEvent::LOG_EVENT, QStringLiteral("AppController.loadData() called")));
    // Stored indicators that are still current are answered at once, so a good part of the chain
    // can run inside this dispatch, before the subscription service is asked for.
    m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
    m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE));
}

void ApplicationController::handleIndicatorLoadComplete()
{
    {
        // Every write of this step goes to the file as one transaction, committed before the
        // chain goes on: a commit that fails then counts in what the chain reports.
        IDBDelegate::Batch batch(m_databaseProxy);
        // The account has to be loaded first, since mapIndicatorData() asks it whether the user
        // orders the indicators by hand.
        m_accountModel.loadAccount();
        mapIndicatorData();
    }
    m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES));
}

void ApplicationController::mapIndicatorData()
{
    const auto settings = m_settingsModel.getAllSettings(); // makes the missing default records
    const auto account = m_accountModel.account();
    // A custom order needs an account that asks for it and settings that really hold ordinals; if
    // one condition fails, updateIndicatorOrder() gets false and no ordinal is copied.
    const bool custom = account && account->customOrderIndicators() && !m_settingsModel.settingsIsEmpty()
        && m_settingsModel.hasOrdinalSettings();
    if (custom) {
        for (const auto &record : settings) {
            // A settings record may name an indicator that is no longer held, and is then passed
            // over. For example, a record with dbId 7 and ordinal 2 gives indicator 7 the ordinal
            // 2.
            if (const auto indicator = m_indicatorModel.getIndicatorByDbId(record->dbId()))
                indicator->setOrdinal(record->ordinal());
        }
    }
    m_indicatorModel.updateIndicatorOrder(custom);

    // Without a configuration, as after an offline start, the indicators keep the texts they were
    // loaded with. The same holds for a single indicator that the configuration does not list.
    if (m_configModel.hasConfig) {
        for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
            const auto config = m_configModel.getIndicatorConfigByDbId(indicator->dbId());
            if (!config)
                continue;
            indicator->setDefinition(config->definition);
            indicator->setFacebookPostTemplate(config->facebookPostTemplate);
            indicator->setTwitterPostTemplate(config->twitterPostTemplate);
            indicator->setPostLinkURL(config->postLinkURL);
        }
    }
    m_indicatorModel.updateAllIndicators();
}

void ApplicationController::handleScheduleLoadComplete()
{
    {
        IDBDelegate::Batch batch(m_databaseProxy);
        // The dates are set before refreshSchedules(), so the indicators handed to the
        // notifications already carry them. On the first pass no notification update is sent from
        // here.
        setNextUpdateDatesForIndicators();
        if (m_initialDataLoadsComplete)
            refreshSchedules();
    }
    if (m_initialDataLoadsComplete) {
        // A later pass ends here, after its batch has closed, and does not apply the refresh rule
        // again.
        CheckForDataRefreshCommand::reportErrorsAndCompleteStartUp(m_dispatcher, m_indicatorModel, m_scheduleModel);
        return;
    }
    // Set before the dispatches below, so that a SCHEDULE_LOAD_COMPLETE raised while they are
    // handled already counts as a later pass.
    m_initialDataLoadsComplete = true;
    if (m_configModel.configFailedDueToNoConnection) {
        m_dispatcher.dispatchEvent(ErrorEvent(ErrorEvent::NO_NETWORK_CONNECTION_DATA_UPDATE));
        m_dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    } else {
        m_dispatcher.dispatchEvent(CommandEvent(CommandEvent::CHECK_FOR_DATA_REFRESH, true));
    }
}

// Gives each indicator the earliest release on a local day after its publication day. Example:
// published on the 14th at 08:30, with releases listed as the 14th 16:00, the 12th of next month
// and the 20th 08:30. The limit is the 15th 00:00, so the first is passed over, the second is
// taken and the third replaces it. An indicator without a valid publication date, a calendar or a
// later release keeps its former values.
void ApplicationController::setNextUpdateDatesForIndicators()
{
    for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
        if (!indicator || !indicator->pubDate().isValid())
            continue;
        const auto releases = m_scheduleModel.getScheduleByDbId(indicator->dbId());
        if (!releases)
            continue;
        // A release of a later day is one at or after the start of the day that follows the
        // publication's day (where summer time starts at midnight, that day starts later):
        // one zone conversion per indicator instead of one per release.
        const QDate published = indicator->pubDate().toLocalTime().date();
        QDateTime laterDays = published.addDays(1).startOfDay();
        // startOfDay() is invalid for a day the time zone skipped entirely; the loop then tries
        // the second and the third day after the publication.
        for (int skip = 2; !laterDays.isValid() && skip <= 3; ++skip) // a day left out of the calendar
            laterDays = published.addDays(skip).startOfDay();
        const qint64 laterDaysFrom = laterDays.toMSecsSinceEpoch();
        // The earliest release of a later day; the calendar's order is not chronological.
        QSharedPointer<ScheduleVO> next;
        qint64 nextMs = 0;
        for (const QSharedPointer<ScheduleVO> &release : *releases) {
            if (!release || !release->releaseDate().isValid())
                continue;
            const qint64 ms = release->releaseDate().toMSecsSinceEpoch();
            if (ms < laterDaysFrom)
                continue;
            // The test of next is needed because nextMs starts at 0, which no later time would
            // undercut. With equal times the first release in the list stays.
            if (!next || ms < nextMs) {
                next = release;
                nextMs = ms;
            }
        }
        if (!next)
            continue;
        indicator->setNextPublishDate(next->releaseDate());
        // The text form holds the start of the release's local day, not its time: a release on the
        // 20th at 08:30 gives the milliseconds of the 20th at 00:00.
        indicator->setNextPublishDateMs(
            QString::number(next->releaseDate().toLocalTime().date().startOfDay().toMSecsSinceEpoch()));
    }
    m_indicatorModel.updateAllIndicators();
}

void ApplicationController::refreshSchedules()
{
    QList<QSharedPointer<IndicatorVO>> withAlerts;
    for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
        const auto settings = m_settingsModel.getSettingsForIndicator(indicator->dbId(), true);
        if (settings && settings->pushNotifications())
            withAlerts.append(indicator);
    }
    // Dispatched even when the list is empty, so the listener also learns that no indicator wants
    // alerts any more.
    m_dispatcher.dispatchEvent(NotificationEvent(NotificationEvent::UPDATE_NOTIFICATIONS, withAlerts));
}

void ApplicationController::updateSchedules()
{
    {
        IDBDelegate::Batch batch(m_databaseProxy);
        // Order and configuration texts are applied again, because an update can bring new
        // indicator objects. The inner scope closes the batch before the schedules are requested.
        mapIndicatorData();
    }
    m_dispatcher.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_REMOTE_SCHEDULES, true));
}

void ApplicationController::saveUpdatedScheduleData()
{
    // Here the batch lasts to the end of the method, so it also spans what the notification
    // event's listeners write during the dispatch.
    IDBDelegate::Batch batch(m_databaseProxy);
    setNextUpdateDatesForIndicators();
    refreshSchedules();
}

void ApplicationController::handleInvokeEvent()
{
    // Before the first network report the start-up chain has not begun, so there is nothing yet to
    // apply the rule to.
    if (!m_hasRecievedNetworkStatus)
        return;
    // The count is read once, since handling an event inside the loop may change the list. With no
    // indicators held, nothing is dispatched.
    const int held = int(m_indicatorModel.indicators().size());
    for (int i = 0; i < held; ++i)
        m_dispatcher.dispatchEvent(CommandEvent(CommandEvent::CHECK_FOR_DATA_REFRESH, false));
}
