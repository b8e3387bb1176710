#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

// The few AMF 3 values the app writes into its own files: undefined/null, booleans,
// integers, doubles and strings. Anything else read from a file counts as unreadable.
namespace Amf3 {
QByteArray encode(const QVariant &value);
// nullopt when the bytes hold no complete value of the supported kinds.
std::optional<QVariant> decode(const QByteArray &bytes);
// The U29 variable-length integer (0 .. 2^29-1).
QByteArray encodeU29(quint32 value);
} // namespace Amf3
