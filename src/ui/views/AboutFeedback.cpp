#include "AboutFeedback.h"

#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QUrl>

AboutFeedback::AboutFeedback(QObject *parent)
    : QObject(parent)
{
}

AboutFeedback *AboutFeedback::create(QQmlEngine *, QJSEngine *)
{
    return new AboutFeedback; // the engine owns it
}

QString AboutFeedback::mailToLink()
{
    return QStringLiteral("mailto:") + DeploymentSettings::value(QStringLiteral("feedbackEmailAddress"))
        + QStringLiteral("?subject=Brevanta");
}

QString AboutFeedback::mailToText()
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(mailToLink().toHtmlEscaped(), LINK_TEXT);
}

void AboutFeedback::openLink(const QString &link)
{
    Device::instance().openUrl(QUrl(link));
}
