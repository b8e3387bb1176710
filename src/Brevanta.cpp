#include "Brevanta.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/LocalZone.h"
#include "platform/SingleInstance.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

int main(int argc, char *argv[])
{
    LocalZone::readOncePerRun();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brevanta"));
    QGuiApplication::setOrganizationName(QStringLiteral("Brevanta"));
    if (const QString error = DeploymentSettings::applyEnvironment(); !error.isEmpty()) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }

    // A second launch invokes the running app, as the system does on a phone.
    SingleInstance instance(QStringLiteral("brevanta-") + qEnvironmentVariable("USER", QStringLiteral("user")));
    if (instance.forwardToRunning(QCoreApplication::arguments()))
        return 0;
    instance.listen();
    QObject::connect(&instance, &SingleInstance::invoked, &Device::instance(), &Device::notifyInvoke);

    Brevanta brevanta(nullptr);
    if (!brevanta.load())
        return 1;
    return QGuiApplication::exec();
}
