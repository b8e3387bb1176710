#pragma once

#include "utils/StyleClient.h"

#include <QPointer>

// The base of the app's list rows: a StyleClient that a ListView (reuseItems: true) can
// recycle.
//
//   delegate: IndicatorListItemRenderer {
//       required property IndicatorVO indicator   // or a role
//       width: ListView.view.width
//       rowData: indicator
//       selected: ListView.isCurrentItem
//   }
//
// Hooks (signals) besides those of StyleClient:
//   onSetValues    fill every child from `rowData`; runs when a different object arrives
//                  and, when data came before the children existed, once right after
//                  onCreateChildren (do not call it from there yourself)
//   onUpdateSkin   `selected` changed: set currentCSSState to "selected" or "up" and
//                  repaint from styles (bindings on `styles.x` follow by themselves)
// Writing the same object or the same selection again runs no hook.
// (`rowData` is the toolkit's "data": Item already has a `data` property.)
class BaseRenderer : public StyleClient
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rowData READ rowData WRITE setRowData NOTIFY rowDataChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY draggingChanged)
    Q_PROPERTY(bool showsCaret READ showsCaret WRITE setShowsCaret NOTIFY showsCaretChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
public:
    explicit BaseRenderer(QQuickItem *parent = nullptr);

    QVariant rowData() const { return m_data; }
    void setRowData(const QVariant &data);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging);
    bool showsCaret() const { return m_showsCaret; }
    void setShowsCaret(bool showsCaret);
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    QString label() const { return m_label; }
    void setLabel(const QString &label);

signals:
    void setValues();
    void updateSkin();
    void rowDataChanged();
    void selectedChanged();
    void draggingChanged();
    void showsCaretChanged();
    void itemIndexChanged();
    void labelChanged();

protected:
    void childrenCreated() override;

private:
    static bool sameData(const QVariant &a, const QVariant &b);

    QVariant m_data;
    QPointer<QObject> m_heldObject; // tells a destroyed object from a new one at its address
    bool m_selected = false;
    bool m_dragging = false;
    bool m_showsCaret = false;
    int m_itemIndex = -1;
    QString m_label;
};
