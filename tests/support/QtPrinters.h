/*
 * Overloads of PrintTo that gtest picks up by argument type, so a failed expectation shows these
 * Qt values as text.
 */
#pragma once

// Readable gtest output for Qt values; included in every test source by the build.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
// The separator carries the inner quotes and the outer two are added afterwards: a and b print as
// ["a", "b"], and an empty list prints as [""].
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << ']';
}
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')';
}
inline void PrintTo(const QDateTime &d, std::ostream *os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODateWithMs).toStdString() : std::string("invalid date"));
}
