/*
 * Connects the chart's QML to a presentation model that computes lines, ticks and the read-out.
 * New data, locations, adjustment or base number go through updateChart() into the model, while a
 * new index range or size only asks for a redraw. Requests gather on a timer shared between
 * charts, and draw() runs on a later turn of the event loop, then emits drawn(). Property writes
 * start no work until componentComplete() has run. Touches take a separate path through
 * showReadOut() to the popup's placement.
 */
#include "HistoryChartItem.h"

#include "Brevanta.h"
#include "Kestrix/com/Globals.h"
#include "configuration/Context.h"
#include "style/Density.h"
#include "utils/FormatHelper.h"

#include <QColor>
#include <QQuickWindow>
#include <QTimer>

namespace {
double densityFactor()
{
    return Density::instance().multiplier2();
}

QColor rgb(uint color)
{
    return QColor::fromRgb(QRgb(0xFF000000u | color));
}
} // namespace

HistoryChartItem::HistoryChartItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // One model per chart, from the bean context when the app runs (screen tests have none).
    Brevanta *app = Brevanta::instance();
    m_model = app ? app->context().create<IndicatorHistoryChartPresentationModel>()
                  : std::make_unique<IndicatorHistoryChartPresentationModel>();
    // The id is looked up whenever the model asks, not stored here, so a later change of indicator
    // is seen. Without an application object it is an empty string.
    m_model->setIndicatorIdSource([] {
        Brevanta *app = Brevanta::instance();
        return app ? app->indicatorDBid() : QString();
    });
}

HistoryChartItem::~HistoryChartItem()
{
    // The shared timer outlives every chart: this one must never be called from it again.
    disconnect(m_timerConnection);
}

void HistoryChartItem::setDataPoints(const QVariant &points)
{
    m_dataPoints = points;
    emit dataPointsChanged();
    inputChanged();
}

// The signal needs a changed value but inputChanged() does not, so writing the same locations
// again still updates the chart. The next two setters work the same way.
void HistoryChartItem::setLocations(const QString &locations)
{
    const bool changed = locations != m_locations;
    m_locations = locations;
    if (changed)
        emit locationsChanged();
    inputChanged();
}

void HistoryChartItem::setAdjusted(bool adjusted)
{
    const bool changed = adjusted != m_adjusted;
    m_adjusted = adjusted;
    if (changed)
        emit adjustedChanged();
    inputChanged();
}

void HistoryChartItem::setBaseNumber(int count)
{
    const bool changed = count != m_baseNumber;
    m_baseNumber = count;
    if (changed)
        emit baseNumberChanged();
    inputChanged();
}

// While QML creates the item, properties arrive one by one; holding back until completion turns
// them into a single update.
void HistoryChartItem::inputChanged()
{
    if (m_completed)
        updateChart();
}

void HistoryChartItem::setMinIndex(int index)
{
    // Clamped before the comparison, so -5 when the index is already 0 counts as no change.
    index = std::max(0, index);
    if (index == m_minIndex)
        return;
    m_minIndex = index;
    emit minIndexChanged();
    if (m_completed)
        requestRedraw();
}

void HistoryChartItem::setMaxIndex(int index)
{
    if (index == m_maxIndex)
        return;
    m_maxIndex = index;
    emit maxIndexChanged();
    if (m_completed)
        requestRedraw();
}

void HistoryChartItem::setShowDetailAxis(bool on)
{
    if (on == m_showDetailAxis || !on)
        return; // nothing turns the read-out off again
    m_showDetailAxis = true;
    emit showDetailAxisChanged();
    if (m_completed)
        watchStage();
}

void HistoryChartItem::updateChart()
{
    // With data or locations missing, the previous drawing and point count stay as they are.
    if (!m_dataPoints.isValid() || m_dataPoints.isNull() || m_locations.isEmpty())
        return;
    m_model->updateData(m_dataPoints.value<IndicatorDataPoints>(), m_locations, m_adjusted);
    const int total = m_model->getTotalPoints();
    // The count comes from the updated model. It is announced before the redraw, which is
    // deferred, so a handler that adjusts the index range in response is still in time for this
    // drawing.
    if (total != m_totalPoints) {
        m_totalPoints = total;
        emit totalPointsChanged();
    }
    requestRedraw();
    emit change();
}

// Stopping and starting the shared timer begins its wait again, so a burst of changes leads to one
// drawing. A request from one chart also postpones the others that are waiting.
void HistoryChartItem::requestRedraw()
{
    QTimer &timer = Globals::redrawTimer();
    timer.stop();
    // Connected once however many requests come in, so one timeout calls this chart once.
    if (!m_timerConnection)
        m_timerConnection = connect(&timer, &QTimer::timeout, this, &HistoryChartItem::redrawTimerDone);
    timer.start();
}

void HistoryChartItem::redrawTimerDone()
{
    // The connection lasts for one timeout, so a chart that asked for nothing is not redrawn when
    // another one uses the timer. Stopping the timer does not rob other waiting charts of their
    // call, as the signal is already being delivered.
    disconnect(m_timerConnection);
    m_timerConnection = {};
    Globals::redrawTimer().stop();
    // The drawing already queued measures its geometry when it runs, so it covers this request
    // too.
    if (m_drawPending)
        return;
    m_drawPending = true;
    // At the next turn of the event loop, which a frame follows; gone with this chart.
    QTimer::singleShot(0, this, [this] {
        m_drawPending = false;
        draw();
    });
}

// Left edge of the plot in this item's coordinates, or 0 while no paths item is set.
double HistoryChartItem::pathsX() const
{
    return m_chartPaths ? m_chartPaths->mapToItem(this, QPointF()).x() : 0;
}

IndicatorHistoryChartPresentationModel::Geometry HistoryChartItem::currentGeometry() const
{
    IndicatorHistoryChartPresentationModel::Geometry g;
    g.minIndex = m_minIndex;
    g.maxIndex = m_maxIndex;
    g.m = densityFactor();
    g.baseNumber = m_baseNumber;
    g.totalPoints = m_totalPoints;
    // Without both items the width and height keep the defaults of Geometry.
    if (m_chartGrid && m_chartPaths) {
        const QPointF inGrid = m_chartPaths->mapToItem(m_chartGrid, QPointF());
        // The plot's inset within the grid is repeated on the right and at the bottom. With width
        // 400, the plot at x 30 here and at 10 in the grid, 360 remain; a grid height of 300 with
        // inset 12 leaves 276.
        g.width = width() - pathsX() - inGrid.x();
        g.height = m_chartGrid->height() - 2 * inGrid.y();
    }
    return g;
}

void HistoryChartItem::draw()
{
    m_geometry = currentGeometry();
    // The result must be stored before drawn() is emitted, because lines(), ticks() and
    // tickLabels() build their lists from it.
    m_drawing = m_model->draw(m_geometry);
    ++m_drawCount;
    emit drawn();
}

QVariantList HistoryChartItem::lines() const
{
    QVariantList list;
    for (const auto &line : m_drawing.lines) {
        list.append(QVariantMap {{QStringLiteral("region"), line.region}, {QStringLiteral("color"), rgb(line.color)},
            {QStringLiteral("path"), line.path}});
    }
    return list;
}

QVariantList HistoryChartItem::ticks() const
{
    QVariantList list;
    for (const auto &tick : m_drawing.ticks) {
        list.append(QVariantMap {{QStringLiteral("x"), tick.x}, {QStringLiteral("major"), tick.major},
            {QStringLiteral("length"), tick.length}, {QStringLiteral("weight"), tick.weight},
            {QStringLiteral("label"), tick.label}, {QStringLiteral("labelX"), tick.labelX},
            {QStringLiteral("labelY"), tick.labelY}, {QStringLiteral("labelWidth"), tick.labelWidth}});
    }
    return list;
}

// Lists the major ticks alone, with the label's position under the plain keys x, y and width.
QVariantList HistoryChartItem::tickLabels() const
{
    QVariantList list;
    for (const auto &tick : m_drawing.ticks) {
        if (tick.major) {
            list.append(QVariantMap {{QStringLiteral("label"), tick.label}, {QStringLiteral("x"), tick.labelX},
                {QStringLiteral("y"), tick.labelY}, {QStringLiteral("width"), tick.labelWidth}});
        }
    }
    return list;
}

QVariantList HistoryChartItem::readOutRows() const
{
    QVariantList list;
    for (const auto &row : m_readOut.rows) {
        list.append(QVariantMap {{QStringLiteral("abbreviation"), row.abbreviation},
            {QStringLiteral("value"), row.value}, {QStringLiteral("color"), rgb(row.color)}});
    }
    return list;
}

// Does nothing until the detail axis is switched on. Moves are followed only after a touch that
// got past this check.
void HistoryChartItem::touchDown(double x)
{
    if (!m_showDetailAxis)
        return;
    m_readOutShown = true;
    showReadOut(x);
}

void HistoryChartItem::touchMove(double x)
{
    if (m_readOutShown)
        showReadOut(x);
}

void HistoryChartItem::touchUp()
{
    // One release can be reported more than once, by a direct call and by the event filter; the
    // repeats stop here. The last read-out's rows are kept, only the shown flag falls.
    if (!m_readOutShown)
        return;
    m_readOutShown = false;
    emit readOutChanged();
}

void HistoryChartItem::showReadOut(double x)
{
    // The geometry is measured afresh, so a layout change since the last drawing is taken into
    // account.
    m_readOut = m_model->readOutAt(x, currentGeometry());
    emit readOutChanged();
    placePopup();
}

void HistoryChartItem::placePopup()
{
    // The guide's x counts from the plot's left edge, so pathsX() is added to bring it into this
    // item's coordinates, which width() uses.
    m_placement = HistoryChartMath::placePopup(pathsX() + m_readOut.guideX, width(), m_popupWidth, densityFactor());
    emit popupPlacementChanged();
}

double HistoryChartItem::getDividePoint(double height, double low, double middle, double high) const
{
    return HistoryChartMath::getDividePoint(height, low, middle, high, densityFactor());
}

bool HistoryChartItem::zeroInYAxisMarks(double low, double middle, double high) const
{
    return HistoryChartMath::zeroInYAxisMarks(low, middle, high);
}

QString HistoryChartItem::axisCaption(double value) const
{
    const QString text = FormatHelper::formatChartValue(value, true);
    // An empty text stays empty instead of becoming a lone percent sign.
    return m_isPercentage && !text.isEmpty() ? text + QLatin1Char('%') : text;
}

void HistoryChartItem::componentComplete()
{
    // The base class goes first, and the flag is set before updateChart(), so setters called by
    // its signal handlers already take effect.
    QQuickItem::componentComplete();
    m_completed = true;
    // New read-out text can change the popup's width after it was placed, so a visible popup is
    // placed again.
    connect(this, &HistoryChartItem::popupWidthChanged, this, [this] {
        if (m_readOutShown)
            placePopup();
    });
    if (!m_model)
        return;
    updateChart();
    watchStage();
}

void HistoryChartItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The item may enter a window, move to another or leave (window() is then null); watchStage()
    // handles all three.
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && m_completed)
        watchStage();
}

void HistoryChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The plot's size comes from the layout at each drawing, so a new size draws again.
    if (m_completed && newGeometry.size() != oldGeometry.size())
        requestRedraw();
}

// Can be called repeatedly: the first part acts only when the window differs from the one watched,
// the second only when the filter is wanted and not yet installed.
void HistoryChartItem::watchStage()
{
    QQuickWindow *stage = window();
    if (stage != m_stage) {
        for (const auto &c : std::as_const(m_stageConnections))
            disconnect(c);
        m_stageConnections.clear();
        if (m_stage && m_touchFilter)
            m_stage->removeEventFilter(this);
        // Cleared along with the old window, so that the filter is installed again on the new one.
        m_touchFilter = false;
        m_stage = stage;
        if (m_stage) {
            m_stageConnections.append(connect(m_stage, &QWindow::widthChanged, this, &HistoryChartItem::requestRedraw));
            m_stageConnections.append(
                connect(m_stage, &QWindow::heightChanged, this, &HistoryChartItem::requestRedraw));
        }
    }
    if (m_stage && m_showDetailAxis && !m_touchFilter) {
        m_stage->installEventFilter(this);
        m_touchFilter = true;
    }
}

bool HistoryChartItem::eventFilter(QObject *watched, QEvent *event)
{
    // A touch coming up anywhere on the stage ends the read-out.
    if (watched == m_stage
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd
            || event->type() == QEvent::TouchCancel))
        touchUp();
    // The base class returns false, so the release is only observed here and still reaches the
    // window.
    return QQuickItem::eventFilter(watched, event);
}
