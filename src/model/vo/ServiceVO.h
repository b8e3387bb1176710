#pragma once

#include <QObject>
#include <QString>

// One configured service: its address, type key and source key.
class ServiceVO : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id MEMBER id NOTIFY changed)
    Q_PROPERTY(QString link MEMBER link NOTIFY changed)
    Q_PROPERTY(QString type MEMBER type NOTIFY changed)
    Q_PROPERTY(QString source MEMBER source NOTIFY changed)
public:
    using QObject::QObject;
    int id = 0; // never filled
    QString link;
    QString type;
    QString source;
signals:
    void changed();
};
