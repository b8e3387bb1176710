#include "HtmlText.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:https?|ftp)://[A-Za-z0-9_-]+(?:\\.[A-Za-z0-9_-]+)+(?:[A-Za-z0-9_\\-.,@?^=%&;:/"
                       "~+#]*[A-Za-z0-9_\\-@?^=%&;/~+#])?"));
    return pattern;
}

QString anchor(const QString &target, const QString &escapedText)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), escapedText);
}
} // namespace

QString HtmlText::linkify(const QString &text)
{
    QString out;
    qsizetype from = 0;
    auto it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        const QString address = m.captured();
        out += anchor(address, address.toHtmlEscaped());
        from = m.capturedEnd();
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
    // An anchor with a quoted target and nothing else, its text without markup; or a bare tag.
    static const QRegularExpression piece(
        QStringLiteral("<a\\s+href\\s*=\\s*(?:\"([^\"<>]*)\"|'([^'<>]*)')\\s*>([^<]*)</a\\s*>"
                       "|<(/?)(b|i|em|strong|p|br|ul|ol|li|sub|sup)\\s*(/?)>"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = piece.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from).toHtmlEscaped();
        from = m.capturedEnd();
        if (m.capturedStart(5) >= 0) {
            out += QLatin1Char('<') + m.captured(4) + m.captured(5).toLower() + m.captured(6) + QLatin1Char('>');
            continue;
        }
        // The target as the page wrote it: entities such as "&amp;" in it stand for their characters.
        const QString written = m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
        QString target = written;
        target.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        target = target.trimmed();
        if (isOpenableLink(target))
            out += anchor(target, m.captured(3));
        else
            out += m.captured().toHtmlEscaped();
    }
    return out + html.mid(from).toHtmlEscaped();
}
