#include "renderers/BaseRenderer.h"

BaseRenderer::BaseRenderer(QQuickItem *parent)
    : StyleClient(parent)
{
}

bool BaseRenderer::sameData(const QVariant &a, const QVariant &b)
{
    // Objects compare by identity: a row is refreshed only for a different object.
    const bool aObject = a.metaType().flags().testFlag(QMetaType::PointerToQObject);
    const bool bObject = b.metaType().flags().testFlag(QMetaType::PointerToQObject);
    if (aObject || bObject)
        return aObject && bObject && a.value<QObject *>() == b.value<QObject *>();
    return a.isValid() == b.isValid() && a == b;
}

void BaseRenderer::setRowData(const QVariant &data)
{
    // A held object that was destroyed is never the same as a new one that the allocator
    // placed at its address (a recycled row after a refresh).
    const bool heldObjectGone = m_heldObject.isNull() && m_data.metaType().flags().testFlag(QMetaType::PointerToQObject)
        && m_data.value<QObject *>();
    if (!heldObjectGone && sameData(data, m_data))
        return;
    m_data = data;
    m_heldObject = data.metaType().flags().testFlag(QMetaType::PointerToQObject) ? data.value<QObject *>() : nullptr;
    emit rowDataChanged();
    if (creationComplete())
        emit setValues();
}

void BaseRenderer::childrenCreated()
{
    if (m_data.isValid() && !m_data.isNull())
        emit setValues();
}

void BaseRenderer::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged();
    emit updateSkin();
}

void BaseRenderer::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    emit draggingChanged();
}

void BaseRenderer::setShowsCaret(bool showsCaret)
{
    if (showsCaret == m_showsCaret)
        return;
    m_showsCaret = showsCaret;
    emit showsCaretChanged();
}

void BaseRenderer::setItemIndex(int index)
{
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    emit itemIndexChanged();
}

void BaseRenderer::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged();
}
