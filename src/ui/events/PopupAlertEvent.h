/*
 * Pairs an alert request or button report with the alert's shared description, and writes a
 * diagnostic line at each construction.
 */
#pragma once

#include "platform/Diagnostics.h"
#include "platform/Event.h"
#include "vo/PopupAlertVO.h"

#include <QSharedPointer>

// Requests to the alert pop-up, and its reports of button presses.
class PopupAlertEvent : public Event
{
public:
    static constexpr QLatin1String SHOW_POPUP_ALERT {"showPopupAlert"};
    static constexpr QLatin1String SHOW_POPUP_ALERT_WITH_LOADER {"showPopupAlertWithLoader"};
    static constexpr QLatin1String HIDE_POPUP_ALERT {"hidePopupAlert"};
    static constexpr QLatin1String LEFT_BUTTON_CLICKED {"leftButtonClicked"};
    static constexpr QLatin1String RIGHT_BUTTON_CLICKED {"rightButtonClicked"};

    // Does not bubble unless asked to, and DisplayBus::dispatch() drops events that do not bubble;
    // with the defaults it must be dispatched on the bus itself.
    explicit PopupAlertEvent(const QString &type, QSharedPointer<PopupAlertVO> popupAlertVO = {}, bool bubbles = false,
        bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , popupAlertVO(std::move(popupAlertVO))
    {
        diag(QStringLiteral("POP UP EVENT"));
    }

    // Null when the sender passes none.
    QSharedPointer<PopupAlertVO> popupAlertVO;
};
