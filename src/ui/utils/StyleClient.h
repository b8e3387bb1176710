#pragma once

#include <QHash>
#include <QQuickItem>
#include <QVariantMap>

// A light style-aware element: an Item that takes its look from the app's style sheet.
//
// Resolution (most specific first): inline values (setStyle), the class declarations of
// `styleName` (".a .b": for "a b" the later name wins), the type declarations of the
// element's QML type and each base type (for each "Type:<currentCSSState>" before "Type"),
// and the sheet's "global" block. Inheriting (text) styles take the style parent's
// values between the element's own declarations and the globals.
//
// QML reads styles with `styles.backgroundColor` (bindings follow state changes at once)
// or getStyle("paddingTop"). Hooks, as signals a QML subclass handles:
//   onCreateChildren      once, when styles are first built (the item got a parent):
//                         read paddings and text styles, set up children
//   onMeasure             once, after onCreateChildren: set measuredWidth / measuredHeight
//   onUpdateDisplayList(w, h)  lay children out; set layoutHeight to the row's height
// Sizing is synchronous: a change of the item's width (or of an explicit height) calls
// setLayoutBoundsSize(width, explicit height or no number), which runs onUpdateDisplayList
// at once; the item's implicit size then follows layoutWidth / layoutHeight, so a ListView
// reads the row height back. A size of 0 or NaN counts as not set.
class StyleClient : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QString currentCSSState READ currentCSSState WRITE setCurrentCSSState NOTIFY currentCSSStateChanged)
    Q_PROPERTY(QString className READ className CONSTANT)
    Q_PROPERTY(QVariantMap styles READ styles NOTIFY stylesChanged)
    Q_PROPERTY(QVariantMap styleDeclaration READ styleDeclaration WRITE setStyleDeclaration NOTIFY stylesChanged)
    Q_PROPERTY(StyleClient *styleParent READ styleParent NOTIFY stylesChanged)
    Q_PROPERTY(bool creationComplete READ creationComplete NOTIFY creationCompleteChanged)
    Q_PROPERTY(qreal layoutWidth READ layoutWidth WRITE setLayoutWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal layoutHeight READ layoutHeight WRITE setLayoutHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal measuredWidth READ measuredWidth WRITE setMeasuredWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal measuredHeight READ measuredHeight WRITE setMeasuredHeight NOTIFY layoutChanged)
public:
    explicit StyleClient(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    QString currentCSSState() const { return m_state; }
    void setCurrentCSSState(const QString &state);
    QString className() const;
    // The element's type names, most derived first ("IndicatorListItemRenderer",
    // "BaseRenderer", "StyleClient").
    QStringList typeNames() const;

    Q_INVOKABLE QVariant getStyle(const QString &name) const;
    // A style as a whole number (halves rounded up), as paddings and gaps are read; 0 when it
    // is not a number.
    Q_INVOKABLE int intStyle(const QString &name) const;
    Q_INVOKABLE void setStyle(const QString &name, const QVariant &value);
    Q_INVOKABLE void clearStyle(const QString &name);
    QVariantMap styles() const;
    QVariantMap styleDeclaration() const { return m_inline; }
    void setStyleDeclaration(const QVariantMap &declaration);
    StyleClient *styleParent() const;

    Q_INVOKABLE bool matchesCSSState(const QString &state) const { return state == m_state; }
    Q_INVOKABLE bool matchesCSSType(const QString &type) const { return typeNames().contains(type); }
    Q_INVOKABLE void regenerateStyleCache(bool recursive = true);
    Q_INVOKABLE void notifyStyleChangeInChildren(const QString &name, bool recursive = true);
    bool stylesBuilt() const { return m_built; }

    bool creationComplete() const { return m_creationComplete; }
    qreal layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(qreal w);
    qreal layoutHeight() const { return m_layoutHeight; }
    void setLayoutHeight(qreal h);
    qreal measuredWidth() const { return m_measuredWidth; }
    void setMeasuredWidth(qreal w);
    qreal measuredHeight() const { return m_measuredHeight; }
    void setMeasuredHeight(qreal h);

    Q_INVOKABLE void invalidateDisplayList();
    // Undefined, NaN or 0 for a size means "no number": the preferred size is used.
    Q_INVOKABLE void setLayoutBoundsSize(const QVariant &width, const QVariant &height);
    Q_INVOKABLE qreal getLayoutBoundsWidth() const;
    Q_INVOKABLE qreal getLayoutBoundsHeight() const;
    Q_INVOKABLE qreal getPreferredBoundsWidth() const;
    Q_INVOKABLE qreal getPreferredBoundsHeight() const;

    static bool isSet(qreal value) { return !qIsNaN(value) && value != 0; }

signals:
    void createChildren();
    void measure();
    void updateDisplayList(qreal unscaledWidth, qreal unscaledHeight);
    // A style of this element changed (name empty or "styleName": all of them). The
    // element does not redraw by itself.
    void styleChanged(const QString &styleProp);
    void stylesChanged();
    void styleNameChanged();
    void currentCSSStateChanged();
    void creationCompleteChanged();
    void layoutChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // Runs whenever styles were (re)built; the first time it creates the children.
    virtual void stylesInitialized();
    // Runs right after onCreateChildren, before creationComplete turns true.
    virtual void childrenCreated() { }
    // Rebuilds both chains from the sheet (state, style name or inline value changed).
    void setStateDeclaration();

private:
    void buildChains();
    void layoutFromItemSize();
    void applyImplicitSize();

    QString m_styleName;
    QString m_state;
    QVariantMap m_inline;
    QHash<QString, QVariant> m_resolved; // both chains, flattened
    QHash<QString, QVariant> m_inheriting; // what children inherit
    mutable QVariantMap m_stylesMap;
    mutable bool m_stylesMapValid = false;
    bool m_built = false;
    bool m_creationComplete = false;
    bool m_inLayout = false;
    qreal m_layoutWidth = qQNaN();
    qreal m_layoutHeight = qQNaN();
    qreal m_measuredWidth = qQNaN();
    qreal m_measuredHeight = qQNaN();
};
