#include "HtmlText.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("((?:https?|ftp)://[A-Za-z0-9_-]+(?:\\.[A-Za-z0-9_-]+)+)(?:[A-Za-z0-9_\\-.,@?^=%&;:/"
                       "~+#]*[A-Za-z0-9_\\-@?^=%&;/~+#])?"));
    return pattern;
}

QString anchor(const QString &target, const QString &escapedText)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), escapedText);
}
} // namespace

namespace {
// A letter, digit, "_", "-" or ".": a cut before one would split a word or a host name.
bool continuesWord(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// The length of the longest start of a found address that may open: no shorter than its
// host (`hostEnd`), not ending in ".", "," or ":", and cut only before punctuation, never
// inside a word or a host name ("http://a.example..b" has no such start). 0 when none. An
// address with a user part ("http://a.gov@b.example/") opens another host than the one it
// seems to name: never a link.
qsizetype openableLength(QStringView address, qsizetype hostEnd)
{
    qsizetype authorityEnd = hostEnd;
    for (; authorityEnd < address.size(); ++authorityEnd) {
        const QChar c = address.at(authorityEnd);
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            break;
        if (c == QLatin1Char('@'))
            return 0;
    }
    for (qsizetype length = address.size(); length >= hostEnd; --length) {
        const QChar last = address.at(length - 1);
        if (last == QLatin1Char('.') || last == QLatin1Char(',') || last == QLatin1Char(':'))
            continue;
        if (length < address.size() && continuesWord(address.at(length)))
            continue;
        if (HtmlText::isWebAddress(address.left(length).toString()))
            return length;
        // Every start that reaches past the host and port has the same ones, and a path, query
        // or fragment never spoils a tolerant read: one such start that fails, they all fail
        // (a long tail would otherwise be read once for each of its cuts).
        if (length > authorityEnd)
            length = authorityEnd + 1;
    }
    return 0;
}
} // namespace

QString HtmlText::linkify(const QString &text)
{
    QString out;
    qsizetype from = 0;
    qsizetype searchFrom = 0;
    QRegularExpressionMatch m;
    while ((m = addressPattern().match(text, searchFrom)).hasMatch()) {
        const QStringView address = m.capturedView();
        const qsizetype length = openableLength(address, m.capturedLength(1));
        if (length == 0) {
            // Text as it stands; an address inside it ("a.example,http://b.example") is looked for.
            searchFrom = m.capturedStart() + 1;
            continue;
        }
        out += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        const QString link = address.left(length).toString();
        out += anchor(link, link.toHtmlEscaped());
        from = searchFrom = m.capturedStart() + length;
    }
    return out + text.mid(from).toHtmlEscaped();
}

bool HtmlText::isWebAddress(const QString &link)
{
    // Read as a browser would: a "^", a lone "%" or a blank is encoded, not a reason to refuse.
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"));
}

bool HtmlText::isOpenableLink(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    return isWebAddress(link) || (url.isValid() && url.scheme().toLower() == QLatin1String("mailto"));
}

QString HtmlText::keepLinks(const QString &html)
{
    // An anchor with quoted attributes and a text without markup; a bare formatting tag; or a
    // character reference, which reads as its character and can form no markup.
    static const QRegularExpression token(
        QStringLiteral("<a((?:\\s+[A-Za-z][-A-Za-z0-9_:.]*\\s*=\\s*(?:\"[^\"<>]*\"|'[^'<>]*'))+)\\s*>([^<]*)</a\\s*>"
                       "|<(/?)(b|i|em|strong|p|br|ul|ol|li|sub|sup)\\s*(/?)>"
                       "|&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("([-A-Za-z0-9_:.]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    QString out;
    qsizetype from = 0;
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from).toHtmlEscaped();
        from = m.capturedEnd();
        if (m.capturedStart(4) >= 0) {
            out += QLatin1Char('<') + m.captured(3) + m.captured(4).toLower() + m.captured(5) + QLatin1Char('>');
            continue;
        }
        if (m.capturedStart(1) < 0) {
            out += m.captured();
            continue;
        }
        // Only the target is kept (no handlers, styles or windows); without one it is text.
        QString written;
        bool hasTarget = false;
        auto attributes = attribute.globalMatch(m.captured(1));
        while (attributes.hasNext() && !hasTarget) {
            const QRegularExpressionMatch a = attributes.next();
            if (a.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) != 0)
                continue;
            hasTarget = true;
            written = a.capturedStart(2) >= 0 ? a.captured(2) : a.captured(3);
        }
        // The target as the page wrote it: entities such as "&amp;" in it stand for their characters.
        QString target = written;
        target.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        target = target.trimmed();
        if (hasTarget && isOpenableLink(target))
            out += anchor(target, m.captured(2));
        else
            out += m.captured().toHtmlEscaped();
    }
    return out + html.mid(from).toHtmlEscaped();
}
