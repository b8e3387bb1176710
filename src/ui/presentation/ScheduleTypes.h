/*
 * Makes the core's schedule and calendar classes known to QML through small wrapper structs, so
 * the classes themselves need no QML macros. The wrappers hold no data; Q_GADGET gives each the
 * meta-object to which the registration macros attach.
 */
#pragma once

#include "model/ScheduleListModel.h"
#include "model/ScheduleModel.h"
#include "model/calendar/CalendarGridModel.h"
#include "model/calendar/CalendarHeaderModel.h"
#include "model/calendar/CalendarModel.h"
#include "model/calendar/DayModel.h"
#include "model/vo/ScheduleVO.h"

#include <QtQml/qqmlregistration.h>

// The core's release records and month-calendar logic as QML types. Only the calendar
// itself is made by QML (one per calendar widget); the rest it reaches through it.
struct ScheduleVOForeign
{
    Q_GADGET
    QML_FOREIGN(ScheduleVO)
    QML_NAMED_ELEMENT(ScheduleVO)
    QML_UNCREATABLE("releases come from the schedule model")
};

// The name is needed although QML makes no such list: properties of type ScheduleListModel * on
// the presentation models resolve through it.
struct ScheduleListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ScheduleListModel)
    QML_NAMED_ELEMENT(ScheduleListModel)
    QML_UNCREATABLE("lists come from presentation models")
};

struct ScheduleModelForeign
{
    Q_GADGET
    QML_FOREIGN(ScheduleModel)
    QML_NAMED_ELEMENT(ScheduleModel)
    QML_UNCREATABLE("the one schedule model is a bean")
};

// Without QML_UNCREATABLE QML may instantiate this type, which requires CalendarModel to keep a
// default constructor.
struct CalendarModelForeign
{
    Q_GADGET
    QML_FOREIGN(CalendarModel)
    QML_NAMED_ELEMENT(CalendarModel)
};

// The text in QML_UNCREATABLE is the error QML reports when a document tries to create the type.
struct CalendarHeaderModelForeign
{
    Q_GADGET
    QML_FOREIGN(CalendarHeaderModel)
    QML_NAMED_ELEMENT(CalendarHeaderModel)
    QML_UNCREATABLE("part of a CalendarModel")
};

struct CalendarGridModelForeign
{
    Q_GADGET
    QML_FOREIGN(CalendarGridModel)
    QML_NAMED_ELEMENT(CalendarGridModel)
    QML_UNCREATABLE("part of a CalendarModel")
};

struct DayModelForeign
{
    Q_GADGET
    QML_FOREIGN(DayModel)
    QML_NAMED_ELEMENT(DayModel)
    QML_UNCREATABLE("cells belong to their grid")
};
