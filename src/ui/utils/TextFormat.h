#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The text format that TextUtil reads from a text style. A field without a value leaves
// the text's own default in place; bold, italic and underline are false instead.
// The short format has the first seven fields, the full one all fifteen.
struct TextFormat
{
    std::optional<QString> align; // "left", "right", "center", "justify" or as given
    bool bold = false;
    std::optional<QColor> color;
    bool italic = false;
    std::optional<QString> font;
    std::optional<double> size;
    std::optional<double> leading;
    // Full format only:
    bool full = false;
    std::optional<double> blockIndent;
    std::optional<QVariant> bullet;
    std::optional<double> indent;
    std::optional<double> leftMargin;
    std::optional<double> letterSpacing;
    std::optional<double> rightMargin;
    std::optional<bool> underline;
    std::optional<QVariant> kerning; // true/false, or any other value as given

    // Only the fields with a value (QML: TextUtil.readTextFormat).
    QVariantMap toMap() const;
};
