#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class EventDispatcher;

// The tab bar: three buttons that ask for the three top-level screens. It marks the tab
// last tapped (or the home tab after start-up) and is disabled until start-up completes.
class MainNavBar : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString marked READ marked NOTIFY markedChanged)
public:
    static constexpr QLatin1String HOME_BTN {"homeBtn"};
    static constexpr QLatin1String SCHEDULE_BTN {"scheduleBtn"};
    static constexpr QLatin1String SETTINGS_BTN {"settingsBtn"};
    static constexpr qreal MARKED_OPACITY = 0.6;

    explicit MainNavBar(QQuickItem *parent = nullptr);

    // Binds navigateToFirstScreen to every "startUpComplete" on the bus.
    void listenTo(EventDispatcher &bus);
    void navigateToFirstScreen();
    // The tap handler of all three buttons, told apart by the button's id.
    Q_INVOKABLE void onNavClick(const QString &buttonId);

    // The id of the marked tab; empty when none is.
    QString marked() const { return m_marked; }

signals:
    void markedChanged();

protected:
    void componentComplete() override;

private:
    void mark(const QString &buttonId);
    QString m_marked;
};
