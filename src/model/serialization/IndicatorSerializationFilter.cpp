/*
 * Turns a feed answer into indicator records, trying JSON first and XML when the JSON reading
 * fails. Both readers append to a list the caller hands in and report by their return value
 * whether the answer was a feed at all. Within a feed, an element whose release time cannot be
 * read is logged and dropped while the others stay. When both readers fail, `read` gives an empty
 * list, whereas the endpoint's reader sets an error.
 */
#include "IndicatorSerializationFilter.h"

#include "FeedValue.h"
#include "model/vo/IndicatorVO.h"
#include "platform/Diagnostics.h"
#include "utils/EasternTime.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

namespace {

// "displaySymbol" 3, 4 and 5 mark a change that is not statistically significant.
bool notSignificant(double symbol)
{
    // NaN, which an absent symbol gives, equals none of the three, so such a change is not marked.
    return symbol == 3 || symbol == 4 || symbol == 5;
}

// Elements the JSON form skips without reading them.
bool skipped(const QJsonValue &v)
{
    // What is skipped here leaves no diagnostic line. `true`, a non-empty text or a nested list is
    // let through and then dropped by readJson with one, because it has no release time.
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
    case QJsonValue::Double:
        return true;
    case QJsonValue::Bool:
        return !v.toBool();
    case QJsonValue::String:
        return v.toString().isEmpty();
    default:
        return false;
    }
}

// The XML form's second date form, "Fri, 09 Aug 2013 10:00:00 EDT". Its zone word counts:
// a winter "EST" date is five hours behind universal time, not four.
QDateTime datedForm(const QStringList &w)
{
    // The position in this list plus one is the month number: "Aug" stands at index 7 and gives 8.
    // The names are fixed English ones, independent of the device's language.
    static const QStringList months
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Split at blanks, the example gives "Fri,", "09", "Aug", "2013", "10:00:00" and "EDT". The
    // weekday is not checked, and the zone word may be missing, so five words are enough.
    if (w.size() < 5)
        return {};
    bool dayOk = false, yearOk = false;
    const int day = w[1].toInt(&dayOk);
    const int year = w[3].toInt(&yearOk);
    // Only the first three letters count, so "August" works too; an unknown name gives index -1,
    // hence month 0, which is refused below.
    const int month = int(months.indexOf(w[2].left(3))) + 1;
    const QTime time = QTime::fromString(w[4], QStringLiteral("H:m:s"));
    const QDate date(year, month, day);
    if (!dayOk || !yearOk || month == 0 || !date.isValid() || !time.isValid())
        return {};
    return EasternTime::toDeviceTime(date, time, w.size() > 5 ? QStringView(w[5]) : QStringView());
}

} // namespace

IndicatorSerializationFilter::Indicators IndicatorSerializationFilter::read(const QByteArray &body)
{
    Indicators out;
    if (readJson(body, out))
        return out;
    out.clear();
    if (readXml(body, out))
        return out;
    // readXml may have appended items before it met an error, so the partly filled list is not
    // returned.
    return {};
}

HttpRequest::ResultReader IndicatorSerializationFilter::resultReader()
{
    return [](const QByteArray &body, QString &error) {
        Indicators out;
        if (readJson(body, out))
            return QVariant::fromValue(out);
        // The XML reader appends, so it has to start from an empty list.
        out.clear();
        if (readXml(body, out))
            return QVariant::fromValue(out);
        error = QStringLiteral("the answer is neither a JSON nor an XML feed");
        return QVariant();
    };
}

bool IndicatorSerializationFilter::readJson(const QByteArray &body, Indicators &out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A body that does not parse as JSON ends here with `out` untouched, which leaves the XML
    // reader its turn.
    if (error.error != QJsonParseError::NoError)
        return false;
    QJsonArray items;
    if (doc.isArray())
        items = doc.array();
    else if (doc.isObject())
        items = doc.object().value(QLatin1String("data")).toArray(); // none, null or not a list: nothing
    else
        return false;

    for (const QJsonValue &element : std::as_const(items)) {
        if (skipped(element))
            continue;
        const QJsonObject o = element.toObject();
        const QJsonValue released = o.value(QLatin1String("dateTimeReleased"));
        const QDateTime pubDate = FeedValue::releaseTime(FeedValue::text(released));
        if (!element.isObject() || !pubDate.isValid()) {
            // One broken indicator costs only itself, not the whole feed.
            diag(QStringLiteral("IndicatorSerializationFilter: skipped an indicator (dbId %1) without a readable "
                                "dateTimeReleased")
                     .arg(FeedValue::text(o.value(QLatin1String("dbId")))));
            continue;
        }
        // Captures the element by reference, so it is valid only within this turn of the loop.
        const auto text = [&o](const char *key) { return FeedValue::text(o.value(QLatin1String(key))); };
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setProgramCode(text("programCode"));
        vo->setDbId(FeedValue::wholeNumber(o.value(QLatin1String("dbId"))));
        // The member called "title" holds the long title; the short one comes from
        // "programAnnotation".
        vo->setTitle(text("programAnnotation"));
        vo->setTitleLong(text("title"));
        // The highlight wins over the description when it has any text. If both are empty or
        // absent, the record gets an empty text instead of the null one that FeedValue::text gives
        // for an absent member.
        const QString highlight = text("brHighlight");
        const QString description = highlight.isEmpty() ? text("description") : highlight;
        vo->setDescription(description.isEmpty() ? QStringLiteral("") : FeedValue::removeTags(description));
        vo->setPubDate(pubDate);
        vo->setInfoDate(text("statPeriod"));
        vo->setPercentChange(text("change"));
        vo->setPercentChangeUnit(text("changeUnit"));
        vo->setRateChange(text("value"));
        vo->setRateChangeUnitOfMeasure(text("unitsOfMeasure"));
        vo->setLink(text("link"));
        vo->setSeasonallyAdjusted(text("seasonallyAdjusted"));
        vo->setPeriodicity(text("periodicity"));
        // A symbol sent as the text "3" counts like the number 3; null and the empty text give 0,
        // an absent member NaN.
        const double symbol = FeedValue::number(o.value(QLatin1String("displaySymbol")));
        vo->setDisplaySymbol(symbol);
        vo->setIsNotSignificant(notSignificant(symbol));
        vo->setPdfURL(text("brPdfUrl"));
        vo->setICalFile(text("iCalFile"));
        vo->setNewIndicator(true);
        out.append(vo);
    }
    return true;
}

bool IndicatorSerializationFilter::readXml(const QByteArray &body, Indicators &out)
{
    // Each nested loop below walks the children of one element: readNextStartElement() returns
    // false at the end of the element it is in. A child must therefore be read or skipped to its
    // own end before the next call, or the loop would descend into it. The root's name is not
    // checked, only that it holds a channel.
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement())
        return false;
    // A well-formed page that is not a feed (an XHTML maintenance page) has no channel.
    bool hasChannel = false;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("channel")) {
            xml.skipCurrentElement();
            continue;
        }
        hasChannel = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("item")) {
                xml.skipCurrentElement();
                continue;
            }
            // A missing child or attribute gives the empty text; the first of two equal children counts.
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            QHash<QString, QString> child;
            // The item's attribute is read before this loop, because the reader drops attributes
            // once it moves on to the children.
            while (xml.readNextStartElement()) {
                const QString key = xml.name().toString();
                // Markup nested in a child adds its text to the value; without
                // IncludeChildElements it would raise an error and fail the whole feed. The call
                // stops at the child's end tag, ready for the next sibling.
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!child.contains(key))
                    child.insert(key, value);
            }
            // An error also ends the loop above, so without this check a half-read item would go
            // on to be converted.
            if (xml.hasError())
                return false;
            const auto text = [&child](const char *key) {
                const QString v = child.value(QLatin1String(key));
                return v.isNull() ? QStringLiteral("") : v;
            };
            QDateTime pubDate = FeedValue::releaseTime(text("pubDate"));
            // The numeric form is tried first; the form with a month name and zone word only when
            // that fails.
            if (!pubDate.isValid())
                pubDate = datedForm(text("pubDate").split(QLatin1Char(' '), Qt::SkipEmptyParts));
            if (!pubDate.isValid()) {
                diag(
                    QStringLiteral("IndicatorSerializationFilter: skipped an item (dbId %1) without a readable pubDate")
                        .arg(text("dbId")));
                continue;
            }
            auto vo = QSharedPointer<IndicatorVO>::create();
            // This form sets no program code, link, seasonal adjustment or periodicity; those stay
            // as a new IndicatorVO has them.
            vo->setTitle(name.isNull() ? QStringLiteral("") : name);
            vo->setTitleLong(text("title"));
            vo->setDescription(FeedValue::removeTags(text("description")));
            vo->setDbId(FeedValue::wholeNumber(QJsonValue(text("dbId"))));
            vo->setPubDate(pubDate);
            vo->setInfoDate(text("infoDate"));
            vo->setPercentChange(text("percentChange"));
            vo->setRateChange(text("rateChange"));
            vo->setPdfURL(text("pdf"));
            vo->setRateChangeUnitOfMeasure(text("unitsOfMeasure"));
            vo->setPercentChangeUnit(text("changeUnit"));
            vo->setICalFile(text("iCalFile"));
            // A missing child is the empty text here and so gives 0, where the JSON form gives NaN
            // for an absent member.
            const double symbol = FeedValue::number(QJsonValue(text("displaySymbol")));
            vo->setDisplaySymbol(symbol);
            vo->setIsNotSignificant(notSignificant(symbol));
            vo->setNewIndicator(true);
            out.append(vo);
        }
    }
    while (!xml.atEnd()) // nothing but comments and blanks may follow the root
        xml.readNext();
    // An error met in the loops above makes atEnd() true at once, so it is still reported here and
    // a cut-off body fails.
    return !xml.hasError() && hasChannel;
}
