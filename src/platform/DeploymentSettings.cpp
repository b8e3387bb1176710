#include "DeploymentSettings.h"

#include <QHash>
#include <QSettings>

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
    static const QSettings settings(resourcePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    return settings.value(key).toString();
}

void DeploymentSettings::override(const QString &key, const QString &value)
{
    if (value.isNull())
        overrides().remove(key);
    else
        overrides().insert(key, value);
}

void DeploymentSettings::clearOverrides()
{
    overrides().clear();
}

QString DeploymentSettings::resourcePath(const QString &fileName)
{
    return QStringLiteral(":/deployment/") + fileName;
}
