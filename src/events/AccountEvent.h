/*
 * Carries a shared pointer to an account alongside the event type, so a handler reads the same
 * account object the sender holds.
 */
#pragma once

#include "platform/Event.h"
#include <QSharedPointer>

class AccountVO;
class AccountEvent : public Event
{
public:
    static constexpr QLatin1String ACCOUNT_LOADED {"accountLoaded"};

    AccountEvent(const QString &type, QSharedPointer<AccountVO> account, bool bubbles = true, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , account(std::move(account))
    {
    }

    QSharedPointer<AccountVO> account;
};
