/*
 * Looks up style values by selector in the manager's current sheet, with the global rule as the
 * fallback.
 */
#include "style/StyleDeclaration.h"

#include "style/StyleManager.h"

StyleDeclaration::StyleDeclaration(const QStringList &selectors, QObject *parent)
    : QObject(parent)
    , m_selectors(selectors)
{
}

QVariant StyleDeclaration::getStyle(const QString &name) const
{
    const StyleManager &manager = StyleManager::instance();
    // Walks from the most specific selector back: for .a and .b, a fontSize in both comes from .b.
    for (auto it = m_selectors.crbegin(); it != m_selectors.crend(); ++it)
        if (const auto *own = manager.declaration(*it); own && own->contains(name))
            return own->value(name);
    if (const auto *global = manager.declaration(QStringLiteral("global")))
        return global->value(name);
    return {};
}

QVariantMap StyleDeclaration::styles() const
{
    QVariantMap map;
    const StyleManager &manager = StyleManager::instance();
    // Global goes first and the most specific last, since a later insert replaces an earlier one.
    for (const QString &selector : QStringList {QStringLiteral("global")} + m_selectors)
        if (const auto *d = manager.declaration(selector))
            for (auto it = d->cbegin(); it != d->cend(); ++it)
                map.insert(it.key(), it.value());
    return map;
}
