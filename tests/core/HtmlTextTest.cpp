#include "utils/HtmlText.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
QString a(const QString &address)
{
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(address);
}
} // namespace

TEST(HtmlTextLinkify, AddressesBecomeOneAnchorEachAtTheirPlace)
{
    const struct
    {
        QString text;
        QString html;
    } cases[] = {
        {"No address here.", "No address here."}, {"", ""},
        {"See http://www.quorvel.example/econ/.", "See " + a("http://www.quorvel.example/econ/") + "."},
        {"Twice: https://a.example/x and https://a.example/x, done",
            "Twice: " + a("https://a.example/x") + " and " + a("https://a.example/x") + ", done"},
        {"ftp://files.example.org/data.csv: here", a("ftp://files.example.org/data.csv") + ": here"},
        {"http://a.example/q?x=1&y=2#top",
            "<a href=\"http://a.example/q?x=1&amp;y=2#top\">"
            "http://a.example/q?x=1&amp;y=2#top</a>"},
        {"https://a.example:8080/p", a("https://a.example:8080/p")},
        {"http://localhost/x stays text", "http://localhost/x stays text"}, // a host needs two labels
        {"mailto:me@example.org is no web address", "mailto:me@example.org is no web address"},
        {"(http://a.example/p)", "(" + a("http://a.example/p") + ")"},
        // Only what may open is a link: cut before the punctuation that spoils the address...
        {"At http://www.example.com;jsessionid=1 now", "At " + a("http://www.example.com") + ";jsessionid=1 now"},
        {"http://a.example,http://b.example/x", a("http://a.example") + "," + a("http://b.example/x")},
        {"http://a.example/x,http://b.example/y", a("http://a.example/x,http://b.example/y")}, // one path
        // ...or text, when no start of it opens the host it names, or a user part names another.
        {"See http://a.example..b/x now", "See http://a.example..b/x now"},
        {"http://www.agency.gov@evil.example/", "http://www.agency.gov@evil.example/"},
        {"http://www.agency.gov@evil.example/x or https://www.agency.gov",
            "http://www.agency.gov@evil.example/x or " + a("https://www.agency.gov")},
        {"ftp://f.example/~u/;p:q@r", a("ftp://f.example/~u/;p:q@r")}, // "@" in the path is no user part
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlText::linkify(c.text), c.html) << c.text.toStdString();
}

TEST(HtmlTextLinkify, MarkupOfTheTextStaysText)
{
    EXPECT_EQ(HtmlText::linkify("Sales <b>rose</b> & <img src=\"http://evil.example/x.png\">"),
        "Sales &lt;b&gt;rose&lt;/b&gt; &amp; &lt;img src=&quot;" + a("http://evil.example/x.png") + "&quot;&gt;");
    EXPECT_EQ(HtmlText::linkify("<a href=\"javascript:alert(1)\">x</a>"),
        "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;");
    // An address cannot carry markup out of its anchor.
    EXPECT_EQ(HtmlText::linkify("http://a.example/<script>"), a("http://a.example/") + "&lt;script&gt;");
}

TEST(HtmlTextKeepLinks, WebAndMailAnchorsStayEverythingElseIsEscaped)
{
    const struct
    {
        QString html;
        QString shown;
    } cases[] = {
        {"See the <a href=\"https://www.quorvel.example/nrc/\">definitions</a>.",
            "See the <a href=\"https://www.quorvel.example/nrc/\">definitions</a>."},
        {"<A HREF='http://a.example/?a=1&amp;b=2'>x</A>", "<a href=\"http://a.example/?a=1&amp;b=2\">x</a>"},
        {"<a href=\"mailto:help@quorvel.example\">Write</a>", "<a href=\"mailto:help@quorvel.example\">Write</a>"},
        {"<a href=\"javascript:alert(1)\">x</a>", "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"file:///etc/passwd\">x</a>", "&lt;a href=&quot;file:///etc/passwd&quot;&gt;x&lt;/a&gt;"},
        // Only the target of an anchor is kept; one without a target stays text.
        {"<a href=\"http://a.example/\" onclick=\"x()\">x</a>", "<a href=\"http://a.example/\">x</a>"},
        {"See the <a class='ext' href=\"https://a.example/d/\" target=\"_blank\">definitions</a>.",
            "See the <a href=\"https://a.example/d/\">definitions</a>."},
        {"<a title=\"href='http://a.example/'\">x</a>",
            "&lt;a title=&quot;href='http://a.example/'&quot;&gt;x&lt;/a&gt;"},
        // Character references read as their characters; a bare "&" is escaped.
        {"R&amp;D&nbsp;spending&#8217;s rise &#x2013; AT&T &lt;b&gt;",
            "R&amp;D&nbsp;spending&#8217;s rise &#x2013; AT&amp;T &lt;b&gt;"},
        {"<img src=\"http://evil.example/x.png\">", "&lt;img src=&quot;http://evil.example/x.png&quot;&gt;"},
        {"Plain <b>bold</b><br/>and <i>italic</i> & more", "Plain <b>bold</b><br/>and <i>italic</i> &amp; more"},
        {"<p style=\"color:red\">x</p>", "&lt;p style=&quot;color:red&quot;&gt;x</p>"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlText::keepLinks(c.html), c.shown) << c.html.toStdString();
}

TEST(HtmlTextLinks, OnlyWebAndMailAddressesOpen)
{
    for (const char *link : {"http://a.example/x", "https://a.example", "ftp://f.example/d", "mailto:me@example.org"})
        EXPECT_TRUE(HtmlText::isOpenableLink(QString::fromLatin1(link))) << link;
    for (const char *link : {"", "javascript:alert(1)", "file:///etc/passwd", "brevanta://x", "http://", "a.example"})
        EXPECT_FALSE(HtmlText::isOpenableLink(QString::fromLatin1(link))) << link;
    EXPECT_FALSE(HtmlText::isWebAddress("mailto:me@example.org"));
}

TEST(HtmlTextLinks, EveryAddressMadeALinkOpens)
{
    // Characters a web address may carry in a text that a strict reading of the address refuses.
    for (const char *address : {"http://a.example/x^y", "http://a.example/up/100%", "https://a.example/q?a=1&b=2#x",
             "ftp://f.example/~u/;p:q@r"}) {
        const QString text = QString::fromLatin1(address);
        ASSERT_EQ(HtmlText::linkify(text), a(text.toHtmlEscaped())) << address;
        EXPECT_TRUE(HtmlText::isOpenableLink(text)) << address;
    }
    // Every anchor that the highlight makes passes the check that opens it.
    static const QRegularExpression target(QStringLiteral("<a href=\"([^\"]*)\">"));
    for (const char *text : {"http://www.example.com;jsessionid=1", "http://a.example,http://b.example",
             "http://a.example..b/x", "http://www.agency.gov@evil.example/", "https://a.example:8080:1/x",
             "http://a.example:/p", "http://a.example.,b/x", "http://a_b.example/x"}) {
        auto it = target.globalMatch(HtmlText::linkify(QString::fromLatin1(text)));
        while (it.hasNext()) {
            const QString link = it.next().captured(1).replace(QLatin1String("&amp;"), QLatin1String("&"));
            EXPECT_TRUE(HtmlText::isOpenableLink(link)) << text << " links " << link.toStdString();
            EXPECT_TRUE(QUrl(link).userInfo().isEmpty()) << link.toStdString();
        }
    }
    // A report address as the feed writes it, with a blank.
    EXPECT_TRUE(HtmlText::isWebAddress("https://www.quorvel.example/files/June Report.pdf"));
}

TEST(HtmlTextLinks, AnAddressLinksItsLongestStartThatOpensHoweverLongItsTail)
{
    // The link read the slow way: the longest start of the address that opens, cut before
    // punctuation only, every cut read.
    const auto longestOpenable = [](const QString &address, qsizetype hostEnd) {
        for (qsizetype length = address.size(); length >= hostEnd; --length) {
            const bool cutsWord = length < address.size()
                && (address.at(length).isLetterOrNumber() || QStringLiteral("_-.").contains(address.at(length)));
            if (!QStringLiteral(".,:").contains(address.at(length - 1)) && !cutsWord
                && HtmlText::isWebAddress(address.left(length)))
                return address.left(length);
        }
        return QString();
    };
    const QString host = QStringLiteral("http://a.example");
    const QString alphabet = QStringLiteral("a1_-.,?^=%&;:/~+#"); // no "@": a user part never links
    QRandomGenerator random(7);
    for (int i = 0; i < 3000; ++i) {
        QString text = host;
        for (int n = int(random.bounded(1, 24)); n > 0; --n)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        // The address found ends before trailing ".", "," and ":".
        qsizetype found = text.size();
        while (QStringLiteral(".,:").contains(text.at(found - 1)))
            --found;
        const QString link = longestOpenable(text.left(found), host.size());
        const QString expected
            = link.isEmpty() ? text.toHtmlEscaped() : a(link.toHtmlEscaped()) + text.mid(link.size()).toHtmlEscaped();
        EXPECT_EQ(HtmlText::linkify(text), expected) << text.toStdString();
    }

    // A port that does not read and a long path: the host alone, without a read of each cut.
    const QString tail = QStringLiteral("a/").repeated(20000);
    EXPECT_EQ(HtmlText::linkify(QStringLiteral("http://a.example:x/") + tail),
        a("http://a.example") + QStringLiteral(":x/") + tail);
}
