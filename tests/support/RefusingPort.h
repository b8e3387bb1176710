#pragma once

#include <QString>

// A loopback port that refuses every connection, for "no network" cases. Its socket is
// bound but never listens, and stays open for the whole test run, so no other test (nor
// an outgoing connection) can take the port meanwhile; a port found free by opening and
// closing a listener could be taken again at once under parallel runs.
namespace RefusingPort {
quint16 port();
// "http://127.0.0.1:<port>" followed by the path.
QString url(const QString &path = QString());
} // namespace RefusingPort
