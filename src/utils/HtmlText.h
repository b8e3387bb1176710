#pragma once

#include <QString>

// Feed and configuration texts shown as rich text. Nothing of such a text may render as
// markup of its own (remote images, injected links): it is escaped, and only the links
// made or kept here are anchors.
class HtmlText
{
public:
    // The text escaped, with every web address ("http", "https" or "ftp" + "://", a host of
    // two or more labels, an optional tail not ending in ".", "," or ":") made one anchor
    // whose target and text are the address. Only what may open becomes a link: an address
    // that does not is cut before the punctuation that spoils it ("http://a.example;x=1"
    // links "http://a.example"), or stays text when no start of it opens or it has a user
    // part. A text without an address comes back unchanged.
    static QString linkify(const QString &text);

    // The text escaped, except anchors whose target is a web or mail address (their other
    // attributes dropped), a few plain formatting tags without attributes (b, i, em, strong,
    // p, br, ul, ol, li, sub, sup) and character references such as "&amp;".
    static QString keepLinks(const QString &html);

    // An absolute "http", "https" or "ftp" address with a host.
    static bool isWebAddress(const QString &link);
    // Whether an anchor's target may be opened with the system: a web or "mailto" address.
    static bool isOpenableLink(const QString &link);
};
