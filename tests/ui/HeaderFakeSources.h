/*
 * Stands in for the presenter's data sources with public fields that a test sets beforehand and
 * reads afterwards.
 */
#pragma once

#include "presentation/HeaderBarPresenter.h"

#include <QDateTime>

// The shared models and platform helpers as the header bar sees them, set by each test.
class FakeSources : public HeaderBarPresenter::Sources
{
public:
    QStringList indicatorTitles() const override { return titles; }
    int currentIndicatorIndex() const override { return index; }
    void setUpdating(bool value) override
    {
        updating = value;
        // Keeps every write in order, so a test can tell true followed by false from no write at
        // all.
        updatingWrites.append(value);
    }
    bool indicatorsHaveLoadError() const override { return indicatorError; }
    bool schedulesHaveLoadError() const override { return scheduleError; }
    QString os() const override { return osText; }
    QString dateText(const QDateTime &time) const override
    {
        // The brackets mark text that came through here: 08:30 UTC on 12 September 2013 becomes
        // <2013-09-12T08:30:00Z>.
        return QStringLiteral("<%1>").arg(time.toString(Qt::ISODate));
    }

    QStringList titles {QStringLiteral("Retail Trade"), QStringLiteral("Housing Starts")};
    int index = 0;
    bool updating = false;
    QList<bool> updatingWrites;
    bool indicatorError = false;
    bool scheduleError = false;
    QString osText = QStringLiteral("IOS");
};
