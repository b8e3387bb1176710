/*
 * Turns one dpi value into a density class, an image folder and resource URLs. The value comes
 * from the environment or the device, and each change is announced through changed().
 */
#include "style/Density.h"

#include "platform/Device.h"

#include <QQmlEngine>

Density::Density()
    : m_dpi(startDpi())
{
}

Density &Density::instance()
{
    static Density density;
    return density;
}

Density *Density::create(QQmlEngine *, QJSEngine *)
{
    // The instance is a function-local static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

double Density::startDpi()
{
    bool ok = false;
    const double fromEnv = qEnvironmentVariable("BREVANTA_DPI").toDouble(&ok);
    return ok && fromEnv > 0 ? fromEnv : Device::instance().screenDpi();
}

int Density::densityClassFor(double dpi)
{
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    return 320;
}

QString Density::folderFor(int densityClass)
{
    switch (densityClass) {
    case 160:
        return QStringLiteral("lowRes");
    case 240:
        return QStringLiteral("medRes");
    default:
        return QStringLiteral("highRes");
    }
}

QString Density::image(const QString &fileName) const
{
    return QStringLiteral("qrc:/assets/images/%1/%2").arg(imageFolder(), fileName);
}

void Density::setDpi(double dpi)
{
    // Stopping at an equal value spares listeners such as StyleManager from parsing the sheet
    // again.
    if (dpi <= 0 || dpi == m_dpi)
        return;
    m_dpi = dpi;
    emit changed();
}

void Density::reset()
{
    setDpi(startDpi());
}
