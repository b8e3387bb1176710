#pragma once

#include "style/StyleSheet.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class StyleDeclaration;

// Holds the app's one style sheet (qrc:/assets/styles/brevanta.css) and the list of style
// names that inherit (the text properties). Created on first use; creating it also
// registers the sheet's @font-face fonts, so main() should touch it before loading QML.
// QML: the singleton `StyleManager`, with declaration(".name") for a named declaration.
// A selector or style name without a declaration writes one diagnostic line (once per
// name) and falls back to the defaults.
class StyleManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static StyleManager &instance();
    static StyleManager *create(QQmlEngine *, QJSEngine *);

    const StyleSheet &sheet() const { return m_sheet; }
    const StyleSheet::Declaration *declaration(const QString &selector) const { return m_sheet.declaration(selector); }
    bool isInheriting(const QString &name) const { return m_inheriting.contains(name); }
    QSet<QString> inheritingNames() const { return m_inheriting; }

    // The declaration object for a selector ("global", ".name", "Type", "Type:state"),
    // or null when the sheet has none. Owned by the manager; valid for the whole run.
    Q_INVOKABLE StyleDeclaration *declarationObject(const QString &selector);
    // The declaration for style names ("dashboardTitle", or "helveticaNeueBold15px colorWhite"
    // where the later name wins); null when none of the names is declared.
    Q_INVOKABLE StyleDeclaration *namedDeclaration(const QString &styleNames);

    // One diagnostic line per missing name for the whole run.
    void reportMissing(const QString &selector);

    // Tests: replace the sheet with their own text, and put the app's sheet back.
    void setStyleSheetText(const QString &text);
    void restoreDefault();

signals:
    void styleSheetChanged();

private:
    StyleManager();
    void load(const QString &text);
    void registerFonts();

    QString m_text;
    StyleSheet m_sheet;
    QSet<QString> m_inheriting;
    QSet<QString> m_reported;
    QSet<QString> m_registeredFonts;
    QHash<QString, StyleDeclaration *> m_objects;
};
