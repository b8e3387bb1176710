#include "IndicatorModel.h"

#include "events/IndicatorEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

IndicatorModel::IndicatorModel(DBDelegate &store, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
{
    // A save that a batch held fails with the batch, like one rolled back at once.
    store.onBatchFailed(this, [this](const QSet<const QObject *> &unsaved) {
        if (std::any_of(m_indicators.cbegin(), m_indicators.cend(),
                [&unsaved](const QSharedPointer<IndicatorVO> &held) { return unsaved.contains(held.get()); }))
            setHasDataLoadError(true);
    });
}

IndicatorModel::~IndicatorModel() = default;

int IndicatorModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_indicators.size());
}

QVariant IndicatorModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    IndicatorVO *indicator = m_indicators.at(index.row()).get();
    if (!indicator)
        return {};
    switch (role) {
    case IndicatorRole:
        // A role value is not the result of a method call, so QML keeps it in C++ ownership;
        // the record lives as long as a shared pointer holds it.
        return QVariant::fromValue(indicator);
    case DbIdRole:
        return indicator->dbId();
    case Qt::DisplayRole:
    case TitleRole:
        return indicator->title();
    default:
        return {};
    }
}

QHash<int, QByteArray> IndicatorModel::roleNames() const
{
    return {{IndicatorRole, "indicator"}, {DbIdRole, "dbId"}, {TitleRole, "title"}};
}

int IndicatorModel::positionOf(const IndicatorVO *indicator) const
{
    for (qsizetype i = 0; i < m_indicators.size(); ++i)
        if (m_indicators.at(i).get() == indicator)
            return int(i);
    return -1;
}

void IndicatorModel::setCurrentIndicatorIndex(int index)
{
    if (m_currentIndicatorIndex == index)
        return;
    m_currentIndicatorIndex = index;
    emit currentIndicatorIndexChanged();
}

void IndicatorModel::setHasDataLoadError(bool value)
{
    if (m_hasDataLoadError == value)
        return;
    m_hasDataLoadError = value;
    emit hasDataLoadErrorChanged();
}

void IndicatorModel::setIsOutOfDate(bool value)
{
    if (m_isOutOfDate == value)
        return;
    m_isOutOfDate = value;
    emit isOutOfDateChanged();
}

void IndicatorModel::setIsUpdating(bool value)
{
    if (m_isUpdating == value)
        return;
    m_isUpdating = value;
    emit isUpdatingChanged();
}

void IndicatorModel::watch(IndicatorVO *indicator)
{
    connect(indicator, &IndicatorVO::titleChanged, this, [this, indicator] { rowChanged(indicator, TitleRole); });
    connect(indicator, &IndicatorVO::dbIdChanged, this, [this, indicator] { rowChanged(indicator, DbIdRole); });
}

void IndicatorModel::rowChanged(IndicatorVO *indicator, int role)
{
    for (qsizetype row = 0; row < m_indicators.size(); ++row) {
        if (m_indicators[row].get() == indicator) {
            const QModelIndex i = index(int(row));
            emit dataChanged(i, i, role == TitleRole ? QList<int> {TitleRole, Qt::DisplayRole} : QList<int> {role});
        }
    }
}

void IndicatorModel::setList(const IndicatorList &list, bool hasList)
{
    beginResetModel();
    for (const auto &indicator : std::as_const(m_indicators))
        if (indicator)
            disconnect(indicator.get(), nullptr, this, nullptr);
    m_indicators = list;
    m_hasList = hasList;
    for (const auto &indicator : std::as_const(m_indicators))
        if (indicator)
            watch(indicator.get());
    endResetModel();
    emit indicatorsChanged();
}

void IndicatorModel::loadIndicators()
{
    const auto loaded = m_store.loadAll<IndicatorVO>();
    m_replacePending = false; // what is held is what the file holds
    setList(loaded.value_or(IndicatorList()), loaded.has_value());
    dispatchEvent(IndicatorEvent(IndicatorEvent::GET_ALL_LOCAL_INDICATORS_COMPLETE));
}

void IndicatorModel::clear()
{
    m_replacePending = false;
    setList({}, true);
    m_store.clearTable<IndicatorVO>();
    m_historyMappings.clear();
    m_pointCache.clear();
}

void IndicatorModel::saveIndicatorsToDatabase(const std::optional<IndicatorList> &list)
{
    if (!list) {
        clear();
        setList({}, false);
        dispatchEvent(IndicatorEvent(IndicatorEvent::SAVE_INDICATORS_COMPLETE));
        return;
    }
    // The clear and every insert go to the file as one transaction, so a failure (a crash,
    // a full disk) leaves the indicators stored before in place.
    m_historyMappings.clear();
    m_pointCache.clear();
    setList(*list, true);
    if (list->size() > 19)
        diag(QStringLiteral("indicators.length : ") + QString::number(list->size()));
    m_replacePending = !m_store.replaceAll(*list);
    if (m_replacePending)
        setHasDataLoadError(true); // a download that could not be stored did not succeed
    dispatchEvent(IndicatorEvent(IndicatorEvent::SAVE_INDICATORS_COMPLETE));
}

void IndicatorModel::updateIndicator(IndicatorVO *indicator)
{
    const auto it = std::find_if(m_indicators.cbegin(), m_indicators.cend(),
        [indicator](const QSharedPointer<IndicatorVO> &held) { return held.get() == indicator; });
    if (!indicator || it == m_indicators.cend())
        return;
    const QModelIndex i = index(int(it - m_indicators.cbegin()));
    emit dataChanged(i, i);
    if (!finishPendingReplace() && !m_store.createEntity(indicator))
        setHasDataLoadError(true);
}

bool IndicatorModel::finishPendingReplace()
{
    // After a failed replace the file still holds the indicators before it: a plain save of
    // the new ones (key 0) would add them to those rows, so the replace is done again instead.
    if (!m_replacePending)
        return false;
    m_replacePending = !m_store.replaceAll(m_indicators);
    if (m_replacePending)
        setHasDataLoadError(true);
    return true;
}

void IndicatorModel::updateAllIndicators()
{
    diag(QStringLiteral("updateAllIndicators "));
    // The dashboard calls this on every show: one transaction instead of one per indicator.
    if (!finishPendingReplace() && !m_store.saveAll(m_indicators))
        setHasDataLoadError(true);
}

void IndicatorModel::updateIndicatorOrder(bool custom)
{
    // Sort keys as numbers, read once per indicator (a local date's time value costs a zone
    // conversion); NaN ordinals and missing dates go last in both orders.
    const double missing = std::numeric_limits<double>::quiet_NaN();
    QList<double> keys;
    keys.reserve(m_indicators.size());
    for (const auto &indicator : std::as_const(m_indicators)) {
        if (!indicator)
            keys.append(missing);
        else if (custom)
            keys.append(indicator->ordinal());
        else
            keys.append(indicator->pubDate().isValid() ? double(indicator->pubDate().toMSecsSinceEpoch()) : missing);
    }
    const auto before = [&](int a, int b) {
        if (!m_indicators[a] || !m_indicators[b])
            return m_indicators[a] && !m_indicators[b];
        const double x = keys[a], y = keys[b];
        if (std::isnan(x) || std::isnan(y))
            return !std::isnan(x) && std::isnan(y);
        return custom ? x < y : x > y;
    };

    QList<int> order(m_indicators.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    IndicatorList sorted;
    sorted.reserve(m_indicators.size());
    QList<int> newRowOf(m_indicators.size());
    for (qsizetype row = 0; row < order.size(); ++row) {
        sorted.append(m_indicators[order[row]]);
        newRowOf[order[row]] = int(row);
    }
    m_indicators = sorted;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to.append(index(newRowOf[i.row()], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QSharedPointer<IndicatorVO> IndicatorModel::getIndicatorByDbId(int dbId) const
{
    for (const auto &indicator : m_indicators)
        if (indicator && indicator->dbId() == dbId)
            return indicator;
    return {};
}

QString IndicatorModel::storedHistoryOf(int dbId) const
{
    const auto indicator = getIndicatorByDbId(dbId);
    return indicator ? indicator->history() : QString();
}

IndicatorVO &IndicatorModel::recordForHistory(IndicatorVO &shown) const
{
    const QSharedPointer<IndicatorVO> listed = getIndicatorByDbId(shown.dbId());
    return listed ? *listed : shown;
}

// An index left beyond the list's end (a download replaced it with a shorter one while a
// detail screen was open) is brought back in, so that swiping never gets stuck. -1 is a real
// position, that of a record no longer in the list: next opens the first, previous nothing.
QSharedPointer<IndicatorVO> IndicatorModel::getNextIndicator()
{
    const int count = int(m_indicators.size());
    const int from = qMax(m_currentIndicatorIndex, -1);
    if (from < count - 1) {
        setCurrentIndicatorIndex(from + 1);
        return m_indicators.at(m_currentIndicatorIndex);
    }
    if (count > 0 && m_currentIndicatorIndex >= count)
        setCurrentIndicatorIndex(count - 1);
    return {};
}

QSharedPointer<IndicatorVO> IndicatorModel::getPreviousIndicator()
{
    const int count = int(m_indicators.size());
    const int from = qMin(m_currentIndicatorIndex, count);
    if (from > 0) {
        setCurrentIndicatorIndex(from - 1);
        return m_indicators.at(m_currentIndicatorIndex);
    }
    return {};
}

int IndicatorModel::getIndicatorIndexByDbId(int dbId) const
{
    for (qsizetype i = 0; i < m_indicators.size(); ++i)
        if (m_indicators[i] && m_indicators[i]->dbId() == dbId)
            return int(i);
    return -1;
}

QSharedPointer<IndicatorVO> IndicatorModel::getIndicatorByCodeAndSource(
    const QString &programCode, const QString &source) const
{
    for (const auto &indicator : m_indicators)
        if (indicator && indicator->programCode() == programCode && indicator->source() == source)
            return indicator;
    return {};
}

void IndicatorModel::addHistoryMappingForIndicator(int dbId, const QString &type, const QStringList &texts)
{
    m_historyMappings[dbId].insert(type, texts);
}

std::optional<QStringList> IndicatorModel::getHistoryDataMappingForIndicator(int dbId, const QString &type) const
{
    const auto indicator = m_historyMappings.constFind(dbId);
    if (indicator == m_historyMappings.cend())
        return std::nullopt;
    const auto list = indicator->constFind(type);
    if (list == indicator->cend())
        return std::nullopt;
    return *list;
}

QString IndicatorModel::getHistoryData(int dbId, const QString &type, int position) const
{
    if (position < 0)
        return {};
    const auto list = getHistoryDataMappingForIndicator(dbId, type);
    if (!list || position >= list->size())
        return {};
    return list->at(position);
}

void IndicatorModel::cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points)
{
    m_pointCache.insert(dbId, {points, points.weak(), ++m_pointUses});
    keepPointsWithinLimit();
}

std::optional<IndicatorDataPoints> IndicatorModel::getDataPointsForIndicator(int dbId) const
{
    const auto it = m_pointCache.find(dbId);
    if (it == m_pointCache.end())
        return std::nullopt;
    // Only points held again can take the cache past its limit: a use of held ones leaves it
    // within (or holding the one used last alone).
    const bool heldAgain = !it->held;
    if (heldAgain) {
        it->held = it->weak.lock();
        if (!it->held) {
            m_pointCache.erase(it);
            return std::nullopt;
        }
    }
    it->used = ++m_pointUses;
    const std::optional<IndicatorDataPoints> points = it->held;
    if (heldAgain)
        keepPointsWithinLimit();
    return points;
}

void IndicatorModel::keepPointsWithinLimit() const
{
    qsizetype held = 0;
    quint64 last = 0;
    for (const CachedPoints &entry : std::as_const(m_pointCache)) {
        if (entry.held) {
            held += entry.held->size();
            last = std::max(last, entry.used);
        }
    }
    while (held > POINT_CACHE_LIMIT) {
        CachedPoints *oldest = nullptr;
        for (CachedPoints &entry : m_pointCache) {
            if (entry.held && entry.used != last && (!oldest || entry.used < oldest->used))
                oldest = &entry;
        }
        if (!oldest)
            break; // only the one used last is left
        held -= oldest->held->size();
        oldest->held.reset();
    }
}
