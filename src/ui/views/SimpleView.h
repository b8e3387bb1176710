#pragma once

#include "views/ScreenData.h"

#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The base of every screen: an item with a free `data` object, which the view manager sets
// from the navigation request before the screen is placed. `data` hides the item's own list
// of children, so children declared in QML go to `contentData` instead.
class SimpleView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(QQmlListProperty<QObject> contentData READ contentData DESIGNABLE false)
    Q_PROPERTY(bool completed READ isCompleted NOTIFY completedChanged)
    Q_CLASSINFO("DefaultProperty", "contentData")
public:
    explicit SimpleView(QQuickItem *parent = nullptr);

    // A stored record handed as data lives as long as the screen holds it; another object
    // may be deleted meanwhile, and from then on the screen holds no data (see ScreenData).
    QVariant data() const { return m_data.value(); }
    void setData(const QVariant &data) { setScreenData(ScreenData(data)); }
    // The data as held, for the view manager's history.
    const ScreenData &screenData() const { return m_data; }
    void setScreenData(const ScreenData &data);
    QQmlListProperty<QObject> contentData();

    // True once the screen has announced creation complete.
    bool isCompleted() const { return m_completed; }
    // Called by the view manager each time it places the screen: the first call is the
    // screen's creation complete, later ones (the re-used dashboard) announce it again.
    void announceCreationComplete();

    // Dispatches a navigation request on this screen; it reaches the bus while the screen is shown.
    Q_INVOKABLE void navigate(
        const QString &type, const QVariant &data = {}, const QString &transition = QStringLiteral("transitionNext"));

signals:
    void dataChanged();
    void completedChanged();
    void creationComplete();

private:
    ScreenData m_data;
    QMetaObject::Connection m_objectGone;
    bool m_completed = false;
};
