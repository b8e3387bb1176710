/*
 * Starts the app, or hands the launch to an instance that is already running. The deployment
 * settings are applied first, and an error there ends the run with code 2 before the storage
 * directory is looked up. A launch taken by the running instance ends with 0, a failed load with
 * 1.
 */
#include "Brevanta.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/LocalZone.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// A statically linked QML plugin has to be imported by name, or the linker may drop it.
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
    const QString storage = Device::instance().storageDirectory();
    SingleInstance instance(SingleInstance::nameFor(qEnvironmentVariable("USER", QStringLiteral("user")), storage));
    if (instance.forwardToRunning(QCoreApplication::arguments())) {
        std::printf("Brevanta is already running with the storage in %s: this launch was handed to it.\n",
            qPrintable(QDir::toNativeSeparators(storage)));
        return 0;
    }
    instance.listen();
    QObject::connect(&instance, &SingleInstance::invoked, &Device::instance(), &Device::notifyInvoke);

    Brevanta brevanta(nullptr);
    if (!brevanta.load())
        return 1;
    return QGuiApplication::exec();
}
