#pragma once

#include "model/vo/IndicatorVO.h"

#include <QObject>
#include <QPointer>
#include <memory>

class AccountModel;
class CommandEvent;
class ConfigModel;
class EventDispatcher;
class IDBDelegate;
class IndicatorModel;
class IPopupView;
class ScheduleModel;
class SettingsModel;
class URLMonitor;

// Drives start-up from application complete to "startUpComplete": opens the database,
// probes the network, has configuration, indicators and release dates read or
// downloaded, orders the indicators, sets their next publication dates and then runs
// the data-refresh rule. It also finishes a manual refresh, applies the rule again when
// the system invokes the running app, and tells the screens whether a network is there.
class ApplicationController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString formFactor READ formFactor NOTIFY formFactorChanged)
    Q_PROPERTY(IndicatorVO *selectedIndicator READ selectedIndicator NOTIFY selectedIndicatorChanged)
    Q_PROPERTY(bool isNetworkAvailable READ isNetworkAvailable NOTIFY networkStatusChanged)
public:
    static constexpr QLatin1String DATABASE_NAME {"Brevanta.db"};
    // The main application's "application complete", raised on the bus once its window exists.
    static constexpr QLatin1String APPLICATION_COMPLETE {"applicationComplete"};

    ApplicationController(EventDispatcher &dispatcher, IDBDelegate &databaseProxy, IndicatorModel &indicatorModel,
        ScheduleModel &scheduleModel, ConfigModel &configModel, AccountModel &accountModel,
        SettingsModel &settingsModel, IPopupView *popupView, QObject *parent = nullptr);
    ~ApplicationController() override;

    void setPopupView(IPopupView *popupView) { m_popupView = popupView; }

    // Application complete: opens the database and starts the network probe.
    void init();
    void setUpDatabase();

    // The probe's current state; valid after application complete.
    bool isNetworkAvailable() const;
    // The screens' way to report a missing network for an action that needs one.
    Q_INVOKABLE void networkUnavailable();

    EventDispatcher &dispatcher() { return m_dispatcher; }
    QString formFactor() const { return QString(); }
    IndicatorVO *selectedIndicator() const { return nullptr; }
    URLMonitor *monitor() const { return m_monitor.get(); }

signals:
    void formFactorChanged();
    void selectedIndicatorChanged();
    void networkStatusChanged();

private:
    void handleMonitorStatus(bool available);
    void loadData();
    void handleIndicatorLoadComplete();
    void handleScheduleLoadComplete();
    void updateSchedules();
    void saveUpdatedScheduleData();
    void handleInvokeEvent();
    void mapIndicatorData();
    void setNextUpdateDatesForIndicators();
    void refreshSchedules();

    EventDispatcher &m_dispatcher;
    IDBDelegate &m_databaseProxy;
    IndicatorModel &m_indicatorModel;
    ScheduleModel &m_scheduleModel;
    ConfigModel &m_configModel;
    AccountModel &m_accountModel;
    SettingsModel &m_settingsModel;
    IPopupView *m_popupView;

    std::unique_ptr<URLMonitor> m_monitor;
    bool m_hasRecievedNetworkStatus = false;
    bool m_initialDataLoadsComplete = false;
};
