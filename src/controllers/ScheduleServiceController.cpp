/*
 * Loads release calendars by counting: each indicator with a calendar address adds one to
 * m_totalScheduleFiles, and each answer, fault or unusable address adds one to
 * m_scheduleFilesLoaded. When the two meet, checkAllSchedulesLoaded() hands the gathered records
 * to the schedule model, whose save event leads to the completion announcement. The indicator
 * model must be filled before a download, since it supplies the addresses; the config model
 * supplies the covered periods.
 */
#include "ScheduleServiceController.h"

#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/serialization/ScheduleSerializationFilter.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"
#include "utils/CommonFunctions.h"

namespace {
// A host is required too, so a relative path such as "cal/x.ics" is refused along with other
// schemes.
bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

ScheduleServiceController::ScheduleServiceController(EventDispatcher &bus, HttpService &getSchedules,
    IndicatorModel &indicatorModel, ScheduleModel &scheduleModel, ConfigModel &configModel, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_getSchedules(getSchedules)
    , m_indicatorModel(indicatorModel)
    , m_scheduleModel(scheduleModel)
    , m_configModel(configModel)
{
    bus.on<Event>(ScheduleEvent::UPDATE_REMOTE_SCHEDULES, this, &ScheduleServiceController::getAllSchedules);
    bus.on<Event>(StartUpEvent::LOAD_SCHEDULES, this, &ScheduleServiceController::getAllSchedules);
    bus.on(ScheduleEvent::UPDATE_LOCAL_SCHEDULES, this, &ScheduleServiceController::loadSchedulesFromService);
}

void ScheduleServiceController::init()
{
    m_sentScheduleRequestMessages.clear();
    connect(&Device::instance(), &Device::invoked, this, &ScheduleServiceController::handleInvokeEvent);
    // Both the store path and the download path finish through these two model events, so init()
    // must run before the first load or its completion would not be announced.
    m_scheduleModel.on(
        ScheduleEvent::GET_LOCAL_SCHEDULES_COMPLETE, this, &ScheduleServiceController::handleLocalScheduleLoadComplete);
    m_scheduleModel.on(
        ScheduleEvent::SAVE_SCHEDULES_COMPLETE, this, &ScheduleServiceController::handleScheduleSaveComplete);
}

void ScheduleServiceController::getAllSchedules(const Event &event)
{
    // A refresh downloads whatever the age of the stored schedules; a start-up load does so only
    // when the model reports them out of date.
    if (event.type() == ScheduleEvent::UPDATE_REMOTE_SCHEDULES) {
        m_isUpdate = true;
        loadSchedulesFromService();
    } else if (m_scheduleModel.isOutOfDate()) {
        loadSchedulesFromService();
    } else {
        m_scheduleModel.loadSchedules(); // answers at once with "getLocalSchedulesComplete"
    }
}

void ScheduleServiceController::handleLocalScheduleLoadComplete()
{
    // An empty store falls back to the download even though the model did not call it out of date.
    if (!m_scheduleModel.hasSchedules())
        loadSchedulesFromService();
    else
        announceCompletion();
}

void ScheduleServiceController::cancelPending()
{
    for (const QString &id : std::as_const(m_sentScheduleRequestMessages))
        m_getSchedules.cancel(id);
    m_sentScheduleRequestMessages.clear();
}

void ScheduleServiceController::loadSchedulesFromService()
{
    m_hasLoadErrors = false;
    m_totalScheduleFiles = 0;
    m_scheduleFilesLoaded = 0;
    cancelPending();
    // No value means that no calendar has answered yet; an empty list means that one answered
    // without releases. checkAllSchedulesLoaded() depends on the difference.
    m_loadedSchedules.reset();

    int unusableAddresses = 0;
    for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
        if (!indicator || indicator->iCalFile().isEmpty())
            continue;
        // Counted before the address check, so that an unusable address is part of the total and
        // can be balanced after the loop.
        ++m_totalScheduleFiles;
        const QUrl address(indicator->iCalFile());
        if (!isHttp(address)) {
            // Only web addresses are asked for; anything else fails like a request would.
            diag(QStringLiteral("ScheduleServiceController: calendar address of indicator %1 is not http(s)")
                     .arg(indicator->dbId()));
            ++unusableAddresses;
            continue;
        }
        HttpRequest request; // unsigned, no authorization
        request.url = address;
        request.timeoutSeconds = m_timeoutSeconds;
        request.resultReader = ScheduleSerializationFilter::resultReader();
        const QSharedPointer<AsyncToken> token = m_getSchedules.send(request);
        // Answers may arrive in any order, so each token carries the indicator's dbId and source
        // for the handlers to read back.
        token->context.insert(QStringLiteral("dbId"), indicator->dbId());
        token->context.insert(QStringLiteral("source"), indicator->source());
        m_sentScheduleRequestMessages.append(token->messageId());
        token->addResponder(
            this, [this](const QVariant &result, AsyncToken &t) { handleRemoteScheduleLoadComplete(result, t); },
            [this](const Fault &fault, AsyncToken &t) { handleScheduleFault(fault, t); });
    }

    // With no address there is no request whose answer could end the load, so it ends here,
    // leaving the stored schedules as they are.
    if (m_totalScheduleFiles == 0) {
        m_scheduleModel.setHasDataLoadError(true);
        announceCompletion();
        return;
    }
    // Added only once the total is final. With 5 addresses of which 2 are unusable, the count
    // becomes 2 of 5 and the load waits for three answers; with all 5 unusable, it ends at once.
    if (unusableAddresses > 0) {
        m_hasLoadErrors = true;
        m_scheduleFilesLoaded += unusableAddresses;
        checkAllSchedulesLoaded();
    }
}

QDateTime ScheduleServiceController::formatPeriodCovered(const QDateTime &releaseDate, int periodCovered)
{
    // addMonths() falls back to the last day of a shorter month: 31 May 2013 less 3 months is 28
    // February 2013.
    return releaseDate.toLocalTime().addMonths(-periodCovered);
}

QString ScheduleServiceController::timeSlotName(const QDateTime &coveredDate, int periodCovered)
{
    const QDateTime local = coveredDate.toLocalTime();
    if (periodCovered > 2) {
        // Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2, December
        // gives 11 / 3 + 1 = 4.
        const int quarter = (local.date().month() - 1) / 3 + 1;
        return QStringLiteral("Quarter %1 %2").arg(quarter).arg(local.date().year(), 4, 10, QLatin1Char('0'));
    }
    return CommonFunctions::DateFormat(local, QStringLiteral("MMMM YYYY"));
}

void ScheduleServiceController::handleRemoteScheduleLoadComplete(const QVariant &result, AsyncToken &token)
{
    m_sentScheduleRequestMessages.removeAll(token.messageId());
    // Created even when the answer holds no records, to mark that a calendar did arrive.
    if (!m_loadedSchedules)
        m_loadedSchedules.emplace();

    const int dbId = token.context.value(QStringLiteral("dbId")).toInt();
    const QString source = token.context.value(QStringLiteral("source")).toString();
    const QSharedPointer<IndicatorConfigVO> config = m_configModel.getIndicatorConfigByDbId(dbId);
    for (const QSharedPointer<ScheduleVO> &record : result.value<ScheduleSerializationFilter::Schedules>()) {
        record->setDbId(dbId);
        // Without a configuration the record is still kept, with only its dbId set here.
        if (config) {
            const int configured = int(config->periodCovered);
            const QDateTime covered = formatPeriodCovered(record->releaseDate(), configured);
            // For "bea" the stored period is -1, yet the label still uses the configured one: a
            // release on 30 July 2013 with 3 months configured is labelled "Quarter 2 2013".
            record->setPeriodCovered(source == QLatin1String("bea") ? -1 : configured);
            record->setTimeSlotName(timeSlotName(covered, configured));
        }
        m_loadedSchedules->append(record);
    }
    ++m_scheduleFilesLoaded;
    checkAllSchedulesLoaded();
}

void ScheduleServiceController::handleScheduleFault(const Fault &fault, AsyncToken &token)
{
    m_sentScheduleRequestMessages.removeAll(token.messageId());
    diag(QStringLiteral("ScheduleServiceController: calendar of indicator %1 failed: %2")
             .arg(token.context.value(QStringLiteral("dbId")).toInt())
             .arg(fault.faultString));
    // A fault counts as a finished file; otherwise one failed calendar would keep the load from
    // ever ending.
    m_hasLoadErrors = true;
    ++m_scheduleFilesLoaded;
    checkAllSchedulesLoaded();
}

void ScheduleServiceController::checkAllSchedulesLoaded()
{
    if (m_scheduleFilesLoaded < m_totalScheduleFiles)
        return;
    // Not one calendar answered, so nothing is saved and the stored schedules are not replaced by
    // an empty list.
    if (!m_loadedSchedules) {
        m_scheduleModel.setHasDataLoadError(true);
        announceCompletion();
        return;
    }
    // Set before the save, because the save's event announces completion and listeners may then
    // read the flag. If 4 of 5 calendars answered, those four are saved with the flag set.
    m_scheduleModel.setHasDataLoadError(m_hasLoadErrors);
    const QList<QSharedPointer<ScheduleVO>> schedules = std::move(*m_loadedSchedules);
    m_loadedSchedules.reset();
    m_scheduleModel.saveSchedules(schedules); // announces "saveSchedulesComplete", which completes the load
}

void ScheduleServiceController::handleScheduleSaveComplete()
{
    announceCompletion();
}

void ScheduleServiceController::handleInvokeEvent()
{
    // With requests outstanding, the whole download starts over: records already gathered are
    // dropped and their calendars asked for again.
    if (m_sentScheduleRequestMessages.isEmpty())
        return;
    cancelPending();
    loadSchedulesFromService();
}

void ScheduleServiceController::announceCompletion()
{
    if (m_isUpdate)
        m_bus.dispatchEvent(ScheduleEvent(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE));
    else
        m_bus.dispatchEvent(StartUpEvent(StartUpEvent::SCHEDULE_LOAD_COMPLETE));
}
