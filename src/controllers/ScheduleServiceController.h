#pragma once

#include "model/vo/ScheduleVO.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <optional>

class AsyncToken;
class ConfigModel;
class Event;
class EventDispatcher;
class HttpService;
class IndicatorModel;
class ScheduleModel;
class QVariant;
struct Fault;

// Takes the release dates from the store or downloads one release calendar per
// indicator, all at once, and has the schedule model replace the stored ones. Every
// load ends with "scheduleLoadComplete", or "remoteScheduleUpdateComplete" once a
// refresh has run in this process.
class ScheduleServiceController : public QObject
{
    Q_OBJECT
public:
    ScheduleServiceController(EventDispatcher &bus, HttpService &getSchedules, IndicatorModel &indicatorModel,
        ScheduleModel &scheduleModel, ConfigModel &configModel, QObject *parent = nullptr);

    void init();

    // "updateRemoteSchedules" and "loadSchedules".
    void getAllSchedules(const Event &event);
    // The download of every calendar (also "updateLocalSchedules").
    void loadSchedulesFromService();

    // Time-out of one calendar request (tests shorten it).
    void setTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds; }
    bool isUpdate() const { return m_isUpdate; }

    // The start of the covered period: the release date moved back by whole calendar months.
    static QDateTime formatPeriodCovered(const QDateTime &releaseDate, int periodCovered);
    // The covered period's label: its quarter when the configured period exceeds 2 months,
    // else its month ("Quarter 2 2013", "June 2013"), read in the device's zone.
    static QString timeSlotName(const QDateTime &coveredDate, int periodCovered);
    int pendingRequests() const { return int(m_sentScheduleRequestMessages.size()); }

private:
    void handleLocalScheduleLoadComplete();
    void handleScheduleSaveComplete();
    void handleRemoteScheduleLoadComplete(const QVariant &result, AsyncToken &token);
    void handleScheduleFault(const Fault &fault, AsyncToken &token);
    void handleInvokeEvent();
    void checkAllSchedulesLoaded();
    void announceCompletion();
    void cancelPending();

    EventDispatcher &m_bus;
    HttpService &m_getSchedules;
    IndicatorModel &m_indicatorModel;
    ScheduleModel &m_scheduleModel;
    ConfigModel &m_configModel;

    QStringList m_sentScheduleRequestMessages;
    int m_totalScheduleFiles = 0;
    int m_scheduleFilesLoaded = 0;
    std::optional<QList<QSharedPointer<ScheduleVO>>> m_loadedSchedules;
    bool m_hasLoadErrors = false;
    bool m_isUpdate = false;
    int m_timeoutSeconds = 10;
};
