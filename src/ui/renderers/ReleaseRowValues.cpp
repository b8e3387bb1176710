/*
 * Builds the texts for two kinds of release row from a schedule entry. The static helpers each
 * work out one value and accept a null release; the two read methods cast the object, call the
 * helpers, store the results and emit one shared signal.
 */
#include "ReleaseRowValues.h"

#include "model/IndicatorModel.h"
#include "model/vo/ScheduleVO.h"
#include "utils/CommonFunctions.h"

QString ReleaseRowValues::calendarTitle(const ScheduleVO *release, const IndicatorModel *indicators)
{
    if (!release || !indicators)
        return QString();
    const auto indicator = indicators->getIndicatorByDbId(release->dbId());
    return indicator ? indicator->title() : QString();
}

QString ReleaseRowValues::calendarDate(const ScheduleVO *release)
{
    return release ? CommonFunctions::DateFormat(release->releaseDate(), QStringLiteral("MMM D, YYYY, L:NN A"))
                   : QString();
}

QString ReleaseRowValues::calendarPeriod(const ScheduleVO *release)
{
    // A time slot named "May" gives "May Report"; an empty name gives an empty text, which
    // readCalendarRow takes as the sign to hide the period.
    return release && !release->timeSlotName().isEmpty() ? release->timeSlotName() + QStringLiteral(" Report")
                                                         : QString();
}

QString ReleaseRowValues::scheduleDate(const ScheduleVO *release)
{
    return release ? CommonFunctions::DateFormat(release->releaseDate(), QStringLiteral("MM/DD/YY")) : QString();
}

bool ReleaseRowValues::schedulePeriodShown(const ScheduleVO *release)
{
    return release && release->periodCovered() > 0;
}

void ReleaseRowValues::readCalendarRow(QObject *release, IndicatorModel *indicators)
{
    const auto *vo = qobject_cast<const ScheduleVO *>(release);
    m_title = calendarTitle(vo, indicators);
    m_dateText = calendarDate(vo);
    m_periodText = calendarPeriod(vo);
    m_showsPeriod = !m_periodText.isEmpty();
    emit changed();
}

void ReleaseRowValues::readScheduleRow(QObject *release)
{
    const auto *vo = qobject_cast<const ScheduleVO *>(release);
    // This row has no title, so one left by an earlier readCalendarRow on the same object must go.
    m_title.clear();
    m_dateText = scheduleDate(vo);
    m_showsPeriod = schedulePeriodShown(vo);
    // vo can be dereferenced here because schedulePeriodShown is true only for a non-null release.
    m_periodText = m_showsPeriod ? vo->timeSlotName() : QString();
    emit changed();
}
