#pragma once

#include "platform/HttpService.h"

#include <QList>
#include <QSharedPointer>

class IndicatorVO;

// Reads the indicator feed: JSON (an array, or an object whose "data" holds it), else the
// RSS-like XML form. Never fails: an answer that cannot be read gives the empty list, and
// an element whose release time cannot be read is skipped with a diagnostic line.
class IndicatorSerializationFilter
{
public:
    using Indicators = QList<QSharedPointer<IndicatorVO>>;

    static Indicators read(const QByteArray &body);
    // The endpoint's reader: the list as a QVariant.
    static HttpRequest::ResultReader resultReader();

private:
    static bool readJson(const QByteArray &body, Indicators &out);
    static bool readXml(const QByteArray &body, Indicators &out);
};
