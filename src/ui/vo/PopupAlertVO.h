#pragma once

#include <QString>
#include <functional>

// What the alert pop-up shows: a message and up to two buttons with their callbacks.
class PopupAlertVO
{
public:
    using Callback = std::function<void()>;

    explicit PopupAlertVO(QString message, QString leftButtonTitle = {}, Callback leftButtonCallback = {},
        QString rightButtonTitle = {}, Callback rightButtonCallback = {});

    // A title counts as set when it is neither absent nor empty.
    bool hasLeftButton() const { return !leftButtonTitle.isEmpty(); }
    bool hasRightButton() const { return !rightButtonTitle.isEmpty(); }

    QString message;
    QString leftButtonTitle;
    Callback leftButtonCallback;
    QString rightButtonTitle;
    Callback rightButtonCallback;
};
