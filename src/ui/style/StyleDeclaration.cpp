#include "style/StyleDeclaration.h"

#include "style/StyleManager.h"

StyleDeclaration::StyleDeclaration(const QString &selector, QObject *parent)
    : QObject(parent)
    , m_selector(selector)
{
}

QVariant StyleDeclaration::getStyle(const QString &name) const
{
    const StyleManager &manager = StyleManager::instance();
    if (const auto *own = manager.declaration(m_selector); own && own->contains(name))
        return own->value(name);
    if (const auto *global = manager.declaration(QStringLiteral("global")))
        return global->value(name);
    return {};
}

QVariantMap StyleDeclaration::styles() const
{
    QVariantMap map;
    const StyleManager &manager = StyleManager::instance();
    for (const QString &selector : {QStringLiteral("global"), m_selector})
        if (const auto *d = manager.declaration(selector))
            for (auto it = d->cbegin(); it != d->cend(); ++it)
                map.insert(it.key(), it.value());
    return map;
}
