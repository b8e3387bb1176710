/*
 * Resolves an element's styles into flat hashes and drives its creation, measuring and layout
 * hooks. Component completion or a new parent rebuilds the element first and then its StyleClient
 * children, since a child copies its parent's inheriting values at build time. The first such
 * rebuild also emits the creation signals, and size changes lead to a layout only after that. A
 * layout emits updateDisplayList, whose handlers may write the layout size back; that size then
 * becomes the implicit size, with m_inLayout holding off a second layout meanwhile.
 */
#include "utils/StyleClient.h"

#include "style/StyleManager.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// QML gives types declared in .qml files meta-object names such as
// "IndicatorListItemRenderer_QMLTYPE_3" (or "_QML_12" for an extended instance).
QString typeNameOf(const QMetaObject *meta)
{
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    QString name = QString::fromLatin1(meta->className());
    name.remove(suffix);
    if (const qsizetype colon = name.lastIndexOf(u':'); colon >= 0)
        name = name.mid(colon + 1); // a C++ namespace
    return name;
}

// An undefined or non-numeric value becomes NaN, which isSet() treats as no size given.
qreal numberOrNaN(const QVariant &value)
{
    bool ok = false;
    const qreal number = value.toDouble(&ok);
    return ok ? number : qQNaN();
}
} // namespace

StyleClient::StyleClient(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

QString StyleClient::className() const
{
    return typeNameOf(metaObject());
}

QStringList StyleClient::typeNames() const
{
    QStringList names;
    for (const QMetaObject *meta = metaObject(); meta; meta = meta->superClass()) {
        const QString name = typeNameOf(meta);
        // An extended instance such as "Row_QML_12" over "Row" strips to the same name twice; it
        // is kept once so that its rules are not applied twice.
        if (names.isEmpty() || names.back() != name)
            names << name;
        if (meta == &StyleClient::staticMetaObject)
            break;
    }
    return names;
}

void StyleClient::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleNameChanged();
    // Before creation is complete the name is just stored, for the next build to read.
    if (m_creationComplete) {
        setStateDeclaration();
        emit styleChanged(QStringLiteral("styleName"));
    }
}

void StyleClient::setCurrentCSSState(const QString &state)
{
    m_state = state;
    // Rebuilt before the signal, so its handlers already read the new state's styles.
    setStateDeclaration();
    emit currentCSSStateChanged();
}

StyleClient *StyleClient::styleParent() const
{
    // Only the direct visual parent counts: with a plain Item in between, this is null and no
    // values are inherited.
    return qobject_cast<StyleClient *>(parentItem());
}

QVariant StyleClient::getStyle(const QString &name) const
{
    if (!m_built)
        return {};
    const StyleManager &manager = StyleManager::instance();
    return manager.isInheriting(name) ? m_inheriting.value(name) : m_resolved.value(name);
}

int StyleClient::intStyle(const QString &name) const
{
    bool ok = false;
    const double value = getStyle(name).toDouble(&ok);
    // Adding 0.5 before floor sends halves upwards: 2.5 gives 3 and -2.5 gives -2. Infinity and
    // NaN are ruled out first because their conversion to int is undefined.
    return ok && std::isfinite(value) ? int(std::floor(value + 0.5)) : 0;
}

QVariantMap StyleClient::styles() const
{
    // The map for QML is built on first read and kept until buildChains() clears the flag.
    if (!m_stylesMapValid) {
        m_stylesMap.clear();
        for (auto it = m_resolved.cbegin(); it != m_resolved.cend(); ++it)
            m_stylesMap.insert(it.key(), it.value());
        m_stylesMapValid = true;
    }
    return m_stylesMap;
}

void StyleClient::setStyle(const QString &name, const QVariant &value)
{
    // An invalid value takes the inline entry away, so the sheet's value shows again; clearStyle()
    // relies on this.
    if (value.isValid())
        m_inline.insert(name, value);
    else
        m_inline.remove(name);
    if (m_built)
        setStateDeclaration();
    emit styleChanged(name);
    notifyStyleChangeInChildren(name, true);
}

void StyleClient::clearStyle(const QString &name)
{
    setStyle(name, QVariant());
}

void StyleClient::setStyleDeclaration(const QVariantMap &declaration)
{
    m_inline = declaration;
    if (m_built)
        setStateDeclaration();
}

void StyleClient::setStateDeclaration()
{
    buildChains();
}

void StyleClient::buildChains()
{
    // Values are merged from least to most specific, a later insert replacing an earlier one. With
    // paddingTop 12 from the type, 8 from a style name and 4 inline, the result is 4.
    StyleManager &manager = StyleManager::instance();
    QList<const StyleSheet::Declaration *> own; // least specific first
    const QStringList types = typeNames();
    // typeNames() lists the most derived type first, so it is walked backwards. A derived type's
    // plain rule therefore also beats its base type's rule for the current state.
    for (auto type = types.crbegin(); type != types.crend(); ++type) {
        if (const auto *plain = manager.declaration(*type))
            own << plain;
        if (!m_state.isEmpty())
            if (const auto *stated = manager.declaration(*type + u':' + m_state))
                own << stated;
    }
    for (const QString &name : m_styleName.split(u' ', Qt::SkipEmptyParts)) {
        const QString selector = u'.' + name;
        if (const auto *named = manager.declaration(selector))
            own << named;
        else
            manager.reportMissing(selector);
    }

    m_resolved.clear();
    if (const auto *global = manager.declaration(QStringLiteral("global")))
        m_resolved = *global;
    // A parent that is not built yet adds nothing here; its own recursive rebuild comes back to
    // this element later.
    if (const StyleClient *parent = styleParent(); parent && parent->m_built)
        for (auto it = parent->m_inheriting.cbegin(); it != parent->m_inheriting.cend(); ++it)
            m_resolved.insert(it.key(), it.value());
    for (const auto *declaration : std::as_const(own))
        for (auto it = declaration->cbegin(); it != declaration->cend(); ++it)
            m_resolved.insert(it.key(), it.value());
    for (auto it = m_inline.cbegin(); it != m_inline.cend(); ++it)
        m_resolved.insert(it.key(), it.value());

    // Taken from the merged result, so children inherit the winning values, inline ones included.
    m_inheriting.clear();
    for (auto it = m_resolved.cbegin(); it != m_resolved.cend(); ++it)
        if (manager.isInheriting(it.key()))
            m_inheriting.insert(it.key(), it.value());
    m_built = true;
    m_stylesMapValid = false;
    emit stylesChanged();
}

void StyleClient::regenerateStyleCache(bool recursive)
{
    buildChains();
    stylesInitialized();
    // Listed after stylesInitialized(), so that items made by the onCreateChildren handlers are
    // covered too.
    const auto children = childItems();
    for (QQuickItem *child : children)
        if (auto *client = qobject_cast<StyleClient *>(child); client && recursive)
            client->regenerateStyleCache(recursive);
}

void StyleClient::notifyStyleChangeInChildren(const QString &name, bool recursive)
{
    const auto children = childItems();
    for (QQuickItem *child : children) {
        if (auto *client = qobject_cast<StyleClient *>(child)) {
            emit client->styleChanged(name);
            client->notifyStyleChangeInChildren(name, recursive);
        }
    }
}

void StyleClient::stylesInitialized()
{
    if (m_creationComplete)
        return;
    emit createChildren();
    childrenCreated();
    // Set after the creation hooks, so size changes made inside them do not start a layout.
    m_creationComplete = true;
    emit creationCompleteChanged();
    emit measure();
}

void StyleClient::componentComplete()
{
    QQuickItem::componentComplete();
    // Without a parent nothing can be inherited yet, so the build waits for itemChange().
    if (parentItem()) {
        regenerateStyleCache(true);
        layoutFromItemSize();
    }
}

void StyleClient::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged && value.item && isComponentComplete()) {
        regenerateStyleCache(true);
        layoutFromItemSize();
    }
}

void StyleClient::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_inLayout || !m_creationComplete)
        return;
    const bool widthChanged = newGeometry.width() != oldGeometry.width();
    // A height that was not set explicitly follows the implicit height, which is a result of
    // layout and must not trigger one.
    const bool givenHeightChanged = heightValid() && newGeometry.height() != oldGeometry.height();
    if (widthChanged || givenHeightChanged)
        layoutFromItemSize();
}

void StyleClient::layoutFromItemSize()
{
    if (!m_creationComplete || width() <= 0)
        return;
    setLayoutBoundsSize(width(), heightValid() ? QVariant(height()) : QVariant());
}

void StyleClient::setLayoutBoundsSize(const QVariant &width, const QVariant &height)
{
    qreal w = numberOrNaN(width);
    qreal h = numberOrNaN(height);
    if (!isSet(w))
        w = getPreferredBoundsWidth();
    if (!isSet(h))
        h = getPreferredBoundsHeight();
    // Stored before the signal so that a handler can overwrite them. For width 320, no height and
    // measuredHeight 48, the handler gets (320, 48); if it sets layoutHeight to 60, the implicit
    // size becomes 320 x 60.
    m_layoutWidth = w;
    m_layoutHeight = h;
    emit layoutChanged();
    // The old value is restored rather than false, so a nested call does not lift the guard of the
    // outer one.
    const bool wasInLayout = m_inLayout;
    m_inLayout = true;
    emit updateDisplayList(w, h);
    applyImplicitSize();
    m_inLayout = wasInLayout;
}

void StyleClient::invalidateDisplayList()
{
    // Repeats the last layout with its stored sizes, so there must have been one with both sizes
    // set.
    if (!isSet(m_layoutWidth) || !isSet(m_layoutHeight))
        return;
    const bool wasInLayout = m_inLayout;
    m_inLayout = true;
    emit updateDisplayList(m_layoutWidth, m_layoutHeight);
    applyImplicitSize();
    m_inLayout = wasInLayout;
}

void StyleClient::applyImplicitSize()
{
    setImplicitSize(getLayoutBoundsWidth(), getLayoutBoundsHeight());
}

qreal StyleClient::getLayoutBoundsWidth() const
{
    // childrenRect() is not a const method in QQuickItem, hence the cast.
    return isSet(m_layoutWidth) ? m_layoutWidth : const_cast<StyleClient *>(this)->childrenRect().width();
}

qreal StyleClient::getLayoutBoundsHeight() const
{
    return isSet(m_layoutHeight) ? m_layoutHeight : const_cast<StyleClient *>(this)->childrenRect().height();
}

qreal StyleClient::getPreferredBoundsWidth() const
{
    return isSet(m_measuredWidth) ? m_measuredWidth : const_cast<StyleClient *>(this)->childrenRect().width();
}

qreal StyleClient::getPreferredBoundsHeight() const
{
    return isSet(m_measuredHeight) ? m_measuredHeight : const_cast<StyleClient *>(this)->childrenRect().height();
}

void StyleClient::setLayoutWidth(qreal w)
{
    // Stores and signals only; the implicit size takes the value over in applyImplicitSize().
    if (w == m_layoutWidth)
        return;
    m_layoutWidth = w;
    emit layoutChanged();
}

void StyleClient::setLayoutHeight(qreal h)
{
    if (h == m_layoutHeight)
        return;
    m_layoutHeight = h;
    emit layoutChanged();
}

void StyleClient::setMeasuredWidth(qreal w)
{
    // Measured sizes are the fallback for a size that the caller of setLayoutBoundsSize() leaves
    // open; changing one starts no layout.
    if (w == m_measuredWidth)
        return;
    m_measuredWidth = w;
    emit layoutChanged();
}

void StyleClient::setMeasuredHeight(qreal h)
{
    if (h == m_measuredHeight)
        return;
    m_measuredHeight = h;
    emit layoutChanged();
}
