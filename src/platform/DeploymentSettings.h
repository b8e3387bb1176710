#pragma once

#include <QString>

// Values of the deployment (key text, logins, service addresses), read from the
// settings.ini that the build embeds. Nothing of this is a literal in the source.
class DeploymentSettings
{
public:
    static QString value(const QString &key);
    // Tests point an entry elsewhere (an in-process peer's port); empty text restores it.
    static void override(const QString &key, const QString &value);
    static void clearOverrides();
    // Read once at start-up: BREVANTA_SAMPLE_SERVICES_PORT moves the sample services to
    // another port. It replaces sampleServicesPort and the port of an agency web address
    // served by them, so the app talks to no other port. Gives an error text for a value
    // that is not a port number (and then changes nothing); empty when set or unset.
    static QString applyEnvironment();
    static constexpr const char *PORT_VARIABLE = "BREVANTA_SAMPLE_SERVICES_PORT";
    // The embedded configuration documents.
    static QString resourcePath(const QString &fileName);
};
