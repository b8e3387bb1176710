#pragma once

#include "model/vo/IndicatorDataPointVO.h"
#include "model/vo/IndicatorVO.h"
#include "platform/EventDispatcher.h"
#include "utils/IndicatorHistoryStore.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <optional>

class DBDelegate;

// The indicators in their current order, the position of the one on screen, and what the
// history processing derived from them (mappings per type, chart points). Shown by QML as a
// list model; announces its loads and saves on itself. Every change is written through at once.
class IndicatorModel : public QAbstractListModel, public EventDispatcher, public IndicatorHistoryStore
{
    Q_OBJECT
    Q_PROPERTY(bool hasIndicators READ hasIndicators NOTIFY indicatorsChanged)
    Q_PROPERTY(int count READ count NOTIFY indicatorsChanged)
    Q_PROPERTY(int currentIndicatorIndex READ currentIndicatorIndex WRITE setCurrentIndicatorIndex NOTIFY
            currentIndicatorIndexChanged)
    Q_PROPERTY(bool hasDataLoadError READ hasDataLoadError WRITE setHasDataLoadError NOTIFY hasDataLoadErrorChanged)
    Q_PROPERTY(bool isOutOfDate READ isOutOfDate WRITE setIsOutOfDate NOTIFY isOutOfDateChanged)
    Q_PROPERTY(bool isUpdating READ isUpdating WRITE setIsUpdating NOTIFY isUpdatingChanged)

public:
    enum Role { IndicatorRole = Qt::UserRole + 1, DbIdRole, TitleRole };
    using IndicatorList = QList<QSharedPointer<IndicatorVO>>;

    explicit IndicatorModel(DBDelegate &store, QObject *parent = nullptr);
    ~IndicatorModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list in its current order; empty also when there is no list (see hasIndicatorList).
    const IndicatorList &indicators() const { return m_indicators; }
    bool hasIndicatorList() const { return m_hasList; }
    bool hasIndicators() const { return m_hasList && !m_indicators.isEmpty(); }
    int count() const { return int(m_indicators.size()); }

    int currentIndicatorIndex() const { return m_currentIndicatorIndex; }
    // The position of that very object in the list; -1 when it is not in it.
    int positionOf(const IndicatorVO *indicator) const;
    void setCurrentIndicatorIndex(int index);
    bool hasDataLoadError() const { return m_hasDataLoadError; }
    void setHasDataLoadError(bool value);
    bool isOutOfDate() const { return m_isOutOfDate; }
    void setIsOutOfDate(bool value);
    bool isUpdating() const { return m_isUpdating; }
    void setIsUpdating(bool value);

    void loadIndicators();
    // Replaces every stored indicator by the list (none: empties the table and holds no list).
    void saveIndicatorsToDatabase(const std::optional<IndicatorList> &list);
    void clear();
    void updateIndicator(IndicatorVO *indicator);
    void updateAllIndicators();
    // Custom order (ordinal ascending) or default order (newest publication first); ties keep
    // their relative order, and values without a number or date go last.
    void updateIndicatorOrder(bool custom);

    QSharedPointer<IndicatorVO> getIndicatorByDbId(int dbId) const;
    // The history document of the held indicator with that number (the first in the current
    // order); null when none is held or it has none. What a download keeps when its history
    // call for the indicator fails.
    QString storedHistoryOf(int dbId) const;
    // The record whose history the lookup lists and the point cache of this indicator number
    // stand for: the listed one with the number of `shown`, or `shown` itself when none is
    // listed. A screen rebuilt by Back after a refresh shows a record no longer listed; its
    // chart is read from the listed one, so that the cache never holds an older history.
    IndicatorVO &recordForHistory(IndicatorVO &shown) const;
    // Move `currentIndicatorIndex` one step and return the indicator there, or none at the
    // ends; an index beyond the end is first brought back into the list. From -1 (a record
    // that is no longer listed) next gives the first and previous none, index unchanged.
    QSharedPointer<IndicatorVO> getNextIndicator();
    QSharedPointer<IndicatorVO> getPreviousIndicator();
    int getIndicatorIndexByDbId(int dbId) const;
    QSharedPointer<IndicatorVO> getIndicatorByCodeAndSource(const QString &programCode, const QString &source) const;

    void addHistoryMappingForIndicator(int dbId, const QString &type, const QStringList &texts) override;
    std::optional<QStringList> getHistoryDataMappingForIndicator(int dbId, const QString &type) const;
    QString getHistoryData(int dbId, const QString &type, int position) const override; // null when none

    void cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points) override;
    std::optional<IndicatorDataPoints> getDataPointsForIndicator(int dbId) const; // none when not cached

signals:
    void indicatorsChanged();
    void currentIndicatorIndexChanged();
    void hasDataLoadErrorChanged();
    void isOutOfDateChanged();
    void isUpdatingChanged();

private:
    void setList(const IndicatorList &list, bool hasList);
    void watch(IndicatorVO *indicator);
    void rowChanged(IndicatorVO *indicator, int role);
    bool finishPendingReplace(); // true when a replace left unfinished was tried again

    DBDelegate &m_store;
    IndicatorList m_indicators;
    bool m_hasList = false;
    int m_currentIndicatorIndex = 0;
    bool m_hasDataLoadError = false;
    bool m_isOutOfDate = false;
    bool m_isUpdating = false;
    bool m_replacePending = false; // the last replace failed: the file holds the list before it
    QHash<int, QHash<QString, QStringList>> m_historyMappings;
    QHash<int, IndicatorDataPoints> m_pointCache;
};
