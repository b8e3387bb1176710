#pragma once

#include "model/ScheduleListModel.h"
#include "model/vo/IndicatorVO.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ApplicationController;
class EventDispatcher;
class IndicatorModel;
class ScheduleModel;
struct Beans;

// One indicator's coming releases and the two ways into the device calendar: on Android a
// one-hour event per release (through the calendar bridge), elsewhere a "webcal://"
// subscription to the indicator's whole calendar. A new instance for every placement.
class IndicatorReleaseSchedulePresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each indicator release schedule")
    // Write once, at the screen's creation complete: the indicator's dbId fills the model.
    Q_PROPERTY(int indicatorCode READ indicatorCode WRITE setIndicatorCode NOTIFY filled)
    Q_PROPERTY(IndicatorVO *indicator READ indicator NOTIFY filled)
    Q_PROPERTY(QString indicatorTitle READ indicatorTitle NOTIFY filled)
    Q_PROPERTY(ScheduleListModel *releaseDates READ releaseDates CONSTANT)
    Q_PROPERTY(bool showAddToCalendar READ showAddToCalendar NOTIFY filled)
    // Release rows carry the add-event icon only on Android.
    Q_PROPERTY(bool showsEventIcons READ showsEventIcons CONSTANT)
    Q_PROPERTY(IndicatorModel *indicatorModel READ indicatorModel CONSTANT)
    Q_PROPERTY(ScheduleModel *scheduleModel READ scheduleModel CONSTANT)
public:
    using ScheduleList = ScheduleListModel::ScheduleList;

    explicit IndicatorReleaseSchedulePresentationModel(Beans &beans, QObject *parent = nullptr);
    IndicatorReleaseSchedulePresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel,
        ScheduleModel &scheduleModel, ApplicationController *applicationController, QObject *parent = nullptr);
    ~IndicatorReleaseSchedulePresentationModel() override;

    int indicatorCode() const { return m_indicatorCode; }
    void setIndicatorCode(int dbId);
    IndicatorVO *indicator() const { return m_indicator.data(); }
    QString indicatorTitle() const { return m_indicatorTitle; }
    ScheduleListModel *releaseDates() { return &m_releaseDates; }
    bool showAddToCalendar() const { return m_showAddToCalendar; }
    bool showsEventIcons() const;
    IndicatorModel *indicatorModel() const { return m_indicatorModel; }
    ScheduleModel *scheduleModel() const { return m_scheduleModel; }

    // The releases strictly later than `now` (to the millisecond), in the list's order; a
    // missing or empty list unchanged.
    static std::optional<ScheduleList> getOnlyFutureReleaseDates(
        const std::optional<ScheduleList> &releases, const QDateTime &now);
    // The calendar address without its leading "http://" or "https://"; "" without one.
    Q_INVOKABLE QString getICalFile() const;
    // The address the add-to-calendar picture opens: "webcal://" + getICalFile().
    QString subscriptionAddress() const;
    Q_INVOKABLE bool isMonthly(QObject *indicator) const;
    Q_INVOKABLE bool isQuarterly(QObject *indicator) const;

    // The add-to-calendar picture: with a network the system gets the subscription address,
    // without one the error overlay says so.
    Q_INVOKABLE void addToCalendar();
    // A release row's calendar icon: "addEvent" with that release, for the calendar bridge.
    Q_INVOKABLE void addEvent(QObject *release);
    Q_INVOKABLE void goBack();
    // The teardown: from here on the model sends nothing (QML: tearDown()).
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }

signals:
    void filled();

private:
    EventDispatcher *m_bus;
    QPointer<IndicatorModel> m_indicatorModel;
    QPointer<ScheduleModel> m_scheduleModel;
    QPointer<ApplicationController> m_applicationController;
    int m_indicatorCode = 0;
    QSharedPointer<IndicatorVO> m_indicator;
    QString m_indicatorTitle;
    ScheduleListModel m_releaseDates;
    bool m_showAddToCalendar = false;
};
