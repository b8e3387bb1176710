#pragma once

#include "platform/HttpService.h"

// The reader of the history requests: the answer's text, kept as it came (the history
// processor reads it later). An answer that is not a JSON object (an error page served with
// 200, a cut-off or garbled body) fails the call, so the stored history is kept instead of
// being replaced by a text no chart can be drawn from.
class IndicatorHistorySerializationFilter
{
public:
    static HttpRequest::ResultReader resultReader();
};
