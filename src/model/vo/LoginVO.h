/*
 * Carries the four texts of a login as properties that share one changed() signal; writing a
 * member directly, not through its property, emits nothing.
 */
#pragma once

#include <QObject>
#include <QString>

// One configured login, by source.
class LoginVO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString username MEMBER username NOTIFY changed)
    Q_PROPERTY(QString password MEMBER password NOTIFY changed)
    Q_PROPERTY(QString key MEMBER key NOTIFY changed)
    Q_PROPERTY(QString source MEMBER source NOTIFY changed)
public:
    using QObject::QObject;
    QString username;
    QString password;
    QString key; // never filled
    QString source;
signals:
    void changed();
};
