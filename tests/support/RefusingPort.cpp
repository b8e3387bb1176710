/*
 * Reserves one loopback port per process on first use and builds http addresses on it.
 */
#include "RefusingPort.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

quint16 RefusingPort::port()
{
    static const quint16 held = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed sin_port makes bind choose a free port, and getsockname then writes the
        // chosen number back into address.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback port could be reserved";
            // The static keeps this 0 too, so a failed reservation is reported once and not tried
            // again.
            return quint16(0);
        }
        return quint16(ntohs(address.sin_port)); // the socket stays open: the port stays reserved
    }();
    return held;
}

QString RefusingPort::url(const QString &path)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}
