#include "SubscriptionListSerializationFilter.h"

#include <QXmlStreamReader>

std::optional<QStringList> SubscriptionListSerializationFilter::result(
    const QVariant &, const QVariant &answer, QString *error) const
{
    QStringList codes;
    if (answer.typeId() != QMetaType::QString && answer.typeId() != QMetaType::QByteArray)
        return codes;

    QXmlStreamReader xml(answer.toString());
    int depth = 0;
    bool inTopic = false;
    bool haveCode = false;
    QString code;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("topic")) {
                inTopic = true;
                haveCode = false;
                code = QString(QLatin1String(""));
            } else if (depth == 3 && inTopic && !haveCode && xml.name() == QLatin1String("to-param")) {
                code = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                haveCode = true;
                --depth; // readElementText stops on the element's end
            }
        } else if (xml.isEndElement()) {
            if (depth == 2 && inTopic) {
                codes.append(code);
                inTopic = false;
            }
            --depth;
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return std::nullopt;
    }
    return codes;
}
