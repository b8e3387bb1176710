/*
 * Percent-encodes the text onto the composer address, so characters such as & or # stay inside the
 * text parameter.
 */
#include "SocialSharing.h"

#include "platform/Device.h"

#include <QUrl>

void SocialSharing::initFacebook(const QString &appId, const QString &secondText)
{
    Q_UNUSED(appId);
    Q_UNUSED(secondText);
}

void SocialSharing::shareWithTwitter(const QString &text)
{
    Device::instance().openUrl(QUrl::fromEncoded(QByteArray(TWEET_ADDRESS.data()) + QUrl::toPercentEncoding(text)));
}
