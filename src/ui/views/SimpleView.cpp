#include "SimpleView.h"

#include "events/DisplayBus.h"
#include "events/NavigationEvent.h"

SimpleView::SimpleView(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void SimpleView::setScreenData(const ScreenData &data)
{
    // Always announced: the same object may be handed to a new screen of the same kind.
    disconnect(m_objectGone);
    m_data = data;
    if (QObject *object = m_data.object())
        m_objectGone = connect(object, &QObject::destroyed, this, &SimpleView::dataChanged);
    emit dataChanged();
}

QQmlListProperty<QObject> SimpleView::contentData()
{
    // The item's own list (children and resources), reached past the `data` that hides it.
    const QMetaObject &item = QQuickItem::staticMetaObject;
    return item.property(item.indexOfProperty("data")).read(this).value<QQmlListProperty<QObject>>();
}

void SimpleView::announceCreationComplete()
{
    if (!m_completed) {
        m_completed = true;
        emit completedChanged();
    }
    emit creationComplete();
}

void SimpleView::navigate(const QString &type, const QVariant &data, const QString &transition)
{
    DisplayBus::dispatch(this, NavigationEvent(type, data, transition));
}
