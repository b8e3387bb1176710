#pragma once

#include "utils/TextFormat.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// Text fields and labels from text styles of the sheet (QML: the singleton `TextUtil`).
// Usually declarative:
//   SimpleTextField { textStyle: row.styles.titleStyle; text: "…" }   // style name from the row
//   SimpleLabel { textStyle: "calendarDayName"; text: "SUN" }
// or made in code:
//   TextUtil.createSimpleTextField(parent, "dashboardChange", false, "none")
//   TextUtil.updateSimpleLabel(label, "calendarDateHighlighted")
//
// A style is a style name (class selector; "a b" combines two, the later wins), a style
// client (a StyleClient, a StyleDeclaration), or any other object (its type selector).
// Style properties and what Qt Quick's Text makes of them:
//   textAlign ("start" -> left, "end" -> right) -> horizontalAlignment; fontWeight "bold",
//   fontStyle "italic", fontFamily, fontSize (pixels), textDecoration "underline",
//   kerning (auto/on, default/off), letterSpacing -> font; color -> color;
//   leading -> fixed line height (font height + leading); leftMargin + blockIndent ->
//   leftPadding; rightMargin -> rightPadding; textDropShadow -> TextShadow.
// Not drawn (Qt Quick's plain text has no such thing): textIndent (first-line indent)
// and bullet; they are read into the format and left alone.
class TextUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static TextUtil *create(QQmlEngine *, QJSEngine *);

    // The style client for a style; null when the sheet has no such declaration
    // (a name without one writes one diagnostic line for the whole run).
    Q_INVOKABLE static QObject *getStyleClient(const QVariant &style);
    static TextFormat readTextFormat(const QVariant &style, bool full = false);
    // The same for a style client already found (none gives the empty format).
    static TextFormat readTextFormatOf(QObject *client, bool full = false);
    Q_INVOKABLE static QVariantMap readTextFormatMap(const QVariant &style, bool full = false)
    {
        return readTextFormat(style, full).toMap();
    }

    // A new SimpleTextField (a SelectableTextField when selectable) under `parent`.
    // autoSize: "none" (the size you give; text clipped), "left", "right", "center"
    // (the field takes the text's size; place it by its left, right or centre anchor);
    // "" keeps the default "none".
    Q_INVOKABLE static QQuickItem *createSimpleTextField(QQuickItem *parent, const QVariant &style,
        bool selectable = false, const QString &autoSize = QStringLiteral("left"), bool fullFormat = false);
    Q_INVOKABLE static QQuickItem *createSimpleLabel(QQuickItem *parent, const QVariant &style);
    // Copies the fifteen text styles onto a Text; a style without a value puts the
    // Text's default back. Returns the label.
    Q_INVOKABLE static QQuickItem *updateSimpleLabel(QQuickItem *label, const QVariant &style);
    // What SimpleTextField runs when its textStyle changes: format and drop shadow. The
    // field's TextShadow child is made the first time a style asks for a shadow (and put in
    // the field's `shadow` property when it has one).
    Q_INVOKABLE static void applyTextStyle(QQuickItem *field, const QVariant &style, bool fullFormat = false);

    static QVariant styleValue(QObject *client, const QString &name);
    static void applyFormat(QQuickItem *text, const TextFormat &format);

private:
    static QQuickItem *createFromModule(QQuickItem *parent, const char *file, const QVariantMap &properties);
};
