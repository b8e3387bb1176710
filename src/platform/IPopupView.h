#pragma once

#include <QString>

// The main window's overlay pop-up as the core reaches it (error controller,
// "network unavailable"). The window implements it; tests record the calls.
class IPopupView
{
public:
    virtual ~IPopupView() = default;
    virtual void open(const QString &kind, const QString &text, const QString &title = QString()) = 0;
    virtual void close() = 0;
};
