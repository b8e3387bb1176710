#include "SubscriptionListSerializationFilter.h"

#include <QXmlStreamReader>

namespace {
// As for the subscribe answer: no real topic list comes near it, and a list nested deeper
// is refused rather than walked.
constexpr int MaxDepth = 256;
} // namespace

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
    int codeDepth = 0; // the depth of the `to-param` being read, 0 outside it
    QString code;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++depth > MaxDepth) {
                xml.raiseError(QStringLiteral("the topic list is nested more than %1 levels deep").arg(MaxDepth));
                break;
            }
            if (depth == 2 && xml.name() == QLatin1String("topic")) {
                inTopic = true;
                haveCode = false;
                code = QString(QLatin1String(""));
            } else if (depth == 3 && inTopic && !haveCode && xml.name() == QLatin1String("to-param")) {
                codeDepth = depth;
                haveCode = true;
            }
        } else if (xml.isCharacters()) {
            if (codeDepth > 0) // the code's text, that of nested elements included
                code += xml.text();
        } else if (xml.isEndElement()) {
            if (depth == codeDepth)
                codeDepth = 0;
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
