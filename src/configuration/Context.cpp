#include "Context.h"

Context::Context(IPopupView *popupView, QObject *parent)
    : QObject(parent)
{
    createSingletons(popupView);
    wire();
    mapCommands();
    runInitSteps();
}

Context::~Context() = default;

void Context::createSingletons(IPopupView *popupView)
{
    Beans &b = m_beans;
    b.eiCommandMap = std::make_unique<EICommandMap>(b.bus);
    b.errorController = std::make_unique<ErrorController>(b.bus, popupView);
    b.configModel = std::make_unique<ConfigModel>();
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
}

void Context::wire() { }

void Context::mapCommands() { }

void Context::runInitSteps() { }
