#include "IndicatorHistorySerializationFilter.h"

#include <QJsonDocument>

HttpRequest::ResultReader IndicatorHistorySerializationFilter::resultReader()
{
    return [](const QByteArray &body, QString &error) {
        if (!QJsonDocument::fromJson(body).isObject()) {
            error = QStringLiteral("the answer is not a history document");
            return QVariant();
        }
        return QVariant(QString::fromUtf8(body));
    };
}
