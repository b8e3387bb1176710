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
    // The endpoint's reader: the list as a QVariant. Only JSON (an array, or an object for
    // its "data") or well-formed XML whose root holds a `channel` is a feed; anything else
    // (an error page served with 200, also a well-formed XHTML one, a cut-off body) fails
    // the call, so it counts as a failed feed and not as a feed without indicators. A feed
    // without elements is still an answer.
    static HttpRequest::ResultReader resultReader();

private:
    static bool readJson(const QByteArray &body, Indicators &out);
    static bool readXml(const QByteArray &body, Indicators &out);
};
