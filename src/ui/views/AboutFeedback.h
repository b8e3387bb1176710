#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The About screen's feedback link (QML: the singleton `AboutFeedback`): a new mail to the
// deployment's `feedbackEmailAddress` with the subject "Brevanta", opened with the system.
class AboutFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString mailToLink READ mailToLink CONSTANT)
    Q_PROPERTY(QString mailToText READ mailToText CONSTANT)
public:
    static constexpr QLatin1String LINK_TEXT {"Tell us what you think."};

    static AboutFeedback *create(QQmlEngine *, QJSEngine *);

    // "mailto:" + the address + "?subject=Brevanta"; the subject goes in unencoded.
    static QString mailToLink();
    // The link as the HTML anchor that the About text holds.
    static QString mailToText();
    Q_INVOKABLE void openLink(const QString &link);

private:
    explicit AboutFeedback(QObject *parent = nullptr);
};
