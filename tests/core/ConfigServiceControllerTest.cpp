/*
 * Checks how a start-up event on the bus makes ConfigServiceController read a configuration
 * document, fill ConfigModel and announce completion. Most tests replace the document source or
 * the test-data flag, dispatch a load or reload, and then look at the model and the recorded
 * completion events. Dispatching runs the read to its end, so results are checked right after it
 * without waiting. Settings, sources and flags have to be set before the read they are meant to
 * affect. The probe of a remote configuration service is a separate path, started by init(), and
 * leaves the model alone.
 */
#include "controllers/ConfigServiceController.h"
#include "LogCapture.h"
#include "SampleServices.h"
#include "TempStorage.h"
#include "configuration/Context.h"
#include "events/LoggingEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/serialization/ConfigSerializationFilter.h"
#include "model/types/ServiceType.h"
#include "platform/DeploymentSettings.h"
#include "platform/URLMonitor.h"
#include "utils/CommonFunctions.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Wires a controller to its own bus and model and records the completion events in order of
// arrival.
class ConfigServiceControllerTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        // Both completion types go into one list, so a test sees a wrong type, a duplicate or a
        // wrong order in a single comparison.
        bus.addEventListener(StartUpEvent::CONFIG_LOAD_COMPLETE, [this](const Event &e) { completions << e.type(); });
        bus.addEventListener(StartUpEvent::CONFIG_RELOAD_COMPLETE, [this](const Event &e) { completions << e.type(); });
    }
    // The type is given as raw text, which ties the tests to the event names themselves and not
    // just to the constants.
    void read(const char *type = "loadConfig") { bus.dispatchEvent(StartUpEvent(QString::fromLatin1(type))); }

    EventDispatcher bus;
    ConfigModel model;
    HttpService getConfig;
    // Must stay below the bus, the model and the service: members are built in declaration order,
    // and the controller is constructed from those three.
    ConfigServiceController controller {bus, model, getConfig};
    QStringList completions;
};

// Packs the awkward inputs into one document: a repeated dbId, a dbId that is no number, an
// indicator without children, a service with an empty link, two logins for one source and a
// section the reader ignores. CDATA keeps markup and bare ampersands literal, while the twitter
// template uses an escaped one.
const QByteArray kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <!-- sections in any order -->
  <indicatorcontent>
    <indicator dbId="4"><definition><![CDATA[Starts <a href="x">of</a> houses]]></definition>
      <facebookPostTemplate><![CDATA[Starts &changeDirection &changePercent%]]></facebookPostTemplate>
      <twitterPostTemplate>#Starts &amp;changeValue</twitterPostTemplate>
      <linkURL>http://x/4</linkURL><periodCovered>2</periodCovered></indicator>
    <indicator dbId="4"><definition>second</definition></indicator>
    <indicator dbId="abc"><periodCovered>x</periodCovered></indicator>
    <indicator dbId="7"/>
  </indicatorcontent>
  <version>1.70.1</version>
  <services>
    <service type="indicators" source="quorvel"><link></link></service>
    <service type="indicators" source="bea"><link>http://127.0.0.1:{sampleServicesPort}/data.bea.gov/indicators</link></service>
    <service type="historical" source="quorvel"><link>http://h</link></service>
  </services>
  <logins>
    <login source="quorvel"><username>u1</username><password>p1</password><key/></login>
    <login source="quorvel"><username>u2</username><password>p2</password><key/></login>
  </logins>
  <aboutcontent>not read</aboutcontent>
</config>)";

} // namespace

TEST_F(ConfigServiceControllerTest, BeforeTheFirstReadEveryLookupFindsNothing)
{
    EXPECT_FALSE(model.hasConfig);
    // An unset list means nothing has been read yet; after a read, a missing section gives a list
    // that is set but empty.
    EXPECT_FALSE(model.services.has_value());
    EXPECT_EQ(model.getTotalServices(ServiceType::INDICATOR_SERVICE), 0);
    EXPECT_EQ(model.getServicesByType(ServiceType::INDICATOR_SERVICE), nullptr);
    EXPECT_EQ(model.getLoginBySource("quorvel"), nullptr);
    EXPECT_EQ(model.getIndicatorConfigByDbId(1), nullptr);
}

TEST_F(ConfigServiceControllerTest, ReadsTheDocumentAndAnswersLookups)
{
    // The port replaces the {sampleServicesPort} placeholder in the document, so the override
    // comes before the read.
    DeploymentSettings::override("sampleServicesPort", "4242");
    controller.setDocumentSource([](bool) { return kDocument; });
    read();
    ASSERT_TRUE(model.hasConfig);
    EXPECT_EQ(model.version, "1.70.1");
    ASSERT_EQ(model.services->size(), 3);
    EXPECT_EQ(model.services->at(1)->link, "http://127.0.0.1:4242/data.bea.gov/indicators");
    EXPECT_EQ(model.services->at(1)->source, "bea");
    EXPECT_EQ(model.services->at(0)->id, 0);

    // an empty link is not counted but is still the first of its type
    EXPECT_EQ(model.getTotalServices(ServiceType::INDICATOR_SERVICE), 1);
    // The count and the lookup follow different rules. Of the two indicator services, the one with
    // the empty link is left out of the count, giving 1, yet the lookup returns it because it
    // stands first. A positive count therefore does not mean that the returned service has a link.
    EXPECT_EQ(model.getServicesByType(ServiceType::INDICATOR_SERVICE)->source, "quorvel");
    EXPECT_EQ(model.getTotalServices(ServiceType::MAP_EXTERNALS_TO_INDICATOR_DBID), 0);
    EXPECT_EQ(model.getServicesByType("Indicators"), nullptr); // case-sensitive
    // first of two wins
    EXPECT_EQ(model.getLoginBySource("quorvel")->username, "u1");
    EXPECT_TRUE(model.getLoginBySource("quorvel")->key.isEmpty());
    // Two entries carry dbId 4, and the lookup gives the first, not the one defined as "second".
    EXPECT_EQ(model.getIndicatorConfigByDbId(4)->definition, "Starts <a href=\"x\">of</a> houses");
    EXPECT_EQ(model.getIndicatorConfigByDbId(4)->facebookPostTemplate, "Starts &changeDirection &changePercent%");
    // The escaped ampersand is resolved here, so this template ends up with the same placeholder
    // form as the CDATA one.
    EXPECT_EQ(model.getIndicatorConfigByDbId(4)->twitterPostTemplate, "#Starts &changeValue");
    EXPECT_EQ(model.getIndicatorConfigByDbId(4)->postLinkURL, "http://x/4");
    EXPECT_EQ(model.getIndicatorConfigByDbId(4)->periodCovered, 2u);
    // a dbId that is not a number gives 0, a missing or non-numeric period 0
    ASSERT_NE(model.getIndicatorConfigByDbId(0), nullptr);
    EXPECT_EQ(model.getIndicatorConfigByDbId(0)->periodCovered, 0u);
    EXPECT_EQ(model.getIndicatorConfigByDbId(7)->definition, "");
    // Duplicates and entries with an unreadable dbId stay in the list; it is the lookup that picks
    // one.
    EXPECT_EQ(model.indicatorConfigurations->size(), 4);
    EXPECT_EQ(completions, QStringList({"configLoadComplete"}));
}

TEST_F(ConfigServiceControllerTest, MissingSectionsGiveEmptyLists)
{
    controller.setDocumentSource([](bool) { return QByteArray("<config><version>2</version></config>"); });
    read();
    EXPECT_TRUE(model.hasConfig);
    ASSERT_TRUE(model.services.has_value());
    EXPECT_TRUE(model.services->isEmpty());
    EXPECT_TRUE(model.logins->isEmpty());
    EXPECT_TRUE(model.indicatorConfigurations->isEmpty());
}

// A load between two reloads shows that the controller does not carry the reload kind over:
// otherwise the second completion would be reported as a reload.
TEST_F(ConfigServiceControllerTest, RequestKindIsForgottenAfterEachCompletion)
{
    read("reloadConfig");
    read("loadConfig");
    read("reloadConfig");
    EXPECT_EQ(completions, QStringList({"configReloadComplete", "configLoadComplete", "configReloadComplete"}));
}

TEST_F(ConfigServiceControllerTest, TheTestFlagChoosesTheDocumentAtEveryRead)
{
    bool testData = true;
    // The flag is a function that captures the local variable by reference, so changing the
    // variable between two reads is enough to switch documents.
    controller.setTestDataFlag([&] { return testData; });
    DeploymentSettings::override("sampleServicesPort", "18181");
    read();
    // Saved now because the next read changes the model's list.
    const int testCount = int(model.indicatorConfigurations->size());
    EXPECT_TRUE(model.getServicesByType(ServiceType::INDICATOR_SERVICE)->link.endsWith("/indicators.xml"));
    testData = false;
    read();
    EXPECT_GT(model.indicatorConfigurations->size(), testCount);
    // The lookup returns the first service of a type, so getting the new link also shows that the
    // earlier services no longer stand in front.
    EXPECT_EQ(model.getServicesByType(ServiceType::INDICATOR_SERVICE)->link,
        "http://127.0.0.1:18181/data.quorvel.gov/indicators");
}

TEST_F(ConfigServiceControllerTest, TheSampleDocumentsAreComplete)
{
    for (bool test : {false, true}) {
        controller.setTestDataFlag([test] { return test; });
        read();
        ASSERT_TRUE(model.hasConfig) << test;
        EXPECT_EQ(model.version, "1.70.1");
        // Only services with a non-empty link are counted, so this demands a usable address for
        // each type and not merely an entry.
        for (QLatin1String type : {ServiceType::INDICATOR_SERVICE, ServiceType::HISTORICAL_DATA_SERVICE,
                 ServiceType::MAP_EXTERNALS_TO_INDICATOR_DBID, ServiceType::ADD_SUBSCRIPTION,
                 ServiceType::SUBSCRIBER_TOPICS})
            EXPECT_GE(model.getTotalServices(type), 1) << type.data();
        // Unlike the port placeholder, {hash} must survive the read.
        EXPECT_TRUE(model.getServicesByType(ServiceType::SUBSCRIBER_TOPICS)->link.contains("{hash}"));
        for (const char *source : {"govdelivery", "quorvel", "rud"})
            EXPECT_NE(model.getLoginBySource(source), nullptr) << source;
        EXPECT_EQ(model.getLoginBySource("quorvel")->password.size(), 40);
        for (const auto &c : *model.indicatorConfigurations) {
            EXPECT_FALSE(c->definition.isEmpty()) << c->dbId;
            // Both post templates need each placeholder, in either document.
            for (const char *placeholder : {"&changeDirection", "&changeValue", "&changePercent"})
                EXPECT_TRUE(
                    c->facebookPostTemplate.contains(placeholder) && c->twitterPostTemplate.contains(placeholder))
                    << c->dbId << placeholder;
            EXPECT_FALSE(c->postLinkURL.isEmpty());
            EXPECT_GT(c->periodCovered, 0u);
        }
    }
}

TEST_F(ConfigServiceControllerTest, ABrokenDocumentStillCompletesWithoutAConfiguration)
{
    LogCapture log;
    // A good read comes first, so the later checks show that a broken document clears an existing
    // configuration and does not just fail to create one.
    read();
    ASSERT_TRUE(model.hasConfig);
    // An unclosed root, a wrong root element and an empty document are treated alike: no
    // configuration, but still a completion event, so listeners waiting for it are not left
    // hanging.
    for (const QByteArray &broken :
        {QByteArray("<config><version>1</version>"), QByteArray("<other/>"), QByteArray()}) {
        controller.setDocumentSource([broken](bool) { return broken; });
        completions.clear();
        read("reloadConfig");
        EXPECT_FALSE(model.hasConfig) << broken.constData();
        EXPECT_EQ(completions, QStringList({"configReloadComplete"}));
    }
    // One line per broken document; the capture began before the good read, which therefore logged
    // nothing.
    EXPECT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.contains("could not be read"));
}

TEST_F(ConfigServiceControllerTest, DormantRemoteReadFailureStep)
{
    QStringList logged;
    bus.addEventListener(
        LoggingEvent::LOG_EVENT, [&](const Event &e) { logged << static_cast<const LoggingEvent &>(e).data; });
    read();
    Fault fault;
    fault.faultCode = "Client.Timeout";
    // The handler is called directly, without a request. It logs a fixed text that leaves out the
    // fault code, and it withdraws the configuration that the read above had loaded.
    controller.configFaultHandler(fault);
    EXPECT_EQ(logged, QStringList({"configFaultHandler() called: event.fault:fault"}));
    EXPECT_FALSE(model.hasConfig);
    EXPECT_EQ(completions.last(), "configLoadComplete");
    EXPECT_EQ(controller.remoteConfigRequest().timeoutSeconds, 50);
    // the remote reader gives an empty record for an answer it cannot read
    EXPECT_TRUE(ConfigSerializationFilter::deserializeResult(QVariant(42)).services.isEmpty());
    // The text form of the same document is accepted, and the service with the empty link is among
    // the three.
    EXPECT_EQ(ConfigSerializationFilter::deserializeResult(QString::fromUtf8(kDocument)).services.size(), 3);
}

TEST_F(ConfigServiceControllerTest, ProbeCarriesTheDecipheredCredentialsOnlyWhenAnAddressIsSet)
{
    SampleServices peer;
    ASSERT_NE(peer.start(), 0);
    // Without an address no monitor is created, so the accessor gives null and callers have to
    // check for it.
    controller.init(); // the sample deployment has no configuration service
    EXPECT_EQ(controller.configServiceMonitor(), nullptr);

    const QString key = DeploymentSettings::value("cipherKeyText");
    DeploymentSettings::override("configServiceAddress", peer.baseUrl() + "/");
    // The stored credentials are cipher text under the deployment's key, so they must be
    // enciphered with that same key. "cfgusr" takes 2 + 6 + 8 = 16 bytes, which are the 24 Base64
    // characters checked below.
    DeploymentSettings::override("configServiceUser", CommonFunctions::encryptValue("cfgusr", key));
    DeploymentSettings::override("configServicePassword", CommonFunctions::encryptValue("cfgpwd", key));
    EXPECT_EQ(DeploymentSettings::value("configServiceUser").size(), 24);
    LogCapture log;
    // A second bus and model keep this controller apart from the fixture's, which was already
    // initialised without an address.
    EventDispatcher bus2;
    ConfigModel model2;
    ConfigServiceController probing(bus2, model2, getConfig);
    probing.init();
    ASSERT_NE(probing.configServiceMonitor(), nullptr);
    // The answer arrives through the event loop, so the test keeps it running, for at most five
    // seconds, until the monitor has reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probing.configServiceMonitor()->hasReported(); }, 5000));
    const auto requests = peer.requests(SampleServices::Route::AgencySite);
    ASSERT_EQ(requests.size(), 1);
    // The header holds the deciphered user and password, joined by a colon and Base64-encoded as
    // Basic authentication requires.
    EXPECT_EQ(requests[0].headers.value("authorization"), "Basic " + QByteArray("cfgusr:cfgpwd").toBase64());
    // The capture was started before init(), so it covers the whole probe; the plain password must
    // not appear in any line.
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains("cfgpwd")) << line.toStdString();
    EXPECT_FALSE(model2.hasConfig); // the probe reads nothing
}

// The configuration controller is held under the bean name indicatorServiceController. Dispatching
// on the context's own bus fills the model with no further setup, which shows that the context has
// already connected the two.
TEST(ConfigServiceControllerContext, IsTheBeanIndicatorServiceController)
{
    Context context;
    ASSERT_NE(context.beans().indicatorServiceController, nullptr);
    context.bus().dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG));
    EXPECT_TRUE(context.beans().configModel->hasConfig);
}
