/*
 * Parses a small CSS dialect into rules by selector and a list of font sources. Comments are
 * stripped first; then each block is cut out by its braces and split into entries, and each value
 * becomes a string, number, boolean, colour, image URL or list. Malformed entries are skipped with
 * a diagnostic line, and the rules already read are kept. The image folder is built into the URLs
 * at parse time, which is why a different folder needs a new parse.
 */
#include "style/StyleSheet.h"

#include "platform/Diagnostics.h"

#include <QColor>
#include <QRegularExpression>

namespace {

QString stripComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            out += c;
        } else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
            // A space takes the comment's place so the words on either side do not join. An
            // unclosed comment runs to the end of the text.
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at `sep` outside quotes and parentheses.
QStringList splitTopLevel(const QString &text, QChar sep)
{
    // Quotes and parentheses stay in the parts: Embed("a,b.png"), 2 split at commas gives two
    // parts, not three. Empty parts are kept, so empty text yields one empty part.
    QStringList parts;
    QString current;
    QChar quote;
    int depth = 0;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A stray closing parenthesis must not push the depth below zero, or later separators
            // would be missed.
            depth = qMax(0, depth - 1);
        } else if (c == sep && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString unquote(const QString &text)
{
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

// "font-size" -> "fontSize"
QString camelName(const QString &name)
{
    QString out;
    bool upper = false;
    for (const QChar c : name) {
        if (c == u'-') {
            upper = true;
        } else {
            out += upper ? c.toUpper() : c;
            upper = false;
        }
    }
    return out;
}

// Argument of Embed(...) or url(...): Embed("x.png"), Embed(source="x.png"), url(x.png).
QString functionArgument(const QString &inner)
{
    QString arg = inner.trimmed();
    static const QRegularExpression named(QStringLiteral("^source\\s*=\\s*"));
    arg.remove(named);
    return unquote(arg.trimmed());
}

// The leading colon has to be tested before the general one: :/a/b.png becomes qrc:/a/b.png,
// whereas other text with a colon is returned as it is. Only a bare file name depends on the
// density folder: a.png with medRes gives qrc:/assets/images/medRes/a.png.
QString imageUrl(const QString &path, const QString &imageFolder)
{
    if (path.startsWith(u':'))
        return QStringLiteral("qrc") + path;
    if (path.contains(u':')) // already a URL
        return path;
    if (path.contains(u'/'))
        return QStringLiteral("qrc:/") + (path.startsWith(u'/') ? path.mid(1) : path);
    return QStringLiteral("qrc:/assets/images/%1/%2").arg(imageFolder, path);
}

QVariant parseScalar(const QString &raw, const QString &imageFolder)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return {};
    // Quoted text is settled first, so "12" or "true" in quotes stays a string.
    if (text.front() == u'"' || text.front() == u'\'')
        return unquote(text);
    static const QRegularExpression function(
        QStringLiteral("^(Embed|url)\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = function.match(text); m.hasMatch())
        return imageUrl(functionArgument(m.captured(2)), imageFolder);
    static const QRegularExpression hexColour(QStringLiteral("^(#|0x)([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    if (const auto m = hexColour.match(text); m.hasMatch()) {
        QString digits = m.captured(2);
        // Each short digit is doubled: 0af becomes 00aaff.
        if (digits.size() == 3)
            digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
        return QColor(QStringLiteral("#") + digits);
    }
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    static const QRegularExpression number(QStringLiteral("^([-+]?(\\d+\\.?\\d*|\\.\\d+))(px)?$"));
    // The unit px is dropped, so 12px gives 12.0, while 12em does not match and stays text.
    if (const auto m = number.match(text); m.hasMatch())
        return m.captured(1).toDouble();
    return text;
}

} // namespace

QVariant StyleSheet::parseValue(const QString &text, const QString &imageFolder)
{
    const QStringList items = splitTopLevel(text, u',');
    if (items.size() == 1)
        return parseScalar(items.front(), imageFolder);
    QVariantList list;
    for (const QString &item : items)
        list << parseScalar(item, imageFolder);
    return list;
}

StyleSheet StyleSheet::parse(const QString &source, const QString &imageFolder)
{
    StyleSheet sheet;
    const QString text = stripComments(source);
    qsizetype pos = 0;
    auto fail = [](const QString &what) { diag(QStringLiteral("StyleSheet: skipped %1").arg(what)); };

    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'{', pos);
        const qsizetype semicolon = text.indexOf(u';', pos);
        QString head = text.mid(pos, (open < 0 ? text.size() : open) - pos).trimmed();
        // Statement at-rules such as @namespace end at a semicolon before any block.
        if (head.startsWith(u'@') && semicolon >= 0 && (open < 0 || semicolon < open)) {
            pos = semicolon + 1;
            continue;
        }
        if (open < 0) {
            if (!head.isEmpty())
                fail(QStringLiteral("trailing text \"%1\"").arg(head.left(40)));
            break;
        }
        // Find the matching close brace (nested blocks only appear in rules we skip).
        int depth = 0;
        qsizetype close = open;
        for (; close < text.size(); ++close) {
            if (text.at(close) == u'{')
                ++depth;
            else if (text.at(close) == u'}' && --depth == 0)
                break;
        }
        if (close >= text.size()) {
            fail(QStringLiteral("unclosed rule \"%1\"").arg(head.left(40)));
            // Without the closing brace no later block can be told apart, so parsing stops and the
            // rules read so far are returned.
            break;
        }
        const QString body = text.mid(open + 1, close - open - 1);
        // Moved on before the body is judged, so a skipped rule is not read again.
        pos = close + 1;

        if (body.contains(u'{')) {
            fail(QStringLiteral("nested rule \"%1\"").arg(head.left(40)));
            continue;
        }
        Declaration declaration;
        // Splitting outside quotes and parentheses keeps a semicolon within url(...) part of its
        // value.
        for (const QString &entry : splitTopLevel(body, u';')) {
            if (entry.trimmed().isEmpty())
                continue;
            // Only the first colon separates name and value, so src: url(qrc:/x.ttf) keeps its
            // second one.
            const qsizetype colon = entry.indexOf(u':');
            const QString name = colon < 0 ? QString() : camelName(entry.left(colon).trimmed());
            if (name.isEmpty() || entry.mid(colon + 1).trimmed().isEmpty()) {
                fail(QStringLiteral("declaration \"%1\" in \"%2\"").arg(entry.trimmed().left(40), head.left(40)));
                continue;
            }
            declaration.insert(name, parseValue(entry.mid(colon + 1), imageFolder));
        }

        if (head.compare(QLatin1String("@font-face"), Qt::CaseInsensitive) == 0) {
            QString src = declaration.value(QStringLiteral("src")).toString();
            // qrc:/x.ttf becomes :/x.ttf, the path form that Qt's file functions accept.
            if (src.startsWith(QLatin1String("qrc:")))
                src = src.mid(3);
            if (src.isEmpty())
                fail(QStringLiteral("@font-face without src"));
            else
                sheet.m_fontSources << src;
            continue;
        }
        if (head.startsWith(u'@')) {
            fail(QStringLiteral("at-rule \"%1\"").arg(head.left(40)));
            continue;
        }
        // Accepts global, .name, Type and Type:state. A descendant selector such as "A B" is
        // refused without losing the others in the same list.
        static const QRegularExpression validSelector(
            QStringLiteral("^(global|\\.[A-Za-z_][\\w-]*|[A-Za-z_][\\w]*(:[A-Za-z_][\\w]*)?)$"));
        for (QString selector : splitTopLevel(head, u',')) {
            selector = selector.trimmed();
            if (const qsizetype bar = selector.indexOf(u'|'); bar >= 0)
                selector = selector.mid(bar + 1);
            if (!validSelector.match(selector).hasMatch()) {
                fail(QStringLiteral("selector \"%1\"").arg(selector.left(40)));
                continue;
            }
            // The entry is created even for an empty body, so .a {} counts as declared. Rules
            // merge by property: fontSize 12 and color red, followed by a rule with fontSize 14,
            // leave fontSize 14 and color red.
            Declaration &target = sheet.m_rules[selector];
            for (auto it = declaration.cbegin(); it != declaration.cend(); ++it)
                target.insert(it.key(), it.value()); // a later rule for the same selector wins
        }
    }
    return sheet;
}

// The pointer leads into this sheet's own rules, so it must not be kept once the sheet is
// replaced, as StyleManager::load() does.
const StyleSheet::Declaration *StyleSheet::declaration(const QString &selector) const
{
    const auto it = m_rules.constFind(selector);
    return it == m_rules.cend() ? nullptr : &it.value();
}

QStringList StyleSheet::propertyNames() const
{
    QSet<QString> names;
    for (const Declaration &d : m_rules)
        for (auto it = d.cbegin(); it != d.cend(); ++it)
            names.insert(it.key());
    // The set has no fixed order, so sorting makes the result repeatable.
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}
