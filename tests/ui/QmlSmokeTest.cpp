#include "support/UiTestRig.h"

#include <QDirIterator>

class QmlSmokeTest : public UiTest
{
};

// Every QML file of the app's module loads on its own without a single warning.
TEST_F(QmlSmokeTest, EveryModuleFileLoadsCleanly)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/Brevanta"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(load(QUrl(QStringLiteral("qrc") + file)));
        QCoreApplication::processEvents();
        const QStringList found = takeWarnings();
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}
