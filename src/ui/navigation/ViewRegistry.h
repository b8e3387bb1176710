#pragma once

#include "configuration/Context.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

// How the view manager makes a screen of one kind.
struct ViewKind
{
    using ModelFactory = std::function<std::unique_ptr<QObject>(Context &)>;

    QUrl source; // a QML file whose root is a SimpleView
    QVariantMap properties; // set on every new screen of the kind before it completes
    ModelFactory model; // a new presentation model each time the screen is placed; may be empty
};

// The screen kinds by view name: every kind of the view manager has its screen here.
class ViewRegistry
{
public:
    // Every kind of the app.
    static ViewRegistry standard();

    template <class PresentationModel> static ViewKind::ModelFactory model()
    {
        return [](Context &context) -> std::unique_ptr<QObject> { return context.create<PresentationModel>(); };
    }

    void add(const QString &name, ViewKind kind) { m_kinds.insert(name, std::move(kind)); }
    const ViewKind *find(const QString &name) const;
    QStringList names() const { return m_kinds.keys(); }

private:
    QHash<QString, ViewKind> m_kinds;
};
