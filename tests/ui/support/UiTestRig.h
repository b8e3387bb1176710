#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

class QQmlEngine;

// Offscreen QML tests on the software renderer.
//
//   class MyTest : public UiTest {};
//   TEST_F(MyTest, Taps) {
//       QQuickItem *root = load(QUrl("qrc:/Brevanta/skins/SmallCapsuleButton.qml"));
//       click(find("button"));
//       saveScreenshot("capsule");        // <build>/screenshots/capsule.png
//   }
//
// Every QML warning of the test (engine warnings, console.warn/error) fails it in
// TearDown; a test that expects one takes it with takeWarnings(). One engine serves the
// whole binary (the module's singletons are app-wide). TearDown puts the app's style
// sheet and the density back.
class UiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QQmlEngine &engine();

    // Loads a component (a qrc:/Brevanta/... URL, a file URL, or QML text) into a fresh
    // window of the given size, shows it and returns the root item. A component whose root
    // is a Window is shown as it is. Null (and a test failure) when it cannot be created.
    QQuickItem *load(const QUrl &url, QSize size = {360, 640});
    QQuickItem *loadText(const QByteArray &qml, QSize size = {360, 640});
    // URL of a QML file under tests/ui/qml/.
    static QUrl testQml(const QString &fileName);

    QQuickWindow *window() const { return m_window; }
    QQuickItem *root() const { return m_root; }

    // Depth-first search of the visual tree and of object children, below `from` (default the root).
    QObject *findObject(const QString &objectName, QObject *from = nullptr) const;
    template <class T = QQuickItem> T *find(const QString &objectName, QObject *from = nullptr) const
    {
        return qobject_cast<T *>(findObject(objectName, from));
    }

    void click(QQuickItem *item, QPointF local = {-1, -1});
    void press(QQuickItem *item, QPointF local = {-1, -1});
    void release(QQuickItem *item, QPointF local = {-1, -1});
    void type(const QString &text);
    // Renders the window now.
    QImage grab();
    QColor pixel(QQuickItem *item, QPointF local);
    // Saves a rendering under <build>/screenshots/<name>.png and returns the path.
    QString saveScreenshot(const QString &name);

    // Markup that, drawn as markup, is a picture (from a file that is not there) over five lines.
    static constexpr const char *MARKUP
        = "<img src=\"file:///nonexistent/markup.png\" width=120 height=120><br/><br/><br/><br/>";
    // Whether a text item holding MARKUP shows it as the characters it is: one line, no picture.
    static bool showsMarkupAsText(QQuickItem *text)
    {
        return text && text->property("text").toString().contains(QLatin1String(MARKUP), Qt::CaseInsensitive)
            && text->property("lineCount").toInt() == 1 && text->implicitHeight() > 0 && text->implicitHeight() < 60;
    }

    QStringList takeWarnings();
    const QStringList &warnings() const { return m_warnings; }

private:
    QQuickItem *show(QObject *created, QSize size);
    QPointF scenePoint(QQuickItem *item, QPointF local) const;

    QStringList m_warnings;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QPointer<QObject> m_created;
};
