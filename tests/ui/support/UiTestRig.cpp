/*
 * Puts QML components on screen in a real QQuickWindow so that a test can find items, send mouse
 * and key events and read pixels back. Both load functions end in show(), which keeps the created
 * object and sets the window that the input and rendering functions use, so a component has to be
 * loaded before a click or a key. While a test runs, g_warnings points at its list, filled from
 * two sides: the engine's warnings signal and the message handler. TearDown destroys the component
 * before it takes the handler away, so warnings from destruction count too.
 */
#include "UiTestRig.h"

#include "style/Density.h"
#include "style/StyleManager.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantaPlugin)

namespace {
// Null between tests. The engine outlives each fixture, so both writers check this before they
// append to a list that belongs to the running test.
QStringList *g_warnings = nullptr;
QtMessageHandler g_previous = nullptr;

void warningHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    const bool fromQml = category == "qml" || category == "js" || category.startsWith("qt.qml");
    if (g_warnings && fromQml && type >= QtWarningMsg)
        g_warnings->append(message);
    // Passes the message on to the handler that was there before, so that collecting it does not
    // silence it.
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

QQmlEngine &UiTest::engine()
{
    // Built on the first call and never deleted, so the QML singletons keep their state from one
    // test to the next.
    static QQmlEngine *instance = [] {
        // Qt wants the graphics API chosen before the first window is set up.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        StyleManager::instance(); // registers the fonts before any text is laid out
        auto *e = new QQmlEngine;
        e->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(e, &QQmlEngine::warnings, e, [](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                if (g_warnings)
                    g_warnings->append(error.toString());
        });
        return e;
    }();
    return *instance;
}

void UiTest::SetUp()
{
    // Comes before g_warnings is set, so whatever the engine's construction reports is charged to
    // no test.
    engine();
    g_warnings = &m_warnings;
    g_previous = qInstallMessageHandler(warningHandler);
}

void UiTest::TearDown()
{
    // The item has only a visual parent in the window, not an owner, so it is deleted explicitly,
    // and before its window.
    delete m_created;
    m_ownWindow.reset();
    // Objects released with deleteLater() go now, while their warnings still reach this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(g_previous);
    g_warnings = nullptr;
    EXPECT_TRUE(m_warnings.isEmpty()) << "QML warnings:\n" << m_warnings.join(u'\n').toStdString();
    StyleManager::instance().restoreDefault();
    Density::instance().reset();
}

QUrl UiTest::testQml(const QString &fileName)
{
    return QUrl::fromLocalFile(QStringLiteral(BREVANTA_SOURCE_DIR "/tests/ui/qml/") + fileName);
}

QQuickItem *UiTest::load(const QUrl &url, QSize size)
{
    QQmlComponent component(&engine(), url);
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    return show(component.create(), size);
}

QQuickItem *UiTest::loadText(const QByteArray &qml, QSize size)
{
    QQmlComponent component(&engine());
    // The URL gives the inline text a base: relative names in it resolve against tests/ui/qml/. No
    // file of that name is needed.
    component.setData(qml, testQml(QStringLiteral("inline.qml")));
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    return show(component.create(), size);
}

QQuickItem *UiTest::show(QObject *created, QSize size)
{
    if (!created) {
        ADD_FAILURE() << "component could not be created";
        return nullptr;
    }
    // One component on screen at a time.
    if (m_created != created) {
        delete m_created;
        m_ownWindow.reset();
    }
    m_created = created;
    if (auto *window = qobject_cast<QQuickWindow *>(created)) {
        // A Window root is used as it is: the size is not applied, and the root handed back is its
        // content item.
        m_window = window;
        m_root = window->contentItem();
    } else if (auto *item = qobject_cast<QQuickItem *>(created)) {
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_ownWindow->resize(size);
        m_ownWindow->setColor(Qt::white);
        m_window = m_ownWindow.get();
        item->setParentItem(m_window->contentItem());
        m_root = item;
    } else {
        ADD_FAILURE() << "root is neither an Item nor a Window";
        return nullptr;
    }
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        ADD_FAILURE() << "window was not exposed";
    return m_root;
}

QObject *UiTest::findObject(const QString &objectName, QObject *from) const
{
    QObject *start = from ? from : m_root.data();
    if (!start)
        return nullptr;
    // Taking from the front and appending at the back makes nearer objects win over deeper ones of
    // the same name. The start object itself never matches.
    QList<QObject *> queue {start};
    // An item is often both a visual child and an object child of its parent, so it can be queued
    // twice.
    QSet<QObject *> seen;
    while (!queue.isEmpty()) {
        QObject *object = queue.takeFirst();
        if (seen.contains(object))
            continue;
        seen.insert(object);
        if (object != start && object->objectName() == objectName)
            return object;
        if (auto *item = qobject_cast<QQuickItem *>(object))
            for (QQuickItem *child : item->childItems())
                queue << child;
        for (QObject *child : object->children())
            queue << child;
    }
    return nullptr;
}

QPointF UiTest::scenePoint(QQuickItem *item, QPointF local) const
{
    // A negative coordinate on either axis means the centre: the default (-1, -1) on an 80 by 40
    // item gives (40, 20).
    if (local.x() < 0 || local.y() < 0)
        local = QPointF(item->width() / 2, item->height() / 2);
    return item->mapToScene(local);
}

void UiTest::click(QQuickItem *item, QPointF local)
{
    if (!item) {
        ADD_FAILURE() << "click on no item";
        return;
    }
    QTest::mouseClick(m_window, Qt::LeftButton, {}, scenePoint(item, local).toPoint());
}

void UiTest::press(QQuickItem *item, QPointF local)
{
    QTest::mousePress(m_window, Qt::LeftButton, {}, scenePoint(item, local).toPoint());
}

void UiTest::release(QQuickItem *item, QPointF local)
{
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, scenePoint(item, local).toPoint());
}

void UiTest::type(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(m_window, c.toLatin1());
}

QImage UiTest::grab()
{
    return m_window ? m_window->grabWindow() : QImage();
}

QColor UiTest::pixel(QQuickItem *item, QPointF local)
{
    const QImage image = grab();
    // The grabbed image is in device pixels: scene point (10, 20) at a ratio of 2 is image pixel
    // (20, 40).
    const QPointF scene = item->mapToScene(local) * m_window->effectiveDevicePixelRatio();
    return image.pixelColor(scene.toPoint());
}

QString UiTest::saveScreenshot(const QString &name)
{
    const QString dir = QStringLiteral(BREVANTA_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(grab().save(path)) << path.toStdString();
    return path;
}

QStringList UiTest::takeWarnings()
{
    // Leaves the list empty, so TearDown's check passes for the warnings taken here.
    return std::exchange(m_warnings, {});
}
