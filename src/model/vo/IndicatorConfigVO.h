#pragma once

#include <QString>

// The configured texts of one indicator.
struct IndicatorConfigVO
{
    uint dbId = 0;
    QString definition;
    QString facebookPostTemplate;
    QString twitterPostTemplate;
    QString postLinkURL;
    uint periodCovered = 0;
};
