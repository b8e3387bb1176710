#include "IndicatorDataPointProcessor.h"

#include "model/types/IndicatorHistoryDataTypes.h"
#include "model/vo/IndicatorVO.h"
#include "platform/DeferredTextRead.h"

#include <QThreadPool>
#include <atomic>

namespace {
constexpr int INDICATOR_IN_THOUSANDS = 252;

// The keys as texts once, not converted again for every document.
const QString &unitsKey()
{
    static const QString key = IndicatorHistoryDataTypes::UNITS;
    return key;
}
const QString &timePeriodsKey()
{
    static const QString key = IndicatorHistoryDataTypes::TIME_PERIODS;
    return key;
}
const QString &adjustedKey()
{
    static const QString key = IndicatorHistoryDataTypes::ADJUSTED;
    return key;
}
const QString &geoLevelKey()
{
    static const QString key = IndicatorHistoryDataTypes::GEO_LEVEL;
    return key;
}

// A row's position in a lookup list; -1 (an absent text) outside it.
qint32 within(qint32 position, qsizetype size)
{
    return position >= 0 && position < size ? position : -1;
}
} // namespace

IndicatorDataPointProcessor::IndicatorDataPointProcessor(bool timingStatistics, GreenThread *runner)
    : GreenTask(timingStatistics)
    , m_runner(runner)
{
}

void IndicatorDataPointProcessor::applyCaptions(
    IndicatorVO &indicator, const HistoryDocument::Captions &captions, bool inThousands)
{
    const auto caption = [inThousands](const QString &text) {
        if (text.isEmpty())
            return QString(QLatin1String(""));
        return inThousands ? text + QStringLiteral(", in Thousands") : text;
    };
    indicator.setAdjustedHistoryLabel(caption(captions.adjusted));
    indicator.setNonAdjustedHistoryLabel(caption(captions.notAdjusted));
}

void IndicatorDataPointProcessor::processAdjustedLabels(IndicatorVO &indicator)
{
    const std::optional<HistoryDocument> doc = HistoryDocumentReader::read(indicator.history());
    if (doc && doc->captions)
        applyCaptions(indicator, *doc->captions, false);
}

// A read on another thread: the text goes in (or is read from its row there), the document
// comes out once `done` is set.
struct IndicatorDataPointProcessor::Parse
{
    std::shared_ptr<DeferredTextRead> read;
    QString history;
    std::optional<HistoryDocument> doc;
    std::atomic<bool> done {false};
};

void IndicatorDataPointProcessor::processIndicator(
    IndicatorVO &indicator, IndicatorHistoryStore &model, Callback callback)
{
    if (!m_runner)
        m_runner = &GreenThread::shared();
    m_runner->stop(this); // a second start begins afresh
    m_parse.reset(); // a read still running for it is left to finish unheard
    m_indicator = &indicator;
    m_model = &model;
    m_dbId = indicator.dbId();
    m_callback = std::move(callback);
    m_rows = std::vector<HistoryDocument::Row>();
    m_next = 0;
    m_points = std::vector<IndicatorDataPoint>();
    m_runner->start(this);

    // A long history still in its row is read from there by the other thread as well (tens of
    // milliseconds at a million rows); the record keeps it unread.
    if (auto read = indicator.historyReadElsewhere(); read && read->storedBytes() > SYNCHRONOUS_PARSE_LIMIT) {
        readElsewhere(std::move(read), QString());
        return;
    }
    readText(indicator.history());
}

bool IndicatorDataPointProcessor::readText(const QString &history)
{
    if (history.size() <= SYNCHRONOUS_PARSE_LIMIT)
        return readHeader(m_indicator.data(), HistoryDocumentReader::read(history));
    readElsewhere(nullptr, history);
    return true;
}

void IndicatorDataPointProcessor::readElsewhere(std::shared_ptr<DeferredTextRead> read, const QString &history)
{
    auto parse = std::make_shared<Parse>();
    parse->read = std::move(read);
    parse->history = history;
    m_parse = parse;
    QThreadPool::globalInstance()->start([parse] {
        if (!parse->read)
            parse->doc = HistoryDocumentReader::read(parse->history);
        else if (parse->read->run() == DeferredTextRead::Outcome::Read)
            parse->doc = HistoryDocumentReader::read(parse->read->takeText());
        parse->history = QString();
        parse->done.store(true, std::memory_order_release);
    });
}

bool IndicatorDataPointProcessor::isWaiting() const
{
    return m_parse && !m_parse->done.load(std::memory_order_acquire);
}

bool IndicatorDataPointProcessor::readHeader(IndicatorVO *indicator, std::optional<HistoryDocument> doc)
{
    if (!doc) {
        m_runner->stop(this);
        const Callback cb = std::exchange(m_callback, nullptr);
        if (cb)
            cb(std::nullopt); // may destroy this processor
        return false;
    }

    if (indicator && doc->captions)
        applyCaptions(*indicator, *doc->captions, m_dbId == INDICATOR_IN_THOUSANDS);
    IndicatorHistoryStore &model = *m_model;
    model.addHistoryMappingForIndicator(m_dbId, unitsKey(), doc->units);
    model.addHistoryMappingForIndicator(m_dbId, timePeriodsKey(), doc->timePeriods);
    model.addHistoryMappingForIndicator(m_dbId, adjustedKey(), doc->adjusted);
    model.addHistoryMappingForIndicator(m_dbId, geoLevelKey(), doc->geoLevels);
    m_texts = {doc->units, doc->timePeriods, doc->geoLevels};
    m_adjustedValues.clear();
    for (const QString &value : std::as_const(doc->adjusted))
        m_adjustedValues.push_back(IndicatorHistoryDataTypes::isAdjustedValue(value));
    m_rows = std::move(doc->rows);
    m_points.reserve(m_rows.size());
    return true;
}

bool IndicatorDataPointProcessor::step()
{
    if (m_parse) {
        // The long document's header step, now that it is read. A failed read of its row was
        // reported through the store just now; a row gone meanwhile (a refresh) leaves the text
        // with the record, which the store made read it before the row went.
        const std::shared_ptr<Parse> parse = std::exchange(m_parse, nullptr);
        if (parse->read && parse->read->finish() == DeferredTextRead::Outcome::RowGone && m_indicator)
            return readText(m_indicator->history());
        return readHeader(m_indicator.data(), std::move(parse->doc));
    }
    if (m_next >= m_rows.size())
        return finish();
    const HistoryDocument::Row &row = m_rows[m_next++];
    if (row.isPoint()) {
        const bool adjusted = row.adjusted >= 0 && size_t(row.adjusted) < m_adjustedValues.size()
            && m_adjustedValues[size_t(row.adjusted)];
        m_points.push_back(
            {row.value, within(row.unit, m_texts.units.size()), within(row.timePeriod, m_texts.timePeriods.size()),
                within(row.geoLevel, m_texts.geoLevels.size()), adjusted});
    }
    return true;
}

bool IndicatorDataPointProcessor::finish()
{
    const std::optional<IndicatorDataPoints> points
        = IndicatorDataPoints(std::exchange(m_texts, {}), std::exchange(m_points, {}));
    std::vector<HistoryDocument::Row> rows = std::exchange(m_rows, {});
    m_next = 0;
    m_model->cacheHistoryForIndicator(m_dbId, *points);
    const Callback cb = std::exchange(m_callback, nullptr);
    try {
        if (cb)
            cb(points); // may destroy this processor: nothing of it is touched afterwards
    } catch (...) {
    }
    // Giving a long document's rows back takes a millisecond or more: done on another thread,
    // once the callback's work (which makes arrays of its own) is done.
    if (rows.size() > 10000)
        QThreadPool::globalInstance()->start([rows = std::move(rows)] {});
    return false;
}
