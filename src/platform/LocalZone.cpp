#include "LocalZone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

void LocalZone::readOncePerRun()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // ":/etc/localtime" is the same default zone (Qt reads it as the system zone too).
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
        tzset();
    }
#endif
}
