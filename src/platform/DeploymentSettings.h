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
    // The embedded configuration documents.
    static QString resourcePath(const QString &fileName);
};
