#pragma once

#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

// Release calendars over loopback: "/cal/<name>" answers the text set for that name
// (404 when none), after its delay when one is set. A second port, the black hole,
// accepts connections and never answers, so requests to it stay unanswered until they
// time out or are cancelled.
class CalendarPeer
{
public:
    CalendarPeer()
    {
        server.route("/cal/<arg>", [this](const QString &name) {
            ++hits[name];
            if (const int delay = delays.value(name); delay > 0)
                QTest::qWait(delay);
            if (!calendars.contains(name))
                return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
            return QHttpServerResponse("text/calendar", calendars.value(name).toUtf8());
        });
        port = server.listen(QHostAddress::LocalHost, 0);
        blackHole.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&blackHole, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = blackHole.nextPendingConnection()) {
                ++blackHoleConnections;
                held.append(socket);
            }
        });
    }

    QString url(const QString &name) const { return QStringLiteral("http://127.0.0.1:%1/cal/%2").arg(port).arg(name); }
    QString silentUrl(const QString &name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/cal/%2").arg(blackHole.serverPort()).arg(name);
    }
    int totalHits() const
    {
        int n = 0;
        for (int h : hits)
            n += h;
        return n;
    }

    // A calendar with local-time (US Eastern) start lines, one per given "yyyyMMddTHHmm".
    static QString calendar(const QStringList &easternStarts)
    {
        QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
        for (const QString &start : easternStarts)
            text += QStringLiteral("BEGIN:VEVENT\r\nDTSTART;TZID=\"Eastern Standard Time\":%1\r\n"
                                   "SUMMARY:Release\r\nEND:VEVENT\r\n")
                        .arg(start);
        return text + QStringLiteral("END:VCALENDAR\r\n");
    }

    QHttpServer server;
    quint16 port = 0;
    QHash<QString, QString> calendars;
    QHash<QString, int> delays;
    QHash<QString, int> hits;
    QTcpServer blackHole;
    int blackHoleConnections = 0;
    QList<QPointer<QTcpSocket>> held;
};
