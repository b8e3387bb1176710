#pragma once

#include "model/vo/IndicatorMappingVO.h"
#include "platform/HttpService.h"

#include <QList>

class QJsonDocument;

// Reads the code-mapping list (JSON): one record per non-null element, in list order.
// An answer that is not JSON gives the empty list.
class IndicatorMappingSerializationFilter
{
public:
    using Mappings = QList<IndicatorMappingVO>;

    static Mappings read(const QByteArray &body);
    // The endpoint's reader. An answer that is not JSON (an error page served with 200, a
    // cut-off body) fails the call, so the indicators keep their stored calendar addresses
    // and topic codes instead of losing them to an empty list.
    static HttpRequest::ResultReader resultReader();

private:
    static Mappings read(const QJsonDocument &doc);
};
