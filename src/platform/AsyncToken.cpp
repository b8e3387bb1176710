/*
 * Passes a call's result or fault to the responders in the order they were added.
 */
#include "AsyncToken.h"

void AsyncToken::addResponder(QObject *guard, ResultHandler onResult, FaultHandler onFault)
{
    // The flag tells a responder without a guard from one whose guard has died, as the pointer is
    // null in both.
    m_responders.append({guard, guard != nullptr, std::move(onResult), std::move(onFault)});
}

void AsyncToken::deliverResult(const QVariant &result)
{
    // Iterates over a copy, so a handler may add responders to this token.
    const auto responders = m_responders;
    for (const Responder &r : responders)
        if ((!r.guarded || r.guard) && r.onResult)
            r.onResult(result, *this);
}

void AsyncToken::deliverFault(const Fault &fault)
{
    const auto responders = m_responders;
    for (const Responder &r : responders)
        if ((!r.guarded || r.guard) && r.onFault)
            r.onFault(fault, *this);
}
