#pragma once

#include <QPropertyAnimation>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The overlay for the core's errors, with a loading message and a notice that closes itself.
// Its skin declares the three view states and lays out the parts each state shows.
class PopupView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
public:
    static constexpr QLatin1String LOADER_STATE {"LoaderState"};
    static constexpr QLatin1String ERROR_STATE {"ErrorState"};
    static constexpr QLatin1String NOTICE_STATE {"NoticeState"};
    static constexpr int FADE_MS = 250;

    explicit PopupView(QQuickItem *parent = nullptr);

    // kind is "loader", "notice" or "error"; any other kind changes nothing.
    Q_INVOKABLE void open(const QString &kind, const QString &message, const QString &title = QString());
    Q_INVOKABLE void close();
    // The close button of the error state: hidden at once, without the fade.
    Q_INVOKABLE void closeButtonClicked();

    QString message() const { return m_message; }
    QString title() const { return m_title; }
    bool isNoticePending() const { return m_noticeTimer.isActive(); }
    bool isFading() const { return m_fade.state() == QAbstractAnimation::Running; }

signals:
    void messageChanged();
    void titleChanged();

protected:
    void componentComplete() override;

private:
    void show(const QString &state, const QString &message);
    void fadeEnded();

    QString m_message;
    QString m_title;
    QPropertyAnimation m_fade;
    QTimer m_noticeTimer;
};
