/*
 * Builds, reads and joins point lists whose texts are stored once and referred to by position.
 * Records go in through TextsBuilder, which turns each text into a position while the text lists
 * grow; take() then hands those lists to the constructor together with the points. Reading goes
 * the other way, through text(). A finished block is const, so appending builds a new one and
 * leaves other copies as they were.
 */
#include "IndicatorDataPoints.h"

#include <QHash>

namespace {
// Positions of texts in a list that grows with the texts not yet in it; a null text has none.
class TextPositions
{
public:
    // Texts already in the list are indexed first, so positions handed out earlier stay valid and
    // are reused. The list is held by reference and must outlive this object.
    explicit TextPositions(QStringList &list)
        : m_list(list)
    {
        for (qsizetype i = 0; i < list.size(); ++i)
            m_positions.insert(list.at(i), qint32(i));
    }
    // Starting from an empty list, "A", "B", "A" give 0, 1, 0 and leave two texts in the list. A
    // null text gives -1 and adds nothing.
    qint32 of(const QString &text)
    {
        if (text.isNull())
            return -1;
        const auto found = m_positions.constFind(text);
        if (found != m_positions.cend())
            return found.value();
        m_list.append(text);
        return m_positions.insert(text, qint32(m_list.size() - 1)).value();
    }

private:
    QStringList &m_list;
    QHash<QString, qint32> m_positions;
};

// The texts of several lists as positions in one.
class TextsBuilder
{
public:
    explicit TextsBuilder(IndicatorDataPoints::Texts texts)
        : m_texts(std::move(texts))
        , m_units(m_texts.units)
        , m_timePeriods(m_texts.timePeriods)
        , m_geoLevels(m_texts.geoLevels)
    {
    }
    IndicatorDataPoint point(const IndicatorDataPointVO &record)
    {
        return {record.value, m_units.of(record.unit), m_timePeriods.of(record.timePeriod),
            m_geoLevels.of(record.geoLevel), record.adjusted};
    }
    // Empties the builder, so it comes after the last call of point().
    IndicatorDataPoints::Texts take() { return std::move(m_texts); }

private:
    // Declared before the positions because they keep references into its lists and members are
    // initialised in declared order.
    IndicatorDataPoints::Texts m_texts;
    TextPositions m_units, m_timePeriods, m_geoLevels;
};
} // namespace

IndicatorDataPoints::IndicatorDataPoints(Texts texts, std::vector<IndicatorDataPoint> points)
    : m_data(std::make_shared<const Data>(Data {std::move(texts), std::move(points)}))
{
}

IndicatorDataPoints IndicatorDataPoints::fromRecords(const QList<IndicatorDataPointVO> &records)
{
    TextsBuilder builder({});
    std::vector<IndicatorDataPoint> points;
    points.reserve(size_t(records.size()));
    for (const IndicatorDataPointVO &record : records)
        points.push_back(builder.point(record));
    return IndicatorDataPoints(builder.take(), std::move(points));
}

// Returns a reference, so a position outside the list, -1 included, gets a static null string
// rather than a temporary.
const QString &IndicatorDataPoints::text(const QStringList &list, qint32 at)
{
    static const QString none;
    return at >= 0 && at < list.size() ? list.at(at) : none;
}

const IndicatorDataPoints::Texts &IndicatorDataPoints::texts() const
{
    static const Texts none;
    return m_data ? m_data->texts : none;
}

// There is no bounds check: i must be from 0 to size() - 1, which also rules out a default-made
// list without data.
IndicatorDataPointVO IndicatorDataPoints::record(qsizetype i) const
{
    const IndicatorDataPoint &point = *at(i);
    return {unit(i), timePeriod(i), point.adjusted, geoLevel(i), point.value};
}

QList<IndicatorDataPointVO> IndicatorDataPoints::records() const
{
    QList<IndicatorDataPointVO> list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(record(i));
    return list;
}

// Lists that share a block are equal at once. Others are compared by record and not by position,
// because the same text can stand at different positions in two lists.
bool operator==(const IndicatorDataPoints &a, const IndicatorDataPoints &b)
{
    if (a.m_data == b.m_data)
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a.record(i) == b.record(i)))
            return false;
    return true;
}

IndicatorDataPoints &IndicatorDataPoints::operator+=(const IndicatorDataPoints &other)
{
    // Starts from a copy of this list's texts, so the existing points can be copied with their
    // positions unchanged. Only the other list's points need new positions.
    TextsBuilder builder(texts());
    std::vector<IndicatorDataPoint> points;
    points.reserve(size_t(size() + other.size()));
    if (m_data)
        points.insert(points.end(), m_data->points.cbegin(), m_data->points.cend());
    for (qsizetype i = 0; i < other.size(); ++i)
        points.push_back(builder.point(other.record(i)));
    *this = IndicatorDataPoints(builder.take(), std::move(points));
    return *this;
}

// Gives nullopt once the last copy is gone, and also for a reference taken from a default-made
// list, which has no block to find.
std::optional<IndicatorDataPoints> IndicatorDataPoints::Weak::lock() const
{
    IndicatorDataPoints points;
    points.m_data = m_data.lock();
    if (!points.m_data)
        return std::nullopt;
    return points;
}

IndicatorDataPoints::Weak IndicatorDataPoints::weak() const
{
    Weak weak;
    weak.m_data = m_data;
    return weak;
}
