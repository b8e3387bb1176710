#pragma once

#include "configuration/EICommandMap.h"
#include "controllers/ErrorController.h"
#include "model/ConfigModel.h"
#include "platform/EventDispatcher.h"

#include <memory>

// The app's singletons, one field per bean; the field names are the bean names.
// Context creates them in declaration order, wires them, then runs their init steps.
struct Beans
{
    EventDispatcher bus; // the application-wide dispatcher
    std::unique_ptr<EICommandMap> eiCommandMap;
    std::unique_ptr<ErrorController> errorController;
    std::unique_ptr<ConfigModel> configModel;
};
