#pragma once

#include "model/vo/IndicatorMappingVO.h"
#include "platform/HttpService.h"

#include <QList>

// Reads the code-mapping list (JSON): one record per non-null element, in list order.
// An answer that is not JSON gives the empty list.
class IndicatorMappingSerializationFilter
{
public:
    using Mappings = QList<IndicatorMappingVO>;

    static Mappings read(const QByteArray &body);
    static HttpRequest::ResultReader resultReader();
};
