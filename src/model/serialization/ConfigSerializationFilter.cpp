/*
 * Turns an XML configuration text into a ConfigVO in one forward pass of a pull parser. The
 * helpers and the nested loops share the reader's position: whoever meets a start element has to
 * read up to its end tag, or the enclosing loop would take its children for siblings. A parse
 * error makes the loops end early, so it is looked for once, after the pass, and the partly filled
 * result is then dropped. deserializeResult wraps read for an answer held in a variant and turns a
 * failure into an empty ConfigVO.
 */
#include "ConfigSerializationFilter.h"

#include <QSet>
#include <QXmlStreamReader>

namespace {

// Leaves the reader on the element's end tag. Text inside nested markup is joined in, so
// "a<b>c</b>" gives "ac" rather than an error.
QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Blank, negative, fractional or too large text gives 0: " 12 " is 12, while "-3" and "4294967296"
// are 0.
uint unsignedNumber(const QString &text)
{
    bool ok = false;
    const uint n = text.trimmed().toUInt(&ok);
    return ok ? n : 0;
}

// The children of one entry, first occurrence of each name.
template <class F> void readChildren(QXmlStreamReader &xml, F &&onChild)
{
    while (xml.readNextStartElement()) {
        // Copied before elementText moves the reader on, as xml.name() is just a view of the
        // current element's name.
        const QString name = xml.name().toString();
        onChild(name, elementText(xml));
    }
}

} // namespace

std::optional<ConfigVO> ConfigSerializationFilter::read(const QByteArray &text, QString *error)
{
    ConfigVO config;
    bool versionSeen = false;
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("config")) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("the root element is not \"config\"");
        return std::nullopt;
    }
    while (xml.readNextStartElement()) {
        const auto section = xml.name();
        if (section == QLatin1String("version")) {
            const QString v = elementText(xml);
            // A second version is still read, to get past it, but ignored. The flag decides, not
            // an empty text, so an empty first one wins.
            if (!versionSeen)
                config.version = v;
            versionSeen = true;
        } else if (section == QLatin1String("services")) {
            // A repeated section adds to the list: two sections with two and one services give
            // three.
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("service")) {
                    xml.skipCurrentElement();
                    continue;
                }
                auto s = QSharedPointer<ServiceVO>::create();
                s->type = xml.attributes().value(QLatin1String("type")).toString();
                s->source = xml.attributes().value(QLatin1String("source")).toString();
                bool seen = false;
                readChildren(xml, [&](const QString &name, const QString &value) {
                    if (name == QLatin1String("link") && !seen) {
                        s->link = value;
                        seen = true;
                    }
                });
                config.services.append(s);
            }
        } else if (section == QLatin1String("logins")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("login")) {
                    xml.skipCurrentElement();
                    continue;
                }
                auto l = QSharedPointer<LoginVO>::create();
                l->source = xml.attributes().value(QLatin1String("source")).toString();
                QSet<QString> seen;
                readChildren(xml, [&](const QString &name, const QString &value) {
                    // The value was consumed before this call, so returning here leaves the reader
                    // in step.
                    if (seen.contains(name))
                        return;
                    seen.insert(name);
                    if (name == QLatin1String("username"))
                        l->username = value;
                    else if (name == QLatin1String("password"))
                        l->password = value;
                });
                config.logins.append(l);
            }
        } else if (section == QLatin1String("indicatorcontent")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("indicator")) {
                    xml.skipCurrentElement();
                    continue;
                }
                auto c = QSharedPointer<IndicatorConfigVO>::create();
                c->dbId = unsignedNumber(xml.attributes().value(QLatin1String("dbId")).toString());
                QSet<QString> seen;
                readChildren(xml, [&](const QString &name, const QString &value) {
                    if (seen.contains(name))
                        return;
                    seen.insert(name);
                    if (name == QLatin1String("definition"))
                        c->definition = value;
                    else if (name == QLatin1String("facebookPostTemplate"))
                        c->facebookPostTemplate = value;
                    else if (name == QLatin1String("twitterPostTemplate"))
                        c->twitterPostTemplate = value;
                    else if (name == QLatin1String("linkURL"))
                        c->postLinkURL = value;
                    else if (name == QLatin1String("periodCovered"))
                        c->periodCovered = unsignedNumber(value);
                });
                config.indicatorConfigurations.append(c);
            }
        } else {
            // Without the skip, a "version" nested in here would pass for the section of that
            // name.
            xml.skipCurrentElement(); // "aboutcontent" and anything else
        }
    }
    // Reading on past the root's end tag brings out errors behind it, such as a second root
    // element. atEnd() is also true after an error, so the loop ends.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)")
                         .arg(xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber());
        return std::nullopt;
    }
    return config;
}

ConfigVO ConfigSerializationFilter::deserializeResult(const QVariant &answer)
{
    // An invalid variant ends here too.
    if (answer.typeId() != QMetaType::QString && answer.typeId() != QMetaType::QByteArray)
        return {};
    const QByteArray text = answer.typeId() == QMetaType::QString ? answer.toString().toUtf8() : answer.toByteArray();
    return read(text).value_or(ConfigVO {});
}
