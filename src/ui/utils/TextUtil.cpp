/*
 * Turns a style reference into font, colour, spacing and shadow settings on a text item.
 * getStyleClient() reduces an element, another object or a string of style names to an object that
 * styleValue() can query; readTextFormatOf() collects the values and applyFormat() writes them to
 * the item by property name. applyTextStyle() follows this path and then handles the TextShadow
 * child, in that order because a shadow may have to make the freshly coloured text transparent.
 * The create functions load a field from its QML file and pass the style as an initial property.
 */
#include "utils/TextUtil.h"

#include "style/StyleDeclaration.h"
#include "style/StyleManager.h"
#include "utils/StyleClient.h"
#include "utils/TextShadow.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

namespace {
// Text.* enum values of Qt Quick.
constexpr int AlignLeft = 1, AlignRight = 2, AlignHCenter = 4, AlignJustify = 8;
constexpr int ProportionalHeight = 0, FixedHeight = 1;

// An empty result keeps "not given" apart from a real 0, which matters for leading, where 0 still
// selects a fixed line height.
std::optional<double> optionalNumber(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return value.isValid() && ok ? std::optional<double>(n) : std::nullopt;
}

std::optional<QColor> optionalColour(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    bool ok = false;
    // Base 0 reads "0x" text as hexadecimal and plain digits as decimal, so 3355443 is the same
    // colour as 0x333333. Bits above the lower 24 are dropped and the colour is opaque. Text that
    // is no number, such as "red" or "#333333", goes to QColor below.
    const uint rgb = value.toString().toUInt(&ok, 0);
    if (ok)
        return QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    const QColor named(value.toString());
    return named.isValid() ? std::optional<QColor>(named) : std::nullopt;
}

QString typeSelectorOf(const QObject *object)
{
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    QString name = QString::fromLatin1(object->metaObject()->className());
    name.remove(suffix);
    // The namespace is kept in dotted form, "a::B" becoming "a.B", whereas StyleClient drops it
    // from its type names.
    return name.replace(QStringLiteral("::"), QStringLiteral("."));
}
} // namespace

QVariantMap TextFormat::toMap() const
{
    QVariantMap map;
    if (align)
        map.insert(QStringLiteral("align"), *align);
    // bold and italic, and underline in the full format, are present even when the style does not
    // set them; other fields appear only with a value.
    map.insert(QStringLiteral("bold"), bold);
    if (color)
        map.insert(QStringLiteral("color"), *color);
    map.insert(QStringLiteral("italic"), italic);
    if (font)
        map.insert(QStringLiteral("font"), *font);
    if (size)
        map.insert(QStringLiteral("size"), *size);
    if (leading)
        map.insert(QStringLiteral("leading"), *leading);
    if (!full)
        return map;
    if (blockIndent)
        map.insert(QStringLiteral("blockIndent"), *blockIndent);
    if (bullet)
        map.insert(QStringLiteral("bullet"), *bullet);
    if (indent)
        map.insert(QStringLiteral("indent"), *indent);
    if (leftMargin)
        map.insert(QStringLiteral("leftMargin"), *leftMargin);
    if (letterSpacing)
        map.insert(QStringLiteral("letterSpacing"), *letterSpacing);
    if (rightMargin)
        map.insert(QStringLiteral("rightMargin"), *rightMargin);
    map.insert(QStringLiteral("underline"), underline.value_or(false));
    if (kerning)
        map.insert(QStringLiteral("kerning"), *kerning);
    return map;
}

TextUtil *TextUtil::create(QQmlEngine *, QJSEngine *)
{
    return new TextUtil; // stateless; the engine owns it
}

QObject *TextUtil::getStyleClient(const QVariant &style)
{
    if (!style.isValid() || style.isNull())
        return nullptr;
    if (style.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        QObject *object = style.value<QObject *>();
        if (!object)
            return nullptr;
        // These two answer getStyle() themselves. Another object is looked up by its class name,
        // as a type selector.
        if (qobject_cast<StyleClient *>(object) || qobject_cast<StyleDeclaration *>(object))
            return object;
        return StyleManager::instance().declarationObject(typeSelectorOf(object));
    }
    const QString names = style.toString().trimmed();
    // Blank text counts as no style, like an invalid or null value.
    if (names.isEmpty())
        return nullptr;
    return StyleManager::instance().namedDeclaration(names);
}

QVariant TextUtil::styleValue(QObject *client, const QString &name)
{
    if (auto *styleClient = qobject_cast<StyleClient *>(client))
        return styleClient->getStyle(name);
    if (auto *declaration = qobject_cast<StyleDeclaration *>(client))
        return declaration->getStyle(name);
    return {};
}

TextFormat TextUtil::readTextFormat(const QVariant &style, bool full)
{
    return readTextFormatOf(getStyleClient(style), full);
}

TextFormat TextUtil::readTextFormatOf(QObject *client, bool full)
{
    TextFormat format;
    format.full = full;
    // Without a client the format stays empty, and applyFormat() then falls back to the defaults.
    if (!client)
        return format;
    auto get = [client](const char *name) { return styleValue(client, QString::fromLatin1(name)); };

    if (const QVariant align = get("textAlign"); align.isValid()) {
        const QString text = align.toString();
        // "start" and "end" are mapped as for left-to-right text; other words pass through, and
        // applyFormat() treats an unknown one as left.
        format.align = text == QLatin1String("start") ? QStringLiteral("left")
            : text == QLatin1String("end")            ? QStringLiteral("right")
                                                      : text;
    }
    format.bold = get("fontWeight").toString() == QLatin1String("bold");
    format.color = optionalColour(get("color"));
    format.italic = get("fontStyle").toString() == QLatin1String("italic");
    if (const QVariant family = get("fontFamily"); family.isValid())
        format.font = family.toString();
    format.size = optionalNumber(get("fontSize"));
    format.leading = optionalNumber(get("leading"));
    if (!full)
        return format;
    format.blockIndent = optionalNumber(get("blockIndent"));
    if (const QVariant bullet = get("bullet"); bullet.isValid())
        format.bullet = bullet;
    format.indent = optionalNumber(get("textIndent"));
    format.leftMargin = optionalNumber(get("leftMargin"));
    format.letterSpacing = optionalNumber(get("letterSpacing"));
    format.rightMargin = optionalNumber(get("rightMargin"));
    format.underline = get("textDecoration").toString() == QLatin1String("underline");
    if (const QVariant kerning = get("kerning"); kerning.isValid()) {
        const QString text = kerning.toString();
        // Words for on and off become a bool; another value is kept as it is and converted with
        // toBool() when applied.
        if (text == QLatin1String("auto") || text == QLatin1String("on"))
            format.kerning = true;
        else if (text == QLatin1String("default") || text == QLatin1String("off"))
            format.kerning = false;
        else
            format.kerning = kerning;
    }
    return format;
}

void TextUtil::applyFormat(QQuickItem *text, const TextFormat &format)
{
    // Fonts and font metrics need a QGuiApplication, so under a plain QCoreApplication nothing is
    // applied.
    if (!text || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QFont font = text->property("font").value<QFont>();
    const QFont defaults = QGuiApplication::font();
    // Family, size, weight and slant are set even when the style lacks them, so an item that
    // changes style does not keep those of the former one.
    font.setFamilies({format.font.value_or(defaults.family())});
    if (format.size && *format.size > 0)
        font.setPixelSize(qMax(1, qRound(*format.size)));
    else if (defaults.pixelSize() > 0)
        font.setPixelSize(defaults.pixelSize());
    else if (defaults.pointSizeF() > 0)
        font.setPointSizeF(defaults.pointSizeF());
    font.setBold(format.bold);
    font.setItalic(format.italic);
    // The short format leaves underline, kerning, letter spacing and side paddings of the item
    // untouched.
    if (format.full) {
        font.setUnderline(format.underline.value_or(false));
        font.setKerning(format.kerning ? format.kerning->toBool() : true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing.value_or(0));
        text->setProperty("leftPadding", format.leftMargin.value_or(0) + format.blockIndent.value_or(0));
        text->setProperty("rightPadding", format.rightMargin.value_or(0));
        // textIndent and bullet: not drawn (see the class comment).
    }
    text->setProperty("font", font);
    text->setProperty("color", format.color.value_or(QColor(Qt::black)));

    int align = AlignLeft;
    if (format.align == QLatin1String("right"))
        align = AlignRight;
    else if (format.align == QLatin1String("center"))
        align = AlignHCenter;
    else if (format.align == QLatin1String("justify"))
        align = AlignJustify;
    text->setProperty("horizontalAlignment", align);

    if (format.leading) {
        text->setProperty("lineHeightMode", FixedHeight);
        // Leading is added to the font's own height: 20 with leading 4 gives lines of 24, with -2
        // lines of 18. The font must have its final family and size by now.
        text->setProperty("lineHeight", QFontMetricsF(font).height() + *format.leading);
    } else {
        // Resets what an earlier style with leading may have set.
        text->setProperty("lineHeightMode", ProportionalHeight);
        text->setProperty("lineHeight", 1.0);
    }
}

void TextUtil::applyTextStyle(QQuickItem *field, const QVariant &style, bool fullFormat)
{
    if (!field)
        return;
    QObject *client = getStyleClient(style);
    const TextFormat format = readTextFormatOf(client, fullFormat);
    applyFormat(field, format);
    const QVariant shadowValues = client ? styleValue(client, QStringLiteral("textDropShadow")) : QVariant();
    // Direct children only, so the shadow of a text nested deeper in the field is not taken for
    // this one's.
    auto *shadow = field->findChild<TextShadow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shadow) {
        // Made only for a style that asks for a shadow: most fields never need one, and a
        // list row has several fields.
        if (CSSDropShadowFilter::asList(shadowValues).isEmpty())
            return;
        shadow = new TextShadow;
        // The QObject parent owns the shadow and lets findChild() above meet it next time; the
        // visual parent set next makes it start watching the field.
        shadow->setParent(field);
        shadow->setParentItem(field);
        if (field->metaObject()->indexOfProperty("shadow") >= 0)
            field->setProperty("shadow", QVariant::fromValue(shadow));
    }
    // An existing shadow also gets an empty value, which hides it but keeps the item for later
    // use.
    shadow->setValues(shadowValues);
    const DropShadow filter = shadow->active() ? shadow->filter()->filter() : DropShadow();
    if (shadow->active() && (filter.hideObject || filter.knockout)) {
        QColor colour = format.color.value_or(QColor(Qt::black));
        // The shadow survives this because its mask is drawn with a pen of its own, not in the
        // field's colour.
        colour.setAlpha(0); // only the shadow shows
        field->setProperty("color", colour);
    }
}

QQuickItem *TextUtil::updateSimpleLabel(QQuickItem *label, const QVariant &style)
{
    // Applies the full format but no shadow, unlike applyTextStyle().
    applyFormat(label, readTextFormat(style, true));
    return label;
}

QQuickItem *TextUtil::createFromModule(QQuickItem *parent, const char *file, const QVariantMap &properties)
{
    QQmlEngine *engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine) {
        qWarning("TextUtil: a text field needs a parent item made by QML");
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Brevanta/utils/") + QLatin1String(file)));
    // Initial properties are set before the object completes, so its first bindings already see
    // the style.
    QObject *object = component.createWithInitialProperties(properties, qmlContext(parent));
    auto *item = qobject_cast<QQuickItem *>(object);
    // Covers a failed load as well as a root object that is no item; deleting a null pointer does
    // nothing.
    if (!item) {
        qWarning("TextUtil: %s", qPrintable(component.errorString()));
        delete object;
        return nullptr;
    }
    // The visual parent makes the item show and the QObject parent controls its lifetime; neither
    // call does the other's job.
    item->setParentItem(parent);
    item->setParent(parent); // owned by the parent, like a declared child
    return item;
}

QQuickItem *TextUtil::createSimpleTextField(
    QQuickItem *parent, const QVariant &style, bool selectable, const QString &autoSize, bool fullFormat)
{
    QVariantMap properties {{QStringLiteral("textStyle"), style}, {QStringLiteral("fullFormat"), fullFormat}};
    // An empty mode is not passed on, so the QML file's own default stays in force.
    if (!autoSize.isEmpty())
        properties.insert(QStringLiteral("autoSize"), autoSize);
    return createFromModule(parent, selectable ? "SelectableTextField.qml" : "SimpleTextField.qml", properties);
}

QQuickItem *TextUtil::createSimpleLabel(QQuickItem *parent, const QVariant &style)
{
    return createFromModule(parent, "SimpleLabel.qml", {{QStringLiteral("textStyle"), style}});
}
