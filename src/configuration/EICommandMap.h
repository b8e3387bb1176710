#pragma once

#include "platform/Command.h"
#include "platform/EventDispatcher.h"

#include <functional>
#include <memory>

// Turns an event type on the bus into a command run: for every such event a new
// command is made (and filled by the factory), handed the event and executed.
class EICommandMap
{
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    explicit EICommandMap(EventDispatcher &bus)
        : m_bus(bus)
    {
    }

    // Permanent mapping: every later event of the type runs a new command.
    void mapEvent(const QString &type, Factory factory);

private:
    EventDispatcher &m_bus;
};
