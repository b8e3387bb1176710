/*
 * Registers a bus listener that owns the factory and destroys each command after execute().
 */
#include "EICommandMap.h"

void EICommandMap::mapEvent(const QString &type, Factory factory)
{
    m_bus.addEventListener(type, [factory = std::move(factory)](const Event &event) {
        const std::unique_ptr<Command> command = factory();
        command->execute(event);
    });
}
