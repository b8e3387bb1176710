#pragma once

#include "RefusingPort.h"
#include "SampleServices.h"
#include "platform/DeploymentSettings.h"

#include <gtest/gtest.h>

// Starts the in-process sample services and points the deployment's services at them.
inline void useSampleServices(SampleServices &peer)
{
    ASSERT_NE(peer.start(), 0);
    DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(peer.port()));
    DeploymentSettings::override(QStringLiteral("agencyWebAddress"), peer.baseUrl());
}

// The agency site refuses every connection: the app runs on what it has stored.
inline void goOffline()
{
    DeploymentSettings::override(QStringLiteral("agencyWebAddress"), RefusingPort::url("/"));
}
