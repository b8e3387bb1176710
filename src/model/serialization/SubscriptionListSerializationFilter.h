#pragma once

#include <QStringList>
#include <QVariant>
#include <optional>

// Reads a subscriber's topic list: the `to-param` of every `topic` under the root.
class SubscriptionListSerializationFilter
{
public:
    // The topic codes in document order; an answer that is no text gives none. Text that
    // is not well-formed XML, or nested more than 256 levels deep, fails: no list, and
    // `error` (when given) says why.
    std::optional<QStringList> result(
        const QVariant &operation, const QVariant &answer, QString *error = nullptr) const;
};
