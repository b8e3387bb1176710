/*
 * Gets the indicators from the local store or downloads them in three stages: the feeds, then the
 * history of each indicator, then the mapping to calendar files and delivery codes. Each stage
 * sends its requests together, counts results and faults alike, and its check method starts the
 * next stage once the count is full. The pending-id lists decide which answers still count, and
 * loadedIndicators gathers the objects until mappingCheck() saves them in one go. Every path that
 * ends normally goes through complete(), where isUpdate_ selects the start-up or the update event.
 */
#include "IndicatorServiceController.h"

#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/serialization/IndicatorHistorySerializationFilter.h"
#include "model/serialization/IndicatorMappingSerializationFilter.h"
#include "model/serialization/IndicatorSerializationFilter.h"
#include "model/types/ServiceType.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"
#include "utils/CommonFunctions.h"

IndicatorServiceController::IndicatorServiceController(EventDispatcher &bus, IndicatorModel &indicatorModel,
    ConfigModel &configModel, HttpService &getIndicators, HttpService &getIndicatorHistory,
    HttpService &getIndicatorMappings, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_indicatorModel(indicatorModel)
    , m_configModel(configModel)
    , m_getIndicators(getIndicators)
    , m_getIndicatorHistory(getIndicatorHistory)
    , m_getIndicatorMappings(getIndicatorMappings)
{
    bus.on(StartUpEvent::LOAD_INDICATORS, this, &IndicatorServiceController::loadIndicators);
    bus.on(IndicatorEvent::UPDATE_REMOTE_INDICATORS, this, &IndicatorServiceController::updateRemoteIndicators);
    // The configuration's reload is listened to because updateRemoteIndicators() may have to fetch
    // it before it can download.
    bus.on(StartUpEvent::CONFIG_RELOAD_COMPLETE, this, &IndicatorServiceController::configReloadComplete);
    bus.on(IndicatorEvent::UPDATE_LOCAL_INDICATORS, this, &IndicatorServiceController::updateIndicators);
}

IndicatorServiceController::~IndicatorServiceController()
{
    // nothing may arrive for a controller that is gone
    cancelAll(m_getIndicators, sentIndicatorRequestMessages);
    cancelAll(m_getIndicatorHistory, sentIndicatorHistoryRequestMessages);
    cancelAll(m_getIndicatorMappings, sentIndicatorMapRequestMessages);
}

// Has to run before the first LOAD_INDICATORS: the model answers a load or a save at once, and
// without these listeners the answer would never reach complete().
void IndicatorServiceController::init()
{
    m_indicatorModel.on(
        IndicatorEvent::GET_ALL_LOCAL_INDICATORS_COMPLETE, this, &IndicatorServiceController::handleLocalLoadComplete);
    m_indicatorModel.on(
        IndicatorEvent::SAVE_INDICATORS_COMPLETE, this, &IndicatorServiceController::handleSaveComplete);
    connect(&Device::instance(), &Device::invoked, this, &IndicatorServiceController::handleInvoke);
}

// --- bus handlers

void IndicatorServiceController::loadIndicators()
{
    // Outdated data is downloaded without reading the store first. Otherwise the stored indicators
    // are loaded, and handleLocalLoadComplete() still turns to a download if there are none.
    if (m_indicatorModel.isOutOfDate())
        startDownload();
    else
        m_indicatorModel.loadIndicators(); // answers at once with "getAllLocalIndicatorsComplete"
}

void IndicatorServiceController::updateRemoteIndicators()
{
    // Set before the dispatch, because the configuration is read and answered inside it:
    // configReloadComplete() has then already started the download when the call returns.
    isUpdate_ = true;
    if (!m_configModel.hasConfig)
        m_bus.dispatchEvent(StartUpEvent(StartUpEvent::RELOAD_CONFIG)); // the download follows its completion
    else
        startDownload();
}

void IndicatorServiceController::configReloadComplete()
{
    // A reload can also fail; startDownload() deals with the missing configuration, so it is not
    // checked here.
    isUpdate_ = true;
    startDownload();
}

void IndicatorServiceController::updateIndicators()
{
    // isUpdate_ is left as it is, so the completion event is the one of the current mode.
    startDownload();
}

void IndicatorServiceController::handleLocalLoadComplete()
{
    // An empty store, as on a first run, is no answer to the start-up chain, so the download takes
    // over and completes it later.
    if (!m_indicatorModel.hasIndicators())
        startDownload();
    else
        complete();
}

void IndicatorServiceController::handleSaveComplete()
{
    complete();
}

void IndicatorServiceController::complete()
{
    // The update event leads ApplicationController to request new schedules, whereas the start-up
    // event leads it to load the account and then the schedules.
    if (isUpdate_)
        m_bus.dispatchEvent(IndicatorEvent(IndicatorEvent::REMOTE_INDICATOR_UPDATE_COMPLETE));
    else
        m_bus.dispatchEvent(StartUpEvent(StartUpEvent::INDICATOR_LOAD_COMPLETE));
}

// --- requests

HttpRequest IndicatorServiceController::request(const QString &address) const
{
    // Builds what the calls of all three stages have in common; the caller adds the reader that
    // fits its answer.
    HttpRequest req;
    req.method = QStringLiteral("GET");
    req.url = QUrl(CommonFunctions::applyAuthToServiceURL(m_configModel, address));
    req.headers.append({"Authorization",
        HttpService::basicAuthorization(DeploymentSettings::value(QStringLiteral("dataRequestUser")),
            DeploymentSettings::value(QStringLiteral("dataRequestPassword")))});
    req.timeoutSeconds = m_timeoutSeconds;
    return req;
}

void IndicatorServiceController::cancelAll(HttpService &service, QStringList &pending)
{
    for (const QString &id : std::as_const(pending))
        service.cancel(id);
    // Emptying the list matters as much as the cancelling: each result and fault handler first
    // looks for its id here and drops the answer if it is missing.
    pending.clear();
}

QSharedPointer<IndicatorVO> IndicatorServiceController::firstLoaded(int dbId) const
{
    // If two feeds deliver the same dbId, the first in the list wins, and history and mapping data
    // go to that object alone. Before any feed has answered, the result is null.
    if (loadedIndicators)
        for (const auto &vo : *loadedIndicators)
            if (vo->dbId() == dbId)
                return vo;
    return nullptr;
}

// --- feed stage

void IndicatorServiceController::startDownload()
{
    // Each download is judged by its own errors, so those of a first attempt do not mark a
    // successful second one.
    hasLoadErrors = false;
    ++loadAttempts_;
    // A new download drops every call of an earlier one, so no stale answer is counted.
    cancelAll(m_getIndicators, sentIndicatorRequestMessages);
    cancelAll(m_getIndicatorHistory, sentIndicatorHistoryRequestMessages);
    cancelAll(m_getIndicatorMappings, sentIndicatorMapRequestMessages);

    if (!m_configModel.hasConfig) {
        // With nothing stored and no configuration there is nothing to show: an error is raised
        // and no completion event follows. With stored indicators the sequence goes on, marked as
        // having errors.
        if (!m_indicatorModel.hasIndicators()) {
            m_bus.dispatchEvent(ErrorEvent(m_configModel.configFailedDueToNoConnection
                    ? ErrorEvent::NO_NETWORK_CONNECTION_DATA_INITIAL_LOAD
                    : ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA));
            return;
        }
        hasLoadErrors = true;
    }
    // With no feed to ask, no answer would ever arrive to drive feedCheck(), so the sequence is
    // completed here and the stored indicators remain.
    if (m_configModel.getTotalServices(ServiceType::INDICATOR_SERVICE) == 0) {
        m_indicatorModel.setHasDataLoadError(hasLoadErrors);
        complete();
        return;
    }

    indicatorServicesLoaded = 0;
    // Reset to no value, not to an empty list: the mapping handlers take a missing value as a sign
    // that no download is being collected.
    loadedIndicators.reset();
    mappedIndicators.clear();

    for (const auto &service : *m_configModel.services) {
        if (service->type != ServiceType::INDICATOR_SERVICE || service->link.isEmpty())
            continue;
        HttpRequest req = request(service->link);
        req.resultReader = IndicatorSerializationFilter::resultReader();
        const auto token = m_getIndicators.send(req);
        // Answers can arrive in any order, so each token carries its service's source, which
        // feedResult() writes into the indicators and the history stage uses to match them.
        token->context.insert(QStringLiteral("source"), service->source);
        token->addResponder(
            this, [this](const QVariant &r, AsyncToken &t) { feedResult(r, t); },
            [this](const Fault &f, AsyncToken &t) { feedFault(f, t); });
        sentIndicatorRequestMessages.append(token->messageId());
    }
}

void IndicatorServiceController::feedResult(const QVariant &result, AsyncToken &token)
{
    if (!sentIndicatorRequestMessages.removeOne(token.messageId()))
        return;
    if (!loadedIndicators)
        loadedIndicators.emplace();
    const QString source = token.context.value(QStringLiteral("source")).toString();
    for (const auto &vo : result.value<IndicatorSerializationFilter::Indicators>()) {
        vo->setSource(source);
        const auto config = m_configModel.getIndicatorConfigByDbId(vo->dbId());
        if (!config)
            continue; // the configuration does not list it
        vo->setDefinition(config->definition);
        vo->setFacebookPostTemplate(config->facebookPostTemplate);
        vo->setTwitterPostTemplate(config->twitterPostTemplate);
        vo->setPostLinkURL(config->postLinkURL);
        loadedIndicators->append(vo);
    }
    // The service counts as answered even if the configuration lists none of its indicators;
    // otherwise the stage would wait for ever.
    ++indicatorServicesLoaded;
    feedCheck();
}

void IndicatorServiceController::feedFault(const Fault &fault, AsyncToken &token)
{
    if (!sentIndicatorRequestMessages.removeOne(token.messageId()))
        return;
    diag(QStringLiteral("IndicatorServiceController: feed request of %1 failed: %2")
             .arg(token.context.value(QStringLiteral("source")).toString(), fault.faultString));
    // A fault is recorded and counted like a result, so one failing feed does not hold up the
    // others; feedCheck() decides what the error means.
    hasLoadErrors = true;
    ++indicatorServicesLoaded;
    feedCheck();
}

void IndicatorServiceController::feedCheck()
{
    // Nothing is decided until every feed has reported: with three feeds, two results and one
    // fault are needed before the code goes on.
    if (indicatorServicesLoaded < m_configModel.getTotalServices(ServiceType::INDICATOR_SERVICE))
        return;
    if (!loadedIndicators || loadedIndicators->isEmpty()) {
        m_indicatorModel.setHasDataLoadError(hasLoadErrors);
        complete(); // nothing saved: the stored indicators stay
        return;
    }
    // A short list or a failed feed is tried once more. With loadAttempts_ at 1, nine indicators
    // without an error start a new download, and so do 25 with one failed feed, while ten without
    // an error go on. At 2 or more, whatever has arrived is used, and hasLoadErrors stays set if a
    // feed failed again.
    if ((loadedIndicators->size() < 10 || hasLoadErrors) && loadAttempts_ < 2) {
        diag(QStringLiteral("errors, try again"));
        loadedIndicators.reset();
        startDownload();
        return;
    }
    startHistoryStage();
}

// --- history stage

void IndicatorServiceController::startHistoryStage()
{
    // Sends one request for each pair of a history service and a loaded indicator with the same
    // source: two services of one source with three indicators make six requests. The total is
    // therefore counted in the loop, not taken from the configuration.
    indicatorHistoryServicesLoaded = 0;
    totalIndicatorHistoryServices = 0;
    // The history starts two calendar years back, by the local date: a download in 2030 asks for
    // data from 2028.
    const int startYear = Clock::now().toLocalTime().date().year() - 2;

    for (const auto &service : *m_configModel.services) {
        if (service->type != ServiceType::HISTORICAL_DATA_SERVICE || service->link.isEmpty())
            continue;
        for (const auto &vo : *loadedIndicators) {
            if (vo->source() != service->source)
                continue;
            ++totalIndicatorHistoryServices;
            // The program code is a text from the feed: encoded, it cannot change the query.
            const QString programCode = firstLoaded(vo->dbId())->programCode();
            // The separator depends on whether the link already has a query: after "?x=1" the text
            // goes on with "&programCode=", otherwise with "?programCode=". A program code "A&B"
            // is sent as "A%26B", so it stays one value.
            const QString address = service->link + (service->link.contains(QLatin1Char('?')) ? "&" : "?")
                + QStringLiteral("programCode=") + QString::fromLatin1(QUrl::toPercentEncoding(programCode))
                + QStringLiteral("&dbId=") + QString::number(vo->dbId()) + QStringLiteral("&startYear=")
                + QString::number(startYear);
            HttpRequest req = request(address);
            req.resultReader = IndicatorHistorySerializationFilter::resultReader();
            const auto token = m_getIndicatorHistory.send(req);
            token->context.insert(QStringLiteral("dbId"), vo->dbId());
            token->context.insert(QStringLiteral("source"), service->source);
            token->addResponder(
                this, [this](const QVariant &r, AsyncToken &t) { historyResult(r, t); },
                [this](const Fault &f, AsyncToken &t) { historyFault(f, t); });
            sentIndicatorHistoryRequestMessages.append(token->messageId());
        }
    }
    // Without a single request no answer would call historyCheck(). The sequence ends here with
    // the error flag set, and since neither the mapping nor the save follows, the stored
    // indicators are left as they are.
    if (totalIndicatorHistoryServices == 0) {
        hasLoadErrors = true;
        m_indicatorModel.setHasDataLoadError(true);
        complete();
    }
}

void IndicatorServiceController::historyResult(const QVariant &result, AsyncToken &token)
{
    if (!sentIndicatorHistoryRequestMessages.removeOne(token.messageId()))
        return;
    // The answer is matched by the dbId in the token, because the result itself is only the
    // history text.
    if (const auto vo = firstLoaded(token.context.value(QStringLiteral("dbId")).toInt()))
        vo->setHistory(result.toString());
    ++indicatorHistoryServicesLoaded;
    historyCheck();
}

void IndicatorServiceController::historyFault(const Fault &fault, AsyncToken &token)
{
    if (!sentIndicatorHistoryRequestMessages.removeOne(token.messageId()))
        return;
    // A failed history call is logged and counted but does not set hasLoadErrors: the stored text
    // stands in for the missing one.
    const int dbId = token.context.value(QStringLiteral("dbId")).toInt();
    diag(QStringLiteral("IndicatorServiceController: history request of %1 failed: %2")
             .arg(QString::number(dbId), fault.faultString));
    // The stored chart is not lost with a failed call; a text an earlier answer of this
    // download gave stays.
    if (const auto vo = firstLoaded(dbId); vo && vo->history().isNull())
        vo->setHistory(m_indicatorModel.storedHistoryOf(dbId));
    ++indicatorHistoryServicesLoaded;
    historyCheck();
}

void IndicatorServiceController::historyCheck()
{
    if (indicatorHistoryServicesLoaded >= totalIndicatorHistoryServices)
        startMappingStage();
}

// --- mapping stage

void IndicatorServiceController::startMappingStage()
{
    // Resets only this stage's count and failure mark. mappedIndicators is kept, so when the stage
    // is repeated, indicators covered by an earlier answer still count as mapped.
    indicatorCodeMappingServicesLoaded = 0;
    mappingFailed = false;
    for (const auto &service : *m_configModel.services) {
        if (service->type != ServiceType::MAP_EXTERNALS_TO_INDICATOR_DBID || service->link.isEmpty())
            continue;
        HttpRequest req = request(service->link);
        req.resultReader = IndicatorMappingSerializationFilter::resultReader();
        const auto token = m_getIndicatorMappings.send(req);
        token->addResponder(
            this, [this](const QVariant &r, AsyncToken &t) { mappingResult(r, t); },
            [this](const Fault &f, AsyncToken &t) { mappingFault(f, t); });
        sentIndicatorMapRequestMessages.append(token->messageId());
    }
    // If no mapping service was asked, no answer will come, so the check is called directly to
    // reach the save.
    if (sentIndicatorMapRequestMessages.isEmpty())
        mappingCheck();
}

void IndicatorServiceController::mappingResult(const QVariant &result, AsyncToken &token)
{
    if (!sentIndicatorMapRequestMessages.removeOne(token.messageId()) || !loadedIndicators)
        return;
    for (const IndicatorMappingVO &m : result.value<IndicatorMappingSerializationFilter::Mappings>()) {
        // A mapping for an indicator that this download does not hold is ignored. Only indicators
        // that really received values are noted, since keepStoredMappings() passes over the noted
        // ones.
        if (const auto vo = firstLoaded(m.indicatorDbId)) {
            vo->setICalFile(m.iCalFile);
            vo->setDeliveryCode(m.deliveryCode);
            mappedIndicators.insert(m.indicatorDbId);
        }
    }
    ++indicatorCodeMappingServicesLoaded;
    mappingCheck();
}

void IndicatorServiceController::mappingFault(const Fault &fault, AsyncToken &token)
{
    if (!sentIndicatorMapRequestMessages.removeOne(token.messageId()) || !loadedIndicators)
        return;
    diag(QStringLiteral("IndicatorServiceController: mapping request failed: ") + fault.faultString);
    // Remembered apart from hasLoadErrors: a failed mapping is made good from the stored values
    // and does not mark the data as faulty.
    mappingFailed = true;
    ++indicatorCodeMappingServicesLoaded;
    mappingCheck();
}

void IndicatorServiceController::mappingCheck()
{
    if (!loadedIndicators
        || indicatorCodeMappingServicesLoaded
            < m_configModel.getTotalServices(ServiceType::MAP_EXTERNALS_TO_INDICATOR_DBID))
        return;
    // Must come before the save, because it reads the former values from the model. With two
    // mapping services of which one failed, indicators covered by the other keep their new values
    // and the rest take the stored ones.
    if (mappingFailed)
        keepStoredMappings();
    // Set before saving: the save answers inside its own call, and the chain that follows must
    // already find the right flag.
    m_indicatorModel.setHasDataLoadError(hasLoadErrors);
    // A copy, because what the save's answer sets off may reach startDownload(), which resets
    // loadedIndicators while the list is still in use.
    const Indicators list = *loadedIndicators;
    m_indicatorModel.saveIndicatorsToDatabase(list); // answers at once with "saveIndicatorsComplete"
    loadedIndicators.reset();
}

void IndicatorServiceController::keepStoredMappings()
{
    // An indicator that no answered mapping call covered keeps the calendar address and
    // topic code stored with it, so the next calendar download and the alerts still have them.
    // Only the mapping gives a topic code; a calendar address the feed gave stays when none
    // was stored.
    for (const auto &vo : std::as_const(*loadedIndicators)) {
        if (mappedIndicators.contains(vo->dbId()))
            continue;
        const auto stored = m_indicatorModel.getIndicatorByDbId(vo->dbId());
        // An indicator that is new in this download has no stored counterpart and keeps what the
        // feed gave it.
        if (!stored)
            continue;
        if (!stored->iCalFile().isEmpty())
            vo->setICalFile(stored->iCalFile());
        vo->setDeliveryCode(stored->deliveryCode());
    }
}

// --- invoke

void IndicatorServiceController::handleInvoke()
{
    // When the system invokes the app, requests still open are sent again instead of waited for.
    // The stages are tested in their order, and the earliest one with pending calls is repeated.
    if (!sentIndicatorRequestMessages.isEmpty()) {
        diag(QString::number(sentIndicatorRequestMessages.size()) + QStringLiteral(" pending indicator requests."));
        startDownload(); // cancels the pending calls of all three stages first
    } else if (!sentIndicatorHistoryRequestMessages.isEmpty()) {
        diag(QString::number(sentIndicatorHistoryRequestMessages.size())
            + QStringLiteral(" pending indicator history requests."));
        cancelAll(m_getIndicatorHistory, sentIndicatorHistoryRequestMessages);
        cancelAll(m_getIndicatorMappings, sentIndicatorMapRequestMessages);
        // The feed stage's count is still full, so feedCheck() goes straight on to a new history
        // stage, which resets its counters and asks for every history again. The loaded indicators
        // are kept, so the feeds need not be read twice.
        feedCheck();
    } else if (!sentIndicatorMapRequestMessages.isEmpty()) {
        diag(QString::number(sentIndicatorMapRequestMessages.size())
            + QStringLiteral(" pending indicator map requests."));
        cancelAll(m_getIndicatorMappings, sentIndicatorMapRequestMessages);
        // Works the same way one stage later: the history count is complete, so historyCheck()
        // starts the mapping stage again and the histories already received stay.
        historyCheck();
    } else {
        diag(QStringLiteral("No pending indicator requests"));
    }
}
