#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The screen density as the app uses it (QML: the singleton `Density`).
//
// - `multiplier` and `multiplier2` (always equal): dpi / 150. Code-sized elements (row
//   heights, icons, separators) multiply their base sizes by it.
// - `dpi`: the environment variable BREVANTA_DPI when set (desktops, tests), else the
//   device's screen dpi (Device::screenDpi()).
// - Layout sizes are authored for `designDpi` 320; `scale` = densityClass / 320 is the
//   factor the window applies to them.
// - Bitmaps: `densityClass` is 160 below 200 dpi, 240 below 280 dpi, else 320, and picks
//   the folder `imageFolder` "lowRes", "medRes" or "highRes"; `image("icon_info.png")`
//   gives "qrc:/assets/images/<folder>/icon_info.png".
// Values are read once; tests change them with setDpi().
class Density : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double dpi READ dpi NOTIFY changed)
    Q_PROPERTY(double multiplier READ multiplier NOTIFY changed)
    Q_PROPERTY(double multiplier2 READ multiplier2 NOTIFY changed)
    Q_PROPERTY(int designDpi READ designDpi CONSTANT)
    Q_PROPERTY(int densityClass READ densityClass NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(QString imageFolder READ imageFolder NOTIFY changed)
public:
    static Density &instance();
    static Density *create(QQmlEngine *, QJSEngine *);

    static constexpr int DesignDpi = 320;
    static double multiplierFor(double dpi) { return dpi / 150.0; }
    static int densityClassFor(double dpi);
    static QString folderFor(int densityClass);

    double dpi() const { return m_dpi; }
    double multiplier() const { return multiplierFor(m_dpi); }
    double multiplier2() const { return multiplierFor(m_dpi); }
    int designDpi() const { return DesignDpi; }
    int densityClass() const { return densityClassFor(m_dpi); }
    double scale() const { return densityClass() / double(DesignDpi); }
    QString imageFolder() const { return folderFor(densityClass()); }
    Q_INVOKABLE QString image(const QString &fileName) const;

    void setDpi(double dpi);
    // Reads the environment and the device again (tests).
    void reset();

signals:
    void changed();

private:
    Density();
    static double startDpi();
    double m_dpi;
};
