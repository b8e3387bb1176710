#pragma once

#include <QObject>
#include <QString>

// The desktop's social-sharing extension: available, without Facebook sign-in, and with a
// Twitter composer that is the system browser on a tweet-composing address.
class SocialSharing : public QObject
{
    Q_OBJECT
public:
    static constexpr QLatin1String TWEET_ADDRESS {"https://twitter.com/intent/tweet?text="};

    // Whether the device offers the extension; tests turn it off.
    static bool isSupported() { return s_supported; }
    static void setSupported(bool supported) { s_supported = supported; }

    bool isFacebookSupported() const { return false; }
    // Nothing to set up where Facebook is not supported.
    void initFacebook(const QString &appId, const QString &secondText);
    // Opens the composer filled with the text; its outcome is not reported.
    Q_INVOKABLE void shareWithTwitter(const QString &text);

private:
    static inline bool s_supported = true;
};
