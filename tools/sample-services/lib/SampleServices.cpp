#include "SampleServices.h"

SampleServices::SampleServices(QObject *parent)
    : QObject(parent)
{
}

SampleServices::~SampleServices() = default;
