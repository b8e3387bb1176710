#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcBrevanta)

// The one road for diagnostic lines (plain lines on the debug output).
void diag(const QString &line);
