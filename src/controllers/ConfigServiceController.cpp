/*
 * Turns a configuration document into the state of ConfigModel and reports the end of each read on
 * the bus. loadConfig() serves both the first load and a reload: it fetches the bytes through
 * m_documents, parses them, lets apply() fill the model and ends in complete(), which picks the
 * answering event from m_isReload. A failed read takes the same exit with hasConfig cleared, so
 * whoever waits for the answer gets one either way.
 */
#include "ConfigServiceController.h"

#include "events/LoggingEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/serialization/ConfigSerializationFilter.h"
#include "platform/DeploymentSettings.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/URLMonitor.h"
#include "utils/CommonFunctions.h"

#include <QFile>

namespace {
// A document that cannot be opened comes back as an empty array, without an error of its own; the
// outcome is then left to the parser in loadConfig().
QByteArray embeddedDocument(bool test)
{
    QFile file(
        DeploymentSettings::resourcePath(test ? QStringLiteral("config-test.xml") : QStringLiteral("config.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

ConfigServiceController::ConfigServiceController(
    EventDispatcher &bus, ConfigModel &configModel, HttpService &getConfig, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_configModel(configModel)
    , m_getConfig(getConfig)
    , m_documents(embeddedDocument)
{
    // Both events share one handler, which tells them apart by the event's type.
    bus.on<StartUpEvent>(StartUpEvent::LOAD_CONFIG, this, &ConfigServiceController::loadConfig);
    bus.on<StartUpEvent>(StartUpEvent::RELOAD_CONFIG, this, &ConfigServiceController::loadConfig);
}

ConfigServiceController::~ConfigServiceController() = default;

void ConfigServiceController::init()
{
    const QString address = DeploymentSettings::value(QStringLiteral("configServiceAddress"));
    // Without an address no monitor is made, and configServiceMonitor() stays null.
    if (address.isEmpty())
        return;
    m_monitor = new URLMonitor(QUrl(address), this);
    const QByteArray header = authorization();
    // The header has to be in place before start(). If the credentials cannot be read, the probe
    // still runs, only without authorization.
    if (!header.isEmpty())
        m_monitor->setRequestHeader("Authorization", header);
    m_monitor->start(); // nobody listens: the probe's result changes nothing
}

QByteArray ConfigServiceController::authorization() const
{
    const QString key = DeploymentSettings::value(QStringLiteral("cipherKeyText"));
    const QString user
        = CommonFunctions::decryptValue(DeploymentSettings::value(QStringLiteral("configServiceUser")), key);
    const QString password
        = CommonFunctions::decryptValue(DeploymentSettings::value(QStringLiteral("configServicePassword")), key);
    // The two tests differ on purpose in effect: a user name needs at least one character, while
    // an empty password passes and only a null one counts as unreadable. The diagnostic names the
    // failure but neither value.
    if (user.isEmpty() || password.isNull()) {
        diag(QStringLiteral("ConfigServiceController: the configuration service's credentials could not be read"));
        return {};
    }
    return HttpService::basicAuthorization(user, password);
}

void ConfigServiceController::loadConfig(const StartUpEvent &event)
{
    // Kept in a member because complete() takes no argument and is also reached from
    // configFaultHandler().
    m_isReload = event.type() == StartUpEvent::RELOAD_CONFIG;
    // As long as no flag function is set, the normal document is read.
    const bool test = m_testData && m_testData();
    QString error;
    const std::optional<ConfigVO> config = ConfigSerializationFilter::read(m_documents(test), &error);
    if (!config) {
        // A broken document still ends the read, without a configuration.
        diag(QStringLiteral("ConfigServiceController: the %1 configuration document could not be read: %2")
                 .arg(test ? QStringLiteral("test") : QStringLiteral("normal"), error));
        // Only the flag is cleared; version, logins and services keep the values of an earlier
        // successful read, so hasConfig is what tells whether the last read worked.
        m_configModel.hasConfig = false;
        complete();
        return;
    }
    apply(*config);
    complete();
}

void ConfigServiceController::apply(const ConfigVO &config)
{
    // With the setting at 8085, a link part ":{sampleServicesPort}/feed" becomes ":8085/feed". The
    // change is made in the service objects themselves, before the list is assigned to the model.
    // An empty setting leaves the links untouched.
    const QString port = DeploymentSettings::value(QStringLiteral("sampleServicesPort"));
    for (const auto &service : config.services)
        if (!port.isEmpty())
            service->link.replace(PORT_PLACEHOLDER, port);

    m_configModel.hasConfig = true;
    m_configModel.version = config.version;
    m_configModel.logins = config.logins;
    m_configModel.services = config.services;
    m_configModel.isCustom = false;
    m_configModel.indicatorConfigurations = config.indicatorConfigurations;
}

void ConfigServiceController::complete()
{
    // The flag is copied and reset before the dispatch, so a load or reload requested by a
    // listener can set its own value without it being overwritten afterwards.
    const bool reload = m_isReload;
    m_isReload = false;
    m_bus.dispatchEvent(
        StartUpEvent(reload ? StartUpEvent::CONFIG_RELOAD_COMPLETE : StartUpEvent::CONFIG_LOAD_COMPLETE));
}

HttpRequest ConfigServiceController::remoteConfigRequest() const
{
    HttpRequest request;
    request.url = QUrl(DeploymentSettings::value(QStringLiteral("configServiceAddress")));
    request.headers.append({"Authorization", authorization()});
    request.timeoutSeconds = 50;
    // The body is taken as UTF-8, and the parsed result travels in a QVariant, from which the
    // receiver has to take the same type.
    request.resultReader = [](const QByteArray &body, QString &) {
        return QVariant::fromValue(ConfigSerializationFilter::deserializeResult(QString::fromUtf8(body)));
    };
    return request;
}

void ConfigServiceController::configFaultHandler(const Fault &fault)
{
    m_bus.dispatchEvent(
        LoggingEvent(LoggingEvent::LOG_EVENT, QStringLiteral("configFaultHandler() called: event.fault:fault")));
    diag(QStringLiteral("ConfigServiceController: remote read failed: ") + fault.faultCode);
    // Ends like an unreadable document: no configuration, but still a completion event, so the
    // waiting chain goes on.
    m_configModel.hasConfig = false;
    complete();
}
