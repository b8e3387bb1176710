#pragma once

#include "platform/HttpService.h"
#include "platform/URLMonitor.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class ConfigModel;
class EventDispatcher;
class StartUpEvent;

struct ConfigVO;
struct Fault;

// Reads the embedded configuration document into ConfigModel on "loadConfig" and
// "reloadConfig", and answers with "configLoadComplete" or "configReloadComplete" before
// the request's dispatch returns. Its init step probes the configuration service, whose
// answer changes nothing.
//
// Sample addresses: a service link may hold "{sampleServicesPort}", which is replaced by
// the deployment setting sampleServicesPort, so that tests and scripts/run point every
// service at the port the sample services listen on. A real deployment's links have no
// placeholder and stay as they are.
class ConfigServiceController : public QObject
{
    Q_OBJECT
public:
    static constexpr QLatin1String PORT_PLACEHOLDER {"{sampleServicesPort}"};

    ConfigServiceController(
        EventDispatcher &bus, ConfigModel &configModel, HttpService &getConfig, QObject *parent = nullptr);
    ~ConfigServiceController() override;

    // Post-construct step: the configuration-service probe, when its address is set.
    void init();

    // The main application's test flag, asked at every read (false until it is wired).
    void setTestDataFlag(std::function<bool()> flag) { m_testData = std::move(flag); }
    // Where the documents come from; by default the embedded config.xml / config-test.xml.
    void setDocumentSource(std::function<QByteArray(bool test)> source) { m_documents = std::move(source); }

    void loadConfig(const StartUpEvent &event);

    // The request of a remote read of the document. Nothing sends it: the app always reads
    // the embedded documents. Kept with its failure step for a deployment that would.
    HttpRequest remoteConfigRequest() const;
    void configFaultHandler(const Fault &fault);

    URLMonitor *configServiceMonitor() const { return m_monitor; }

private:
    void apply(const ConfigVO &config);
    void complete();
    QByteArray authorization() const; // built from the deciphered credentials, never kept or logged

    EventDispatcher &m_bus;
    ConfigModel &m_configModel;
    HttpService &m_getConfig;
    std::function<bool()> m_testData;
    std::function<QByteArray(bool)> m_documents;
    QPointer<URLMonitor> m_monitor;
    bool m_isReload = false;
};
