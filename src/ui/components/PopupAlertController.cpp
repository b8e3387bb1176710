/*
 * Turns alert requests from the event bus into the state that the pop-up's properties expose, and
 * a button press into a callback, a report on the bus and a hide. Both show handlers go through
 * takeContent, then set their own flags and emit a single change signal. Requests arrive only
 * after attach has bound the handlers.
 */
#include "PopupAlertController.h"

#include "platform/Diagnostics.h"

PopupAlertController::PopupAlertController(QObject *parent)
    : QObject(parent)
{
}

void PopupAlertController::attach(EventDispatcher &bus)
{
    // Attaching again first takes the handlers off the earlier bus, so one request is not handled
    // twice.
    if (m_bus)
        m_bus->removeListenersOf(this);
    m_bus = &bus;
    bus.on<PopupAlertEvent>(PopupAlertEvent::SHOW_POPUP_ALERT, this, &PopupAlertController::onShowPopupAlert);
    bus.on<PopupAlertEvent>(
        PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, this, &PopupAlertController::onShowPopupAlertWithLoader);
    bus.on(PopupAlertEvent::HIDE_POPUP_ALERT, this, &PopupAlertController::onHidePopupAlert);
}

// A request without a message object would leave nothing to show; it is dropped.
bool PopupAlertController::takeContent(const PopupAlertEvent &event)
{
    if (!event.popupAlertVO) {
        diag(QStringLiteral("PopupAlert: \"%1\" without a message was ignored").arg(event.type()));
        return false;
    }
    // No signal here: the calling handler emits once its own flags are set, so bindings do not
    // read the new message with the old busy state.
    m_vo = event.popupAlertVO;
    m_shown = true;
    m_boxShown = true;
    return true;
}

void PopupAlertController::onShowPopupAlert(const PopupAlertEvent &event)
{
    if (!takeContent(event))
        return;
    m_busy = false;
    m_buttonsWired = true;
    emit changed();
}

void PopupAlertController::onShowPopupAlertWithLoader(const PopupAlertEvent &event)
{
    if (!takeContent(event))
        return;
    m_busy = true;
    m_fillsParent = true;
    emit changed();
}

void PopupAlertController::onHidePopupAlert()
{
    // Only visibility and wiring change: the busy indicator and the size stay as they were.
    m_shown = false;
    m_buttonsWired = false;
    emit changed();
}

void PopupAlertController::pressLeftButton()
{
    press(&PopupAlertVO::leftButtonCallback, PopupAlertEvent::LEFT_BUTTON_CLICKED);
}

void PopupAlertController::pressRightButton()
{
    press(&PopupAlertVO::rightButtonCallback, PopupAlertEvent::RIGHT_BUTTON_CLICKED);
}

void PopupAlertController::press(const PopupAlertVO::Callback PopupAlertVO::*callback, QLatin1String report)
{
    if (!m_buttonsWired)
        return;
    // Held here: the callback may replace the message object.
    const QSharedPointer<PopupAlertVO> vo = m_vo;
    if (vo && (vo.get()->*callback))
        (vo.get()->*callback)();
    // Before attach there is no bus: the callback still runs and the alert still hides, but
    // nothing is reported.
    if (m_bus)
        m_bus->dispatchEvent(PopupAlertEvent(report));
    onHidePopupAlert();
}
