/*
 * Turns an indicator's database id into what a release screen shows: the record, its title, the
 * releases still to come and whether a calendar subscription is offered. Each write of the id
 * looks these up in the two shared models and announces them with one signal. The user's actions
 * then leave as events on the bus or, for the subscription, as a URL handed to the device.
 * destroy() nulls the bus pointer, and that null is what stops the actions.
 */
#include "IndicatorReleaseSchedulePresentationModel.h"

#include "configuration/beans/Beans.h"
#include "events/CalendarEvent.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "utils/CommonFunctions.h"

#include <QUrl>

IndicatorReleaseSchedulePresentationModel::IndicatorReleaseSchedulePresentationModel(Beans &beans, QObject *parent)
    : IndicatorReleaseSchedulePresentationModel(
        beans.bus, *beans.indicatorModel, *beans.scheduleModel, beans.applicationController.get(), parent)
{
}

IndicatorReleaseSchedulePresentationModel::IndicatorReleaseSchedulePresentationModel(EventDispatcher &bus,
    IndicatorModel &indicatorModel, ScheduleModel &scheduleModel, ApplicationController *applicationController,
    QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_indicatorModel(&indicatorModel)
    , m_scheduleModel(&scheduleModel)
    , m_applicationController(applicationController)
{
}

IndicatorReleaseSchedulePresentationModel::~IndicatorReleaseSchedulePresentationModel() = default;

bool IndicatorReleaseSchedulePresentationModel::showsEventIcons() const
{
    return CommonFunctions::getOS() == QLatin1String("ANDROID");
}

void IndicatorReleaseSchedulePresentationModel::setIndicatorCode(int dbId)
{
    m_indicatorCode = dbId;
    m_indicator = m_indicatorModel ? m_indicatorModel->getIndicatorByDbId(dbId) : nullptr;
    if (m_indicator)
        m_indicatorTitle = m_indicator->title();
    const auto releases = m_scheduleModel ? m_scheduleModel->getScheduleByDbId(dbId) : std::nullopt;
    // The clock is read once, so all releases are measured against the same instant. A missing
    // schedule and one with nothing ahead both end as an empty list.
    m_releaseDates.setList(getOnlyFutureReleaseDates(releases, Clock::now()).value_or(ScheduleList()));
    // Needs m_indicator set above, because getICalFile() reads it; no indicator or no address
    // gives "" and so no picture.
    m_showAddToCalendar = !getICalFile().isEmpty() && CommonFunctions::getOS() != QLatin1String("ANDROID");
    // Emitted last, so that a handler finds the record, title, dates and flag already in place.
    emit filled();
}

std::optional<IndicatorReleaseSchedulePresentationModel::ScheduleList>
IndicatorReleaseSchedulePresentationModel::getOnlyFutureReleaseDates(
    const std::optional<ScheduleList> &releases, const QDateTime &now)
{
    if (!releases || releases->isEmpty())
        return releases;
    // Epoch milliseconds compare correctly even between dates of different time zones. With now at
    // 1000, a release at 1000 is dropped and one at 1001 stays. Null entries and invalid dates are
    // dropped too.
    const qint64 nowMs = now.toMSecsSinceEpoch();
    ScheduleList future;
    for (const auto &release : *releases)
        if (release && release->releaseDate().isValid() && release->releaseDate().toMSecsSinceEpoch() > nowMs)
            future.append(release);
    return future;
}

QString IndicatorReleaseSchedulePresentationModel::getICalFile() const
{
    if (!m_indicator)
        return QStringLiteral("");
    QString address = m_indicator->iCalFile();
    // Only the scheme is dropped: "http" further on in the address belongs to it.
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return address.mid(scheme.size());
    return address;
}

QString IndicatorReleaseSchedulePresentationModel::subscriptionAddress() const
{
    return QStringLiteral("webcal://") + getICalFile();
}

bool IndicatorReleaseSchedulePresentationModel::isMonthly(QObject *indicator) const
{
    // The cast yields null for a null object or one of another type, so both answer false.
    const auto *vo = qobject_cast<IndicatorVO *>(indicator);
    return vo && vo->periodicity() == QLatin1String("M");
}

bool IndicatorReleaseSchedulePresentationModel::isQuarterly(QObject *indicator) const
{
    const auto *vo = qobject_cast<IndicatorVO *>(indicator);
    return vo && vo->periodicity() == QLatin1String("Q");
}

void IndicatorReleaseSchedulePresentationModel::addToCalendar()
{
    // The bus is not used for sending here; its null only tells that the model was torn down.
    if (!m_bus || !m_showAddToCalendar)
        return;
    // If the controller is gone, neither branch runs: nothing is opened and no network error is
    // raised.
    if (m_applicationController && m_applicationController->isNetworkAvailable())
        Device::instance().openUrl(QUrl(subscriptionAddress()));
    else if (m_applicationController)
        m_applicationController->networkUnavailable();
}

void IndicatorReleaseSchedulePresentationModel::addEvent(QObject *release)
{
    auto *vo = qobject_cast<ScheduleVO *>(release);
    if (!vo || !m_bus)
        return;
    m_bus->dispatchEvent(CalendarEvent(CalendarEvent::ADD_EVENT, QVariant::fromValue<QObject *>(vo), true));
}

void IndicatorReleaseSchedulePresentationModel::goBack()
{
    if (m_bus)
        m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_BACK));
}

void IndicatorReleaseSchedulePresentationModel::destroy()
{
    m_bus = nullptr;
}
