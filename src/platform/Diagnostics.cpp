/*
 * Writes lines, unquoted, at debug level under one logging category.
 */
#include "Diagnostics.h"

Q_LOGGING_CATEGORY(lcBrevanta, "brevanta")

void diag(const QString &line)
{
    qCDebug(lcBrevanta).noquote() << line;
}
