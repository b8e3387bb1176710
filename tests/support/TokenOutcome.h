#pragma once

#include "platform/AsyncToken.h"

#include <QSharedPointer>
#include <QTest>
#include <optional>

// What one call delivered: its result or its fault.
struct TokenOutcome
{
    bool done = false;
    QVariant result;
    std::optional<Fault> fault;

    void watch(const QSharedPointer<AsyncToken> &token)
    {
        token->addResponder(
            nullptr,
            [this](const QVariant &r, AsyncToken &) {
                done = true;
                result = r;
            },
            [this](const Fault &f, AsyncToken &) {
                done = true;
                fault = f;
            });
    }
    // Runs the event loop until the call ended (at most a few seconds).
    bool waitDone()
    {
        return QTest::qWaitFor([this] { return done; }, 5000);
    }
};
