/*
 * Turns a single value into AMF 3 bytes and back: one marker byte, then a body that depends on it.
 * Integers and string lengths share the U29 form, written by encodeU29() and read by readU29().
 * decode() takes one value from the start of the bytes and ignores what follows it. Number types
 * are not kept: a 64-bit integer comes back as an int or a double.
 */
#include "Amf3.h"

#include <QtEndian>
#include <cstring>

namespace Amf3 {
namespace {
enum Marker : char {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
};
// The range of a signed 29-bit integer; encode() writes integers beyond it as doubles.
constexpr qint64 kIntMin = -(1 << 28);
constexpr qint64 kIntMax = (1 << 28) - 1;

// Moves pos past the bytes it takes; false means the bytes ran out before the number ended.
bool readU29(const QByteArray &b, qsizetype &pos, quint32 &out)
{
    out = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= b.size())
            return false;
        const auto byte = static_cast<quint8>(b[pos++]);
        // The fourth byte has no continuation flag and gives all its 8 bits: 3 * 7 + 8 = 29.
        if (i == 3) {
            out = (out << 8) | byte;
            return true;
        }
        out = (out << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return true;
}
} // namespace

// 300 becomes 0x82 0x2C: 300 >> 7 is 2, sent with the continuation bit 0x80, then come the low
// seven bits.
QByteArray encodeU29(quint32 v)
{
    QByteArray out;
    v &= 0x1FFFFFFF;
    if (v < 0x80) {
        out.append(char(v));
    } else if (v < 0x4000) {
        out.append(char(((v >> 7) & 0x7F) | 0x80));
        out.append(char(v & 0x7F));
    } else if (v < 0x200000) {
        out.append(char(((v >> 14) & 0x7F) | 0x80));
        out.append(char(((v >> 7) & 0x7F) | 0x80));
        out.append(char(v & 0x7F));
    } else {
        out.append(char(((v >> 22) & 0x7F) | 0x80));
        out.append(char(((v >> 15) & 0x7F) | 0x80));
        out.append(char(((v >> 8) & 0x7F) | 0x80));
        out.append(char(v & 0xFF));
    }
    return out;
}

QByteArray encode(const QVariant &value)
{
    QByteArray out;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out.append(Null);
        break;
    case QMetaType::Bool:
        out.append(value.toBool() ? True : False);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (value.toLongLong() >= kIntMin && value.toLongLong() <= kIntMax) {
            out.append(Integer);
            // The mask keeps 29 bits of the two's complement: -1 is written as 0x1FFFFFFF, and
            // decode() subtracts 0x20000000 to get -1 back.
            out.append(encodeU29(quint32(value.toLongLong()) & 0x1FFFFFFF));
            break;
        }
        [[fallthrough]];
    case QMetaType::Double:
    case QMetaType::Float: {
        out.append(Double);
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        char be[8];
        qToBigEndian(bits, be);
        out.append(be, 8);
        break;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        out.append(String);
        // The low bit 1 says that the text follows inline, so the length sits above it: 3 bytes
        // give 3 << 1 | 1 = 7.
        out.append(encodeU29(quint32(utf8.size()) << 1 | 1));
        out.append(utf8);
        break;
    }
    }
    return out;
}

std::optional<QVariant> decode(const QByteArray &b)
{
    if (b.isEmpty())
        return std::nullopt;
    qsizetype pos = 1;
    switch (b[0]) {
    case Undefined:
    case Null:
        return QVariant();
    case False:
        return QVariant(false);
    case True:
        return QVariant(true);
    case Integer: {
        quint32 u;
        if (!readU29(b, pos, u))
            return std::nullopt;
        qint32 v = qint32(u);
        if (v & 0x10000000)
            v -= 0x20000000; // sign of the 29-bit value
        return QVariant(v);
    }
    case Double: {
        if (b.size() < 9)
            return std::nullopt;
        const quint64 bits = qFromBigEndian<quint64>(b.constData() + 1);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    case String: {
        quint32 u;
        if (!readU29(b, pos, u) || !(u & 1))
            return std::nullopt; // a string reference cannot stand alone
        const qsizetype len = u >> 1;
        if (b.size() - pos < len)
            return std::nullopt;
        return QVariant(QString::fromUtf8(b.constData() + pos, len));
    }
    default:
        return std::nullopt;
    }
}
} // namespace Amf3
