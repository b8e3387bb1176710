/*
 * Looks a key up first in a process-wide table of overrides and then in the embedded settings
 * file. applyEnvironment() works through the same table: it checks the port variable and then
 * overrides up to two entries, so later value() calls see the new port.
 */
#include "DeploymentSettings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {
QHash<QString, QString> &overrides()
{
    static QHash<QString, QString> table;
    return table;
}
} // namespace

QString DeploymentSettings::value(const QString &key)
{
    const auto it = overrides().constFind(key);
    if (it != overrides().cend())
        return it.value();
    // The file is opened once, on the first lookup that no override answers; a key it lacks gives
    // an empty text.
    static const QSettings settings(resourcePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    return settings.value(key).toString();
}

void DeploymentSettings::override(const QString &key, const QString &value)
{
    // Only a null text removes the override; an empty, non-null one is stored and hides the file's
    // value.
    if (value.isNull())
        overrides().remove(key);
    else
        overrides().insert(key, value);
}

void DeploymentSettings::clearOverrides()
{
    overrides().clear();
}

QString DeploymentSettings::applyEnvironment()
{
    const QString text = qEnvironmentVariable(PORT_VARIABLE);
    if (text.isEmpty())
        return {};
    bool ok = false;
    const ushort port = text.toUShort(&ok);
    // toUShort rejects 70000 as out of range but accepts a sign, as in "+8080", so the text must
    // also be digits only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!ok || port == 0 || !digits.match(text).hasMatch())
        return QStringLiteral("%1 must be a port number from 1 to 65535, not \"%2\".")
            .arg(QLatin1String(PORT_VARIABLE), text);

    const QString servicesKey = QStringLiteral("sampleServicesPort");
    const QString agencyKey = QStringLiteral("agencyWebAddress");
    // The agency address is moved only when it is served by the sample services.
    QUrl agency(value(agencyKey));
    // Read before the override below replaces it. With 8081 configured and 9000 in the variable,
    // an agency address on port 8081 moves to 9000, while one on another port, or with no explicit
    // port (-1), stays.
    const QString configuredPort = value(servicesKey);
    if (!configuredPort.isEmpty() && agency.isValid() && !agency.host().isEmpty()
        && agency.port() == configuredPort.toInt()) {
        agency.setPort(port);
        override(agencyKey, agency.toString());
    }
    override(servicesKey, QString::number(port));
    return {};
}

QString DeploymentSettings::resourcePath(const QString &fileName)
{
    return QStringLiteral(":/deployment/") + fileName;
}
