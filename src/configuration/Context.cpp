/*
 * Builds the app's beans and connects them, all within the constructor. Creation comes first
 * because the later steps dereference the beans. Commands are mapped before the init steps, so a
 * refresh event sent during one of them would already find its command.
 */
#include "Context.h"

#include "commands/CheckForDataRefreshCommand.h"
#include "events/CommandEvent.h"

Context::Context(IPopupView *popupView, QObject *parent)
    : QObject(parent)
{
    createSingletons(popupView);
    wire();
    mapCommands();
    runInitSteps();
}

// The fields of m_beans are destroyed in reverse order of declaration, so each bean goes before
// the ones it was given, and the bus goes last.
Context::~Context() = default;

// The order matters: a bean is passed on by dereferencing its pointer, so it must exist before the
// first bean that takes it. popupView may be null, as it is by default.
void Context::createSingletons(IPopupView *popupView)
{
    Beans &b = m_beans;
    b.eiCommandMap = std::make_unique<EICommandMap>(b.bus);
    b.errorController = std::make_unique<ErrorController>(b.bus, popupView);
    b.configModel = std::make_unique<ConfigModel>();
    // The list holds the addresses of the fields, because a unique_ptr cannot be copied into it;
    // each field gets its own HttpService.
    for (auto *service : {&b.getIndicators, &b.getIndicatorMappings, &b.getIndicatorHistory, &b.getSchedules,
             &b.getSubscriptionTopicsByDbId, &b.getConfig, &b.manageSubscriptions})
        *service = std::make_unique<HttpService>();
    b.subscriptionServiceController
        = std::make_unique<SubscriptionServiceController>(b.bus, *b.manageSubscriptions, *b.configModel);
    b.databaseProxy = std::make_unique<DBDelegate>(b.bus);
    b.indicatorModel = std::make_unique<IndicatorModel>(*b.databaseProxy);
    b.scheduleModel = std::make_unique<ScheduleModel>(*b.databaseProxy);
    b.settingsModel = std::make_unique<SettingsModel>(*b.databaseProxy, *b.indicatorModel);
    b.accountModel = std::make_unique<AccountModel>(*b.databaseProxy);
    b.indicatorServiceController = std::make_unique<ConfigServiceController>(b.bus, *b.configModel, *b.getConfig);
    b.indicatorController = std::make_unique<IndicatorServiceController>(
        b.bus, *b.indicatorModel, *b.configModel, *b.getIndicators, *b.getIndicatorHistory, *b.getIndicatorMappings);
    b.notificationManager = std::make_unique<NotificationManager>();
    b.androidAddCalendarManager = std::make_unique<AndroidAddCalendarManager>();
    b.applicationController = std::make_unique<ApplicationController>(b.bus, *b.databaseProxy, *b.indicatorModel,
        *b.scheduleModel, *b.configModel, *b.accountModel, *b.settingsModel, popupView);
    b.scheduleServiceController = std::make_unique<ScheduleServiceController>(
        b.bus, *b.getSchedules, *b.indicatorModel, *b.scheduleModel, *b.configModel);
    b.nativeExtensionController = std::make_unique<NativeExtensionController>(
        b.bus, *b.notificationManager, *b.androidAddCalendarManager, *b.indicatorModel);
}

void Context::wire()
{
    // This cannot be a constructor argument, since the application controller is created after the
    // subscription one. The function holds a plain pointer, so that bean must not be replaced.
    Beans &b = m_beans;
    // The subscription client asks the start-up controller whether a network is there.
    b.subscriptionServiceController->setNetworkAvailability(
        [controller = b.applicationController.get()] { return controller->isNetworkAvailable(); });
}

void Context::mapCommands()
{
    Beans &b = m_beans;
    // The capture refers to m_beans itself and outlives this method. The models are looked up when
    // an event arrives.
    b.eiCommandMap->mapEvent(CommandEvent::CHECK_FOR_DATA_REFRESH,
        [&b] { return std::make_unique<CheckForDataRefreshCommand>(b.bus, *b.scheduleModel, *b.indicatorModel); });
}

void Context::runInitSteps()
{
    Beans &b = m_beans;
    // Despite its name, this bean is the configuration client; the indicator client is
    // indicatorController, two steps below.
    b.indicatorServiceController->init();
    b.scheduleServiceController->init();
    b.indicatorController->init();
    b.nativeExtensionController->init();
}
