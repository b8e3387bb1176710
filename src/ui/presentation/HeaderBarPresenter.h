#pragma once

#include "events/HeaderBarEvent.h"
#include "platform/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class IndicatorModel;
class ScheduleModel;

// The header bar's logic: which title and buttons each view name gets, a screen's
// custom state, the button events and the manual refresh. HeaderBar.qml draws what
// this says; every element is named by the header bar's element names below.
class HeaderBarPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentViewName READ currentViewName WRITE setCurrentViewName NOTIFY currentViewNameChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QString titleElement READ titleElement NOTIFY areasChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY areasChanged)
    Q_PROPERTY(QString navigationElement READ navigationElement NOTIFY areasChanged)
    Q_PROPERTY(QString actionElement READ actionElement NOTIFY areasChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY areasChanged)
    Q_PROPERTY(bool android READ android NOTIFY areasChanged)
    Q_PROPERTY(bool refreshListening READ refreshListening NOTIFY refreshListeningChanged)

public:
    // Element names.
    static constexpr QLatin1String HEADER_LOGO {"headerLogo"};
    static constexpr QLatin1String TITLE_LABEL {"titleLabel"};
    static constexpr QLatin1String CANCEL_BUTTON {"cancelButton"};
    static constexpr QLatin1String OPTIONS_BUTTON {"optionsButton"};
    static constexpr QLatin1String EDIT_BUTTON {"editButton"};
    static constexpr QLatin1String DONE_BUTTON {"doneButton"};
    static constexpr QLatin1String SAVE_BUTTON {"saveButton"};
    static constexpr QLatin1String BACK_BUTTON_IOS {"backButtoniOS"};
    static constexpr QLatin1String BACK_BUTTON {"backButton"};
    static constexpr QLatin1String INFO_ICON {"infoIcon"};
    static constexpr QLatin1String REFRESH_ICON {"refreshIcon"};

    static constexpr QLatin1String UPDATING_TEXT {"Updating Indicators..."};
    static constexpr QLatin1String SUCCESS_TEXT {"Indicators updated successfully. \n"};
    static constexpr QLatin1String ERROR_TEXT {"There were errors updating all of the data. This is likely due to a "
                                               "network interruption. Please try again later."};

    explicit HeaderBarPresenter(QObject *parent = nullptr);

    // Binds the three handlers on the bus, which also carries what the bar raises
    // (the bar is always on screen, so its bubbling events reach the bus directly).
    void attach(EventDispatcher &bus, IndicatorModel &indicatorModel, ScheduleModel &scheduleModel);

    QString currentViewName() const { return m_currentViewName; }
    void setCurrentViewName(const QString &name);

    // The bitmap of an image button for the screen's density; empty while that file is missing.
    Q_INVOKABLE static QString iconSource(const QString &fileName);

    // A tap on one of the bar's elements; taps on elements not on the bar do nothing.
    Q_INVOKABLE void tap(const QString &element);

    void navigateToFirstScreen(); // "startUpComplete"
    void onSetCustomState(const HeaderBarEvent &event); // "setCustomState"
    void showRefreshButton(); // "remoteScheduleUpdateComplete"

    bool enabled() const { return m_enabled; }
    QString titleElement() const { return m_titleElement; }
    QString titleText() const { return m_titleText; }
    QString navigationElement() const { return m_navigationElement; }
    QString actionElement() const { return m_actionElement; }
    bool saveEnabled() const { return m_saveEnabled; }
    bool android() const;
    bool refreshListening() const { return m_refreshListening; }

signals:
    void currentViewNameChanged();
    void enabledChanged();
    void areasChanged();
    void refreshListeningChanged();

private:
    void layOut(const QString &viewName);
    void retitleForIndicator();
    QString elementForKind(const QString &kind);
    QString osBackButton() const;
    bool hasCurrentIndicator() const;
    QString currentIndicatorTitle() const;
    QString indicatorTitle(bool options) const;
    void startRefresh();
    void navigate(QLatin1String type);
    void setRefreshListening(bool listening);

    EventDispatcher *m_bus = nullptr;
    QPointer<IndicatorModel> m_indicatorModel;
    QMetaObject::Connection m_indexWatch;
    QPointer<ScheduleModel> m_scheduleModel;
    QString m_currentViewName;
    bool m_enabled = false;
    QString m_titleElement;
    QString m_titleText;
    QString m_navigationElement;
    QString m_actionElement;
    bool m_saveEnabled = true;
    bool m_refreshListening = true;
    bool m_startingRefresh = false;
    bool m_resultDuringStart = false;
};
