#pragma once

#include "HistoryDocumentReader.h"
#include "IndicatorHistoryStore.h"
#include "model/vo/IndicatorVO.h"
#include "platform/GreenThread.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Turns an indicator's history document into chart points. A short document is read (its
// text parsed, its rows' numbers read) and its header (captions and lookup lists) applied
// during the start call; a long one is read on another thread, so no display frame waits
// for it, and its header is applied at the first frame after. A long one that the record still
// leaves in its stored row is taken from the row on that thread too (a connection of its own),
// and the record keeps it unread. The rows become points one per
// step, spread over display frames by the task runner.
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
    bool isWaiting() const override;

    // Documents up to this many characters are read during the start call (well under a
    // millisecond); longer ones on another thread.
    static constexpr qsizetype SYNCHRONOUS_PARSE_LIMIT = 32 * 1024;

private:
    struct Parse;
    // The header step on the read document; false when the history is not usable (the
    // callback then had null and the task ended).
    bool readHeader(IndicatorVO *indicator, std::optional<HistoryDocument> doc);
    // Reads a short text now and a long one on another thread (then true: the task waits).
    bool readText(const QString &history);
    // On another thread: the text, or the one the read takes from its row.
    void readElsewhere(std::shared_ptr<DeferredTextRead> read, const QString &history);
    bool finish();
    static void applyCaptions(IndicatorVO &indicator, const HistoryDocument::Captions &captions, bool inThousands);

    GreenThread *m_runner;
    std::shared_ptr<Parse> m_parse; // running elsewhere; shared with that thread
    QPointer<IndicatorVO> m_indicator; // gets the captions once a long document is read
    IndicatorHistoryStore *m_model = nullptr;
    int m_dbId = 0;
    Callback m_callback;
    std::vector<HistoryDocument::Row> m_rows;
    size_t m_next = 0;
    IndicatorDataPoints::Texts m_texts; // the lookup lists that the points refer to
    std::vector<bool> m_adjustedValues; // per element of the "adjusted" list: "yes" or "1"
    std::vector<IndicatorDataPoint> m_points;
};
