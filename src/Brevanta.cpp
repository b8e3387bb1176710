#include "Brevanta.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brevanta"));
    QGuiApplication::setOrganizationName(QStringLiteral("Brevanta"));

    Brevanta brevanta(nullptr);
    if (!brevanta.load())
        return 1;
    return QGuiApplication::exec();
}
