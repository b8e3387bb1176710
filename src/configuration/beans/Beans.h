#pragma once

#include "configuration/EICommandMap.h"
#include "controllers/ApplicationController.h"
#include "controllers/ConfigServiceController.h"
#include "controllers/ErrorController.h"
#include "controllers/IndicatorServiceController.h"
#include "controllers/NativeExtensionController.h"
#include "controllers/ScheduleServiceController.h"
#include "controllers/SubscriptionServiceController.h"
#include "mobile/extensions/AndroidAddCalendarManager.h"
#include "mobile/extensions/NotificationManager.h"
#include "model/AccountModel.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"

#include <memory>

// The app's singletons, one field per bean; the field names are the bean names.
// Context creates them in declaration order, wires them, then runs their init steps.
struct Beans
{
    EventDispatcher bus; // the application-wide dispatcher
    std::unique_ptr<EICommandMap> eiCommandMap;
    std::unique_ptr<ErrorController> errorController;
    std::unique_ptr<ConfigModel> configModel;

    // The named HTTP services; their clients set address, time-out, headers and reader per call.
    std::unique_ptr<HttpService> getIndicators;
    std::unique_ptr<HttpService> getIndicatorMappings;
    std::unique_ptr<HttpService> getIndicatorHistory;
    std::unique_ptr<HttpService> getSchedules;
    std::unique_ptr<HttpService> getSubscriptionTopicsByDbId; // injected nowhere
    std::unique_ptr<HttpService> getConfig;
    std::unique_ptr<HttpService> manageSubscriptions;
    std::unique_ptr<SubscriptionServiceController> subscriptionServiceController;

    std::unique_ptr<DBDelegate> databaseProxy; // the store
    std::unique_ptr<IndicatorModel> indicatorModel;
    std::unique_ptr<ScheduleModel> scheduleModel;
    std::unique_ptr<SettingsModel> settingsModel;
    std::unique_ptr<AccountModel> accountModel;

    std::unique_ptr<ConfigServiceController> indicatorServiceController; // this bean name does not follow its class
    std::unique_ptr<IndicatorServiceController> indicatorController;
    std::unique_ptr<NotificationManager> notificationManager; // opens its extension when created
    std::unique_ptr<AndroidAddCalendarManager> androidAddCalendarManager; // opens its extension when created
    std::unique_ptr<ApplicationController> applicationController; // registers its invoke listener when created
    std::unique_ptr<ScheduleServiceController> scheduleServiceController;
    std::unique_ptr<NativeExtensionController> nativeExtensionController;
};
