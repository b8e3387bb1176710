/*
 * Joins launches of the app over a local socket, so that a later one can pass its arguments to the
 * one already running. nameFor() derives the socket name both sides must share; forwardToRunning()
 * is the sending side and listen() the receiving one. Call forwardToRunning() first and listen()
 * only when it gives false, because listen() itself doesn't check for a live instance before it
 * removes a socket that is in its way.
 */
#include "SingleInstance.h"

#include "Diagnostics.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringList>

namespace {
constexpr int kConnectMs = 500;
}

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameFor(const QString &user, const QString &storageDirectory)
{
    // A digest keeps the socket name short and free of path separators.
    // Links resolved: one file reached by two paths must not get two running apps.
    const QString canonical = QFileInfo(storageDirectory).canonicalFilePath();
    // The canonical path is empty when the directory doesn't exist; the cleaned absolute path then
    // serves, with its links unresolved.
    const QString dir = canonical.isEmpty() ? QDir::cleanPath(QDir(storageDirectory).absolutePath()) : canonical;
    // 16 hex digits are the first 8 bytes of the hash.
    const QByteArray digest = QCryptographicHash::hash(dir.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("brevanta-") + user + QLatin1Char('-') + QString::fromLatin1(digest);
}

bool SingleInstance::forwardToRunning(const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    socket.write(message);
    socket.waitForBytesWritten(kConnectMs);
    // The message carries no length of its own: closing the connection marks its end for the
    // receiver.
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption); // only this user's launches
    if (!m_server->listen(m_name)) {
        // A socket left behind by an instance that crashed: nobody answered on it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            diag(QStringLiteral("SingleInstance: cannot listen: ") + m_server->errorString());
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // Several connections may be waiting by the time this runs, so take them until none is
        // left.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket = QPointer(socket)] {
                if (!socket)
                    return;
                QStringList arguments;
                QDataStream in(socket->readAll());
                in >> arguments;
                // A message cut short fails to decode and is dropped.
                if (in.status() == QDataStream::Ok)
                    emit invoked(arguments);
            });
        }
    });
    return true;
}
