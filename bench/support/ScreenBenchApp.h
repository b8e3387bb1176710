#pragma once

#include "RunBenchmarks.h"
#include "platform/LocalZone.h"
#include "style/StyleManager.h"

#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <ctime>
#include <memory>

// The application of a benchmark of screens: the offscreen platform unless one is named, the
// software renderer, US English texts and the style sheet's fonts before any text is laid out.
inline std::unique_ptr<QGuiApplication> screenBenchApp(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StyleManager::instance();
    return app;
}

// The same, started as the app starts: the device's zone read once per run, no debug lines.
inline std::unique_ptr<QGuiApplication> appScreenBenchApp(int &argc, char **argv)
{
    LocalZone::readOncePerRun();
    auto app = screenBenchApp(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false"));
    return app;
}

// CPU time of the calling thread in nanoseconds. The software renderer draws on the main
// thread, so on it this is the work of a frame without the wait for the next one.
inline qint64 threadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
