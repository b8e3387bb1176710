#pragma once

#include "platform/EventDispatcher.h"

#include <QObject>
#include <QString>

// The month title and the two arrows above the grid. The previous arrow is hidden on the
// current month and before it, so the calendar never goes back past today's month.
// A tap on an arrow's area dispatches "previousMonthSelected" or "nextMonthSelected" on
// the header itself.
class CalendarHeaderModel : public QObject, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY monthChanged)
    Q_PROPERTY(bool previousVisible READ previousVisible NOTIFY monthChanged)
public:
    using QObject::QObject;

    // Month 0 (January) to 11 (December); "now" is Clock's.
    void setMonthAndYear(int month, int year);
    QString title() const { return m_title; }
    bool previousVisible() const { return m_previousVisible; }

    Q_INVOKABLE void previousTapped();
    Q_INVOKABLE void nextTapped();

    static QString monthName(int month);

signals:
    void monthChanged();

private:
    QString m_title;
    bool m_previousVisible = false;
};
