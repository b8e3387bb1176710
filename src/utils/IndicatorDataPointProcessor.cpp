#include "IndicatorDataPointProcessor.h"

#include "model/types/IndicatorHistoryDataTypes.h"
#include "model/vo/IndicatorVO.h"

#include <QJsonDocument>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <limits>

namespace {
constexpr int INDICATOR_IN_THOUSANDS = 252;

// The keys as texts once, not converted again for every row.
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

// A member or list element as the text the lookup lists hold; null for null and absent.
QString asText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &v : array)
        list.append(asText(v));
    return list;
}

// "units" and "timePeriods": an array, a single text, or else one absent element.
QStringList textList(const QJsonValue &value)
{
    if (value.isArray())
        return texts(value.toArray());
    return QStringList {value.isString() ? value.toString() : QString()};
}

// "adjusted" and "geoLevels": an array, or else one element holding the value.
QStringList valueList(const QJsonValue &value)
{
    return value.isArray() ? texts(value.toArray()) : QStringList {asText(value)};
}

double numberFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// A row's position in a lookup list; -1 (an absent text) outside it.
qint32 within(qint32 position, qsizetype size)
{
    return position >= 0 && position < size ? position : -1;
}

// Row positions are whole numbers; anything that is no number finds nothing.
int asIndex(const QJsonValue &value)
{
    double d = std::numeric_limits<double>::quiet_NaN();
    if (value.isDouble())
        d = value.toDouble();
    else if (value.isString())
        d = numberFromText(value.toString());
    if (!std::isfinite(d) || d <= -1 || d >= double(std::numeric_limits<int>::max()))
        return -1;
    return int(d); // toward zero
}

double asValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return numberFromText(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return 0;
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}
} // namespace

IndicatorDataPointProcessor::IndicatorDataPointProcessor(bool timingStatistics, GreenThread *runner)
    : GreenTask(timingStatistics)
    , m_runner(runner)
{
}

std::optional<QJsonObject> IndicatorDataPointProcessor::document(const QString &history)
{
    if (history.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(history.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject top = json.object();
    const QJsonValue data = top.value(QLatin1String("data"));
    if (data.isUndefined() || data.isNull())
        return std::nullopt;
    return data.isArray() ? top : data.toObject(); // flat or wrapped
}

void IndicatorDataPointProcessor::applyCaptions(IndicatorVO &indicator, const QJsonObject &doc, bool inThousands)
{
    const QJsonObject labels = doc.value(QLatin1String("datTypeLabels")).toObject();
    if (labels.isEmpty())
        return;
    const auto caption = [&](QLatin1String key) {
        QString text = asText(labels.value(key));
        if (text.isEmpty())
            return QString(QLatin1String(""));
        if (inThousands)
            text += QStringLiteral(", in Thousands");
        return text;
    };
    indicator.setAdjustedHistoryLabel(caption(QLatin1String("adjusted")));
    indicator.setNonAdjustedHistoryLabel(caption(QLatin1String("notAdjusted")));
}

void IndicatorDataPointProcessor::processAdjustedLabels(IndicatorVO &indicator)
{
    if (const auto doc = document(indicator.history()))
        applyCaptions(indicator, *doc, false);
}

// A parse on another thread: the text goes in, the document comes out once `done` is set.
struct IndicatorDataPointProcessor::Parse
{
    QString history;
    std::optional<QJsonObject> doc;
    std::atomic<bool> done {false};
};

void IndicatorDataPointProcessor::processIndicator(
    IndicatorVO &indicator, IndicatorHistoryStore &model, Callback callback)
{
    if (!m_runner)
        m_runner = &GreenThread::shared();
    m_runner->stop(this); // a second start begins afresh
    m_parse.reset(); // a parse still running for it is left to finish unheard
    m_indicator = &indicator;
    m_model = &model;
    m_dbId = indicator.dbId();
    m_callback = std::move(callback);
    m_rows = QJsonArray();
    m_next = 0;
    m_points = std::vector<IndicatorDataPoint>();
    m_runner->start(this);

    const QString history = indicator.history();
    if (history.size() <= SYNCHRONOUS_PARSE_LIMIT) {
        readHeader(&indicator, document(history));
        return;
    }
    // Tens of milliseconds of parsing at 100,000 rows: not on the display's thread.
    auto parse = std::make_shared<Parse>();
    parse->history = history;
    m_parse = parse;
    QThreadPool::globalInstance()->start([parse] {
        parse->doc = document(parse->history);
        parse->history = QString();
        parse->done.store(true, std::memory_order_release);
    });
}

bool IndicatorDataPointProcessor::isWaiting() const
{
    return m_parse && !m_parse->done.load(std::memory_order_acquire);
}

bool IndicatorDataPointProcessor::readHeader(IndicatorVO *indicator, const std::optional<QJsonObject> &doc)
{
    if (!doc) {
        m_runner->stop(this);
        const Callback cb = std::exchange(m_callback, nullptr);
        if (cb)
            cb(std::nullopt); // may destroy this processor
        return false;
    }

    if (indicator)
        applyCaptions(*indicator, *doc, m_dbId == INDICATOR_IN_THOUSANDS);
    m_texts = {textList(doc->value(QLatin1String("units"))), textList(doc->value(QLatin1String("timePeriods"))),
        valueList(doc->value(QLatin1String("geoLevels")))};
    const QStringList adjusted = valueList(doc->value(QLatin1String("adjusted")));
    IndicatorHistoryStore &model = *m_model;
    model.addHistoryMappingForIndicator(m_dbId, unitsKey(), m_texts.units);
    model.addHistoryMappingForIndicator(m_dbId, timePeriodsKey(), m_texts.timePeriods);
    model.addHistoryMappingForIndicator(m_dbId, adjustedKey(), adjusted);
    model.addHistoryMappingForIndicator(m_dbId, geoLevelKey(), m_texts.geoLevels);
    m_adjustedValues.clear();
    for (const QString &value : adjusted)
        m_adjustedValues.push_back(IndicatorHistoryDataTypes::isAdjustedValue(value));
    m_rows = doc->value(QLatin1String("data")).toArray();
    m_points.reserve(size_t(m_rows.size()));
    return true;
}

bool IndicatorDataPointProcessor::step()
{
    if (m_parse) {
        // The long document's header step, now that it is parsed.
        const std::shared_ptr<Parse> parse = std::exchange(m_parse, nullptr);
        return readHeader(m_indicator.data(), parse->doc);
    }
    if (m_next >= m_rows.size())
        return finish();
    try {
        const QJsonValue rowValue = m_rows.at(m_next++);
        if (!rowValue.isArray())
            return true; // not a row: skipped
        const QJsonArray row = rowValue.toArray();
        if (row.size() < 5)
            return true;
        const qint32 adjusted = asIndex(row.at(2));
        m_points.push_back({asValue(row.at(4)), within(asIndex(row.at(0)), m_texts.units.size()),
            within(asIndex(row.at(1)), m_texts.timePeriods.size()),
            within(asIndex(row.at(3)), m_texts.geoLevels.size()),
            adjusted >= 0 && size_t(adjusted) < m_adjustedValues.size() && m_adjustedValues[size_t(adjusted)]});
        return true;
    } catch (...) {
        // A failing row ends the work with the points built so far instead of retrying it every frame.
        return finish();
    }
}

bool IndicatorDataPointProcessor::finish()
{
    const std::optional<IndicatorDataPoints> points
        = IndicatorDataPoints(std::exchange(m_texts, {}), std::exchange(m_points, {}));
    // Freeing a long document's rows takes milliseconds: done on another thread.
    if (m_rows.size() > 10000)
        QThreadPool::globalInstance()->start(
            [rows = std::exchange(m_rows, QJsonArray())]() mutable { rows = QJsonArray(); });
    m_rows = QJsonArray();
    m_next = 0;
    m_model->cacheHistoryForIndicator(m_dbId, *points);
    const Callback cb = std::exchange(m_callback, nullptr);
    try {
        if (cb)
            cb(points); // may destroy this processor: nothing of it is touched afterwards
    } catch (...) {
    }
    return false;
}
