#pragma once

#include "IndicatorHistoryStore.h"
#include "platform/GreenThread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <optional>

class IndicatorVO;

// Turns an indicator's history document into chart points. The header (captions and
// lookup lists) is read during the start call; the rows become points one per step,
// spread over display frames by the task runner.
class IndicatorDataPointProcessor : public GreenTask
{
public:
    // Receives the points in row order, or nothing when the history is not usable.
    using Callback = std::function<void(const std::optional<IndicatorDataPoints> &points)>;

    // `timingStatistics` only switches the runner's figures on for this task;
    // without a runner the app's shared one serves.
    explicit IndicatorDataPointProcessor(bool timingStatistics = true, GreenThread *runner = nullptr);

    void processIndicator(IndicatorVO &indicator, IndicatorHistoryStore &model, Callback callback = nullptr);
    // Sets only the two series captions from the document.
    static void processAdjustedLabels(IndicatorVO &indicator);

    bool step() override;

private:
    bool finish();
    // The document (inner object of the wrapped shape), or nothing when it has no usable "data".
    static std::optional<QJsonObject> document(const QString &history);
    static void applyCaptions(IndicatorVO &indicator, const QJsonObject &doc, bool inThousands);

    GreenThread *m_runner;
    IndicatorHistoryStore *m_model = nullptr;
    int m_dbId = 0;
    Callback m_callback;
    QJsonArray m_rows;
    qsizetype m_next = 0;
    IndicatorDataPoints m_points;
};
