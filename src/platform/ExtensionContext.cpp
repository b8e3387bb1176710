/*
 * Creates contexts through one replaceable, process-wide factory, and returns null while none is
 * set.
 */
#include "ExtensionContext.h"

namespace {
ExtensionContext::Factory &factory()
{
    // Built on first use, so setFactory() works even during static initialisation.
    static ExtensionContext::Factory f;
    return f;
}
} // namespace

std::unique_ptr<ExtensionContext> ExtensionContext::createExtensionContext(
    const QString &extensionId, const QString &contextType)
{
    if (!factory())
        return nullptr;
    return factory()(extensionId, contextType);
}

void ExtensionContext::setFactory(Factory f)
{
    factory() = std::move(f);
}
