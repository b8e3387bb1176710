#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// A parsed style sheet: the CSS subset the app's screens need.
//
//   global { fontFamily: helveticaNeue; color: #333333; }       defaults of everything
//   IndicatorListItemRenderer { paddingTop: 12; }              type selector
//   IndicatorListItemRenderer:selected { backgroundColor: #E4EEF6; }   pseudo state
//   .titleStyle { fontSize: 28; textDropShadow: 2, 90; }        class selector (style name)
//   A, B { ... }                                               selector lists
//   @font-face { src: url("/assets/fonts/Verdana.ttf"); fontFamily: Verdana; }
//
// Values become: #RGB / #RRGGBB / 0xRRGGBB -> QColor; numbers (a trailing "px" dropped)
// -> double; true/false -> bool; quoted or bare words -> QString; comma lists -> QVariantList;
// Embed("icon.png") -> a qrc URL text in the image folder given to parse() (a path with a
// folder, such as "/assets/images/highRes/x.png", is kept as given). "font-size" is read
// as "fontSize". A namespace prefix ("s|Label") is dropped; @namespace rules are skipped.
// A malformed rule is skipped with one diagnostic line; the rest of the sheet still loads.
class StyleSheet
{
public:
    using Declaration = QHash<QString, QVariant>;

    static StyleSheet parse(const QString &text, const QString &imageFolder = QStringLiteral("highRes"));

    // Selector keys: "global", ".name", "Type", "Type:state". Null when the sheet has none.
    const Declaration *declaration(const QString &selector) const;
    QStringList selectors() const { return m_rules.keys(); }
    // The "src" of every @font-face block, as qrc paths (":/assets/fonts/x.ttf").
    QStringList fontSources() const { return m_fontSources; }
    // Every property name that some rule declares.
    QStringList propertyNames() const;

    static QVariant parseValue(const QString &text, const QString &imageFolder);

private:
    QHash<QString, Declaration> m_rules;
    QStringList m_fontSources;
};
