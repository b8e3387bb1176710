#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// Desktop stand-in for the system invoking the running app: a second launch hands its
// arguments (a "brevanta://" address, say) to the running instance and exits.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QString name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // One running app per user and storage directory: a launch with other storage (another
    // HOME or XDG_DATA_HOME) is an app of its own, not an invoke of the running one.
    static QString nameFor(const QString &user, const QString &storageDirectory);

    // True when another instance runs and took the arguments: this launch should end.
    bool forwardToRunning(const QStringList &arguments);
    // Becomes the running instance; arguments of later launches arrive as invoked().
    bool listen();

signals:
    void invoked(const QStringList &arguments);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
