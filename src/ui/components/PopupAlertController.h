#pragma once

#include "events/PopupAlertEvent.h"
#include "platform/EventDispatcher.h"

#include <QObject>
#include <QQmlEngine>

// The logic of the alert pop-up: what it shows for each request, and the order of
// callback, report and hiding when a button is pressed. PopupAlert.qml draws it.
class PopupAlertController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString leftButtonTitle READ leftButtonTitle NOTIFY changed)
    Q_PROPERTY(QString rightButtonTitle READ rightButtonTitle NOTIFY changed)
    Q_PROPERTY(bool leftButtonShown READ leftButtonShown NOTIFY changed)
    Q_PROPERTY(bool rightButtonShown READ rightButtonShown NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool boxShown READ boxShown NOTIFY changed)
    Q_PROPERTY(bool buttonsWired READ buttonsWired NOTIFY changed)
    Q_PROPERTY(bool fillsParent READ fillsParent NOTIFY changed)

public:
    explicit PopupAlertController(QObject *parent = nullptr);

    // Binds the three request handlers on the bus; the two reports are dispatched on it.
    void attach(EventDispatcher &bus);

    void onShowPopupAlert(const PopupAlertEvent &event);
    void onShowPopupAlertWithLoader(const PopupAlertEvent &event);
    // Also called directly (the dashboard hides whatever alert is up when it is created).
    Q_INVOKABLE void onHidePopupAlert();

    Q_INVOKABLE void pressLeftButton();
    Q_INVOKABLE void pressRightButton();

    bool shown() const { return m_shown; }
    QString message() const { return m_vo ? m_vo->message : QString(); }
    QString leftButtonTitle() const { return m_vo ? m_vo->leftButtonTitle : QString(); }
    QString rightButtonTitle() const { return m_vo ? m_vo->rightButtonTitle : QString(); }
    bool leftButtonShown() const { return m_vo && m_vo->hasLeftButton(); }
    bool rightButtonShown() const { return m_vo && m_vo->hasRightButton(); }
    bool busy() const { return m_busy; }
    bool boxShown() const { return m_boxShown; }
    bool buttonsWired() const { return m_buttonsWired; }
    bool fillsParent() const { return m_fillsParent; }

signals:
    void changed();

private:
    bool takeContent(const PopupAlertEvent &event);
    void press(const PopupAlertVO::Callback PopupAlertVO::*callback, QLatin1String report);

    EventDispatcher *m_bus = nullptr;
    QSharedPointer<PopupAlertVO> m_vo;
    bool m_shown = false;
    bool m_busy = false;
    bool m_boxShown = true;
    bool m_buttonsWired = false;
    bool m_fillsParent = false;
};
