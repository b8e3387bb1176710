#pragma once

#include <QObject>

// The local stand-in for the agency's services, served over loopback.
class SampleServices : public QObject
{
    Q_OBJECT
public:
    explicit SampleServices(QObject *parent = nullptr);
    ~SampleServices() override;
};
