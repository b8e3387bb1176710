/*
 * Stands in for the native side of the extensions, so that the bridges can be tested without a
 * device. The fixture's factory hands a recording context to the bridge that asks and keeps a
 * plain pointer to it, through which a test scripts answers, reads calls and reports status.
 * Settings that affect creation or aneInit have to be made before the first manager is
 * constructed.
 */
#pragma once

#include "mobile/extensions/AndroidAddCalendarManager.h"
#include "mobile/extensions/NotificationManager.h"
#include "platform/ExtensionContext.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

// A native extension that records its calls and answers from a script: per function a
// queue of answers (kRaise makes the call raise an error), then a default answer.
class RecordingExtensionContext : public ExtensionContext
{
public:
    // Compared by value in call(), so this text cannot serve as an ordinary answer.
    static inline const QString kRaise = QStringLiteral("<raise>");

    struct Call
    {
        QString function;
        QVariantList arguments;
    };

    QVariant call(const QString &functionName, const QVariantList &arguments) override
    {
        // Recorded before the answer is chosen, so a call that raises is still in the list.
        calls.append({functionName, arguments});
        QVariant answer = defaults.value(functionName);
        // Scripted answers are used up one per call, and then the default applies again. With
        // neither, as for an unscripted aneInit, the answer is an invalid QVariant.
        if (auto it = scripted.find(functionName); it != scripted.end() && !it->isEmpty())
            answer = it->takeFirst();
        if (answer == QVariant(kRaise))
            throw std::runtime_error("extension call failed");
        return answer;
    }
    void report(const QString &code, const QString &level) { emit status(code, level); }

    QList<Call> callsOf(const QString &function) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.function == function)
                out.append(c);
        return out;
    }
    QStringList functions() const
    {
        QStringList out;
        for (const Call &c : calls)
            out.append(c.function);
        return out;
    }

    QString extensionId;
    QString contextType;
    QList<Call> calls;
    QHash<QString, QVariant> defaults {
        {"aneAddNotification", true}, {"aneRemoveAllNotifications", true}, {"aneClearNotification", true}};
    QHash<QString, QList<QVariant>> scripted;
};

// Installs a factory that makes recording contexts (or none, for ids listed as missing)
// and starts both bridges without a shared context; undone afterwards.
class ExtensionFixture
{
public:
    ExtensionFixture()
    {
        NotificationManager::discardSharedContext();
        AndroidAddCalendarManager::discardSharedContext();
        // The factory captures this, so it must not outlive the fixture: the destructor removes it
        // and copying is disabled.
        ExtensionContext::setFactory([this](const QString &id, const QString &type) {
            ++created[id];
            if (missing.contains(id))
                return std::unique_ptr<ExtensionContext>();
            auto context = std::make_unique<RecordingExtensionContext>();
            context->extensionId = id;
            context->contextType = type;
            if (initRaises.contains(id))
                context->scripted["aneInit"] = {RecordingExtensionContext::kRaise};
            // Not an owner: the unique_ptr goes to the caller, and the pointer is usable only
            // while that context lives.
            contexts[id] = context.get();
            return std::unique_ptr<ExtensionContext>(std::move(context));
        });
    }
    ~ExtensionFixture()
    {
        NotificationManager::discardSharedContext();
        AndroidAddCalendarManager::discardSharedContext();
        ExtensionContext::setFactory(nullptr);
    }
    ExtensionFixture(const ExtensionFixture &) = delete;
    ExtensionFixture &operator=(const ExtensionFixture &) = delete;

    // Null when no context was made, for example for an id in missing.
    RecordingExtensionContext *notifications() const { return contexts.value(NotificationManager::EXTENSION_ID); }
    RecordingExtensionContext *calendar() const { return contexts.value(AndroidAddCalendarManager::EXTENSION_ID); }

    QSet<QString> missing;
    QSet<QString> initRaises;
    // Counts requests to the factory, including those answered with no context.
    QHash<QString, int> created;
    QHash<QString, RecordingExtensionContext *> contexts;
};
