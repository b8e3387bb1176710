#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

// The call surface of a native extension: created by extension identifier and
// context type, called by function name with positional arguments, reporting
// back through status events. The desktop build has no native extensions, so
// createExtensionContext gives null unless a factory is installed (tests do).
class ExtensionContext : public QObject
{
    Q_OBJECT
public:
    using Factory
        = std::function<std::unique_ptr<ExtensionContext>(const QString &extensionId, const QString &contextType)>;

    static std::unique_ptr<ExtensionContext> createExtensionContext(
        const QString &extensionId, const QString &contextType);
    static void setFactory(Factory factory);

    virtual QVariant call(const QString &functionName, const QVariantList &arguments = {}) = 0;
    virtual void dispose() { }

signals:
    // A report from the native side (for example a tapped notification).
    void status(const QString &code, const QString &level);
};
