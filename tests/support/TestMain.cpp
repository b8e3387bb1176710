#include "SqliteFile.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test binary runs on the offscreen platform; ctest's environment does not reach
// test discovery, so the platform is chosen here.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("BrevantaTests"));
    SqliteFile::installTestDisk(); // before any connection opens
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
