#pragma once

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

// Loads one component of the Brevanta module into an offscreen window and records QML warnings.
class HeaderQmlHost
{
public:
    explicit HeaderQmlHost(const QString &path, QSize size = {640, 400})
    {
        engine.addImportPath(QStringLiteral("qrc:/")); // the module's qmldir is at qrc:/Brevanta/
        engine.setOutputWarningsToStandardError(true);
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings.append(e.toString());
        });
        window.resize(size);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Brevanta/") + path));
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        item.reset(qobject_cast<QQuickItem *>(object.release()));
        item->setParentItem(window.contentItem());
        item->setSize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~HeaderQmlHost() { item.reset(); }

    template <class T = QQuickItem> T *find(const QString &objectName) const
    {
        return item ? item->findChild<T *>(objectName) : nullptr;
    }
    // Finds an item by name in the window's item tree (reparented elements leave the QObject tree's order).
    QQuickItem *findItem(const QString &objectName) const { return findIn(window.contentItem(), objectName); }

    // Positioners lay out in the polish step before a frame; run it now, twice, since a
    // layout can move what another positioner measures.
    void settle()
    {
        for (int i = 0; i < 2; ++i)
            polish(window.contentItem());
    }

    // Kept under the build tree for a look at the result.
    void saveScreenshot(const QString &fileName)
    {
        settle();
        const QString dir = QStringLiteral(BREVANTA_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        window.grabWindow().save(dir + QLatin1Char('/') + fileName);
    }

    void click(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        settle();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> item;
    QStringList warnings;

private:
    static void polish(QQuickItem *root)
    {
        for (QQuickItem *child : root->childItems())
            polish(child);
        root->ensurePolished();
    }
    static QQuickItem *findIn(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
};
