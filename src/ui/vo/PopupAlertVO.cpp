#include "PopupAlertVO.h"

PopupAlertVO::PopupAlertVO(QString message, QString leftButtonTitle, Callback leftButtonCallback,
    QString rightButtonTitle, Callback rightButtonCallback)
    : message(std::move(message))
    , leftButtonTitle(std::move(leftButtonTitle))
    , leftButtonCallback(std::move(leftButtonCallback))
    , rightButtonTitle(std::move(rightButtonTitle))
    , rightButtonCallback(std::move(rightButtonCallback))
{
}
