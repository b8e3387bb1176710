#pragma once

#include "platform/EventDispatcher.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A screen's handler for one header event type ("doneClick", "saveClick", ...): bound on the
// bus while the screen is on display (in the window), released when it leaves.
//
//   HeaderBarEventListener { type: "doneClick"; onTriggered: view.navigate("navigateBack") }
class HeaderBarEventListener : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool bound READ bound NOTIFY boundChanged)
public:
    explicit HeaderBarEventListener(QQuickItem *parent = nullptr);
    ~HeaderBarEventListener() override;

    QString type() const { return m_type; }
    void setType(const QString &type);
    bool bound() const { return m_bus != nullptr; }

signals:
    void typeChanged();
    void boundChanged();
    void triggered();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void rebind(QQuickWindow *window);

    QString m_type;
    EventDispatcher *m_bus = nullptr;
    EventDispatcher::ListenerId m_id = 0;
};
