#pragma once

#include "IndicatorDataPointVO.h"

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// One point of a history in compact form: its three texts are positions in the lists of the
// IndicatorDataPoints that holds it (-1: the document gave none), so that a point takes
// 24 bytes however long its texts are.
struct IndicatorDataPoint
{
    double value = 0; // 0 and NaN are missing values
    qint32 unit = -1;
    qint32 timePeriod = -1;
    qint32 geoLevel = -1;
    bool adjusted = false;
};
static_assert(sizeof(IndicatorDataPoint) == 24, "a history of a million rows holds 24 MB of points");

// The points of one history in row order, with the texts they refer to: what the history
// processor makes and the indicator model caches. Copies share the points, which never change
// once made. Elements come as pointers to the compact points (the list reads like a list of
// records by pointer); their texts come from the list, or whole records from record().
class IndicatorDataPoints
{
public:
    // The texts that the points' positions refer to.
    struct Texts
    {
        QStringList units;
        QStringList timePeriods;
        QStringList geoLevels;
    };

    IndicatorDataPoints() = default;
    IndicatorDataPoints(Texts texts, std::vector<IndicatorDataPoint> points);
    // The records' texts become positions in lists made of them.
    static IndicatorDataPoints fromRecords(const QList<IndicatorDataPointVO> &records);

    qsizetype size() const { return m_data ? qsizetype(m_data->points.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    const IndicatorDataPoint *at(qsizetype i) const { return &m_data->points[size_t(i)]; }
    const IndicatorDataPoint *operator[](qsizetype i) const { return at(i); }

    // The texts of the point at i: null where the document gave none.
    const QString &unit(qsizetype i) const { return text(texts().units, at(i)->unit); }
    const QString &timePeriod(qsizetype i) const { return text(texts().timePeriods, at(i)->timePeriod); }
    const QString &geoLevel(qsizetype i) const { return text(texts().geoLevels, at(i)->geoLevel); }
    IndicatorDataPointVO record(qsizetype i) const;
    QList<IndicatorDataPointVO> records() const;
    const Texts &texts() const;

    // The points that pass the test, in order, with the same texts.
    // (Counted first, so that the new array is made once and at its size.)
    template <class Test> IndicatorDataPoints filtered(Test test) const
    {
        std::vector<IndicatorDataPoint> kept;
        if (m_data) {
            const auto &points = m_data->points;
            kept.reserve(size_t(std::count_if(points.cbegin(), points.cend(), test)));
            std::copy_if(points.cbegin(), points.cend(), std::back_inserter(kept), test);
        }
        return IndicatorDataPoints(texts(), std::move(kept));
    }

    // Iteration gives each point's address, as indexing does.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const IndicatorDataPoint *;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const IndicatorDataPoint *;

        explicit const_iterator(const IndicatorDataPoint *at = nullptr)
            : m_at(at)
        {
        }
        const IndicatorDataPoint *operator*() const { return m_at; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }

    private:
        const IndicatorDataPoint *m_at;
    };
    const_iterator begin() const { return const_iterator(m_data ? m_data->points.data() : nullptr); }
    const_iterator end() const
    {
        return const_iterator(m_data ? m_data->points.data() + m_data->points.size() : nullptr);
    }

    // The same records in the same order (the very same points, or equal ones).
    friend bool operator==(const IndicatorDataPoints &a, const IndicatorDataPoints &b);
    // Appends the other's points, their texts taken into this list's.
    IndicatorDataPoints &operator+=(const IndicatorDataPoints &other);
    friend IndicatorDataPoints operator+(IndicatorDataPoints a, const IndicatorDataPoints &b) { return a += b; }

private:
    struct Data
    {
        Texts texts;
        std::vector<IndicatorDataPoint> points;
    };

public:
    // A reference that does not keep the points alive: it finds them while a copy exists.
    class Weak
    {
    public:
        std::optional<IndicatorDataPoints> lock() const;

    private:
        friend class IndicatorDataPoints;
        std::weak_ptr<const Data> m_data;
    };
    Weak weak() const;

private:
    static const QString &text(const QStringList &list, qint32 at);

    std::shared_ptr<const Data> m_data;
};

Q_DECLARE_METATYPE(IndicatorDataPoints)
