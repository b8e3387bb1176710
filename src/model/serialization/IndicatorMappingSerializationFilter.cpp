/*
 * Turns the code-mapping answer into a list of records. The public read and the endpoint's reader
 * share one conversion of the parsed document, but only the reader checks first that an array or
 * object came out of the parse, so only it can tell an unreadable answer from an empty list.
 */
#include "IndicatorMappingSerializationFilter.h"

#include "FeedValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

IndicatorMappingSerializationFilter::Mappings IndicatorMappingSerializationFilter::read(const QByteArray &body)
{
    return read(QJsonDocument::fromJson(body));
}

IndicatorMappingSerializationFilter::Mappings IndicatorMappingSerializationFilter::read(const QJsonDocument &doc)
{
    Mappings out;
    QJsonArray elements;
    if (doc.isArray())
        elements = doc.array();
    else if (doc.isObject()) // an object's member values are taken in turn
        for (const QJsonValue &v : doc.object())
            elements.append(v);
    for (const QJsonValue &element : std::as_const(elements)) {
        if (element.isNull())
            continue;
        // A non-null element that is no object reads as an empty object, so it still adds a
        // record, with id 0 and null texts.
        const QJsonObject o = element.toObject();
        IndicatorMappingVO m;
        m.indicatorDbId = FeedValue::wholeNumber(o.value(QLatin1String("dbId")));
        m.deliveryCode = FeedValue::text(o.value(QLatin1String("govDeliveryCode")));
        m.iCalFile = FeedValue::text(o.value(QLatin1String("calendarWizUrl")));
        out.append(m);
    }
    return out;
}

HttpRequest::ResultReader IndicatorMappingSerializationFilter::resultReader()
{
    return [](const QByteArray &body, QString &error) {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        // A failed parse gives a null document, which is neither; an empty array or object passes
        // and yields an empty list.
        if (!doc.isArray() && !doc.isObject()) {
            error = QStringLiteral("the answer is not a JSON mapping list");
            return QVariant();
        }
        return QVariant::fromValue(read(doc));
    };
}
