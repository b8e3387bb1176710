#pragma once

#include "platform/Diagnostics.h"
#include "platform/ExtensionContext.h"

#include <QVariant>
#include <optional>

// One native-extension call: an error raised by it, or a missing context, writes
// `failureLine` and gives no result.
inline std::optional<QVariant> guardedExtensionCall(
    ExtensionContext *context, const QString &function, const QVariantList &arguments, const QString &failureLine)
{
    if (context) {
        try {
            return context->call(function, arguments);
        } catch (...) {
        }
    }
    diag(failureLine);
    return std::nullopt;
}
