#pragma once

#include "platform/HttpService.h"

#include <QList>
#include <QSharedPointer>

class IndicatorVO;

// Reads the indicator feed: JSON (an array, or an object whose "data" holds it), else the
// RSS-like XML form. `read` never fails: an answer that cannot be read gives the empty
// list, and an element whose release time cannot be read is skipped with a diagnostic line.
class IndicatorSerializationFilter
{
public:
    using Indicators = QList<QSharedPointer<IndicatorVO>>;

    static Indicators read(const QByteArray &body);
    // The endpoint's reader: the list as a QVariant. An answer that is neither JSON nor
    // well-formed XML (an error page served with 200, a cut-off body) fails the call, so it
    // counts as a failed feed and not as a feed without indicators. A well-formed feed
    // without elements is still an answer.
    static HttpRequest::ResultReader resultReader();

private:
    static bool readJson(const QByteArray &body, Indicators &out);
    static bool readXml(const QByteArray &body, Indicators &out);
};
