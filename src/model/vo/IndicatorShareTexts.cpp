#include "IndicatorVO.h"

// The share texts are filled in from the templates; until then they are empty.
QString IndicatorVO::twitterPostMessage() const
{
    return QString();
}

QString IndicatorVO::emailMessage() const
{
    return QString();
}
