#pragma once

#include "utils/IndicatorHistoryChartPresentationModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The base of IndicatorHistoryChart.qml: the chart's inputs with their rules, its
// presentation model, the redraw on the one shared timer, and the drawing and read-out as
// plain values for the QML file to show. The QML file names its grid and its lines' group
// (`chartGrid`, `chartPaths`); their positions give the plot's size at every drawing.
class HistoryChartItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The points as IndicatorDataPoints in a QVariant (a host's C++ model hands them over).
    Q_PROPERTY(QVariant dataPoints READ dataPoints WRITE setDataPoints NOTIFY dataPointsChanged)
    Q_PROPERTY(QString locations READ locations WRITE setLocations NOTIFY locationsChanged)
    Q_PROPERTY(bool adjusted READ adjusted WRITE setAdjusted NOTIFY adjustedChanged)
    Q_PROPERTY(int baseNumber READ baseNumber WRITE setBaseNumber NOTIFY baseNumberChanged)
    Q_PROPERTY(int minIndex READ minIndex WRITE setMinIndex NOTIFY minIndexChanged)
    Q_PROPERTY(int maxIndex READ maxIndex WRITE setMaxIndex NOTIFY maxIndexChanged)
    Q_PROPERTY(bool showDetailAxis READ showDetailAxis WRITE setShowDetailAxis NOTIFY showDetailAxisChanged)
    Q_PROPERTY(QString labelStyle MEMBER m_labelStyle NOTIFY labelStyleChanged)
    Q_PROPERTY(bool showChartLines MEMBER m_showChartLines NOTIFY frameChanged)
    Q_PROPERTY(bool topBorder MEMBER m_topBorder NOTIFY frameChanged)
    Q_PROPERTY(bool rightBorder MEMBER m_rightBorder NOTIFY frameChanged)
    Q_PROPERTY(bool isPercentage MEMBER m_isPercentage NOTIFY frameChanged)

    Q_PROPERTY(QQuickItem *chartGrid MEMBER m_chartGrid NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *chartPaths MEMBER m_chartPaths NOTIFY partsChanged)
    Q_PROPERTY(double popupWidth MEMBER m_popupWidth NOTIFY popupWidthChanged)

    Q_PROPERTY(IndicatorHistoryChartPresentationModel *model READ model CONSTANT)
    Q_PROPERTY(int totalPoints READ totalPoints NOTIFY totalPointsChanged)
    Q_PROPERTY(double minValue READ minValue NOTIFY drawn)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY drawn)
    Q_PROPERTY(double midPointValue READ midPointValue NOTIFY drawn)
    // Each line: {region, color, path}; each tick: {x, major, length, weight, label, labelX,
    // labelY, labelWidth}, all in the coordinates of the lines' group.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY drawn)
    Q_PROPERTY(QVariantList ticks READ ticks NOTIFY drawn)
    // The labels of the major ticks alone: {label, x, y, width}.
    Q_PROPERTY(QVariantList tickLabels READ tickLabels NOTIFY drawn)
    Q_PROPERTY(double plotWidth READ plotWidth NOTIFY drawn)
    Q_PROPERTY(double plotHeight READ plotHeight NOTIFY drawn)
    Q_PROPERTY(int drawCount READ drawCount NOTIFY drawn)

    Q_PROPERTY(bool readOutShown READ readOutShown NOTIFY readOutChanged)
    Q_PROPERTY(int readOutIndex READ readOutIndex NOTIFY readOutChanged)
    Q_PROPERTY(double guideX READ guideX NOTIFY readOutChanged)
    Q_PROPERTY(QString readOutTitle READ readOutTitle NOTIFY readOutChanged)
    // Each row: {abbreviation, value, color}.
    Q_PROPERTY(QVariantList readOutRows READ readOutRows NOTIFY readOutChanged)
    Q_PROPERTY(double popupX READ popupX NOTIFY popupPlacementChanged)
    Q_PROPERTY(double popupY READ popupY NOTIFY popupPlacementChanged)
    Q_PROPERTY(bool pointerLeft READ pointerLeft NOTIFY popupPlacementChanged)
public:
    explicit HistoryChartItem(QQuickItem *parent = nullptr);
    ~HistoryChartItem() override;

    QVariant dataPoints() const { return m_dataPoints; }
    void setDataPoints(const QVariant &points);
    QString locations() const { return m_locations; }
    void setLocations(const QString &locations);
    bool adjusted() const { return m_adjusted; }
    void setAdjusted(bool adjusted);
    int baseNumber() const { return m_baseNumber; }
    void setBaseNumber(int count);
    int minIndex() const { return m_minIndex; }
    void setMinIndex(int index);
    int maxIndex() const { return m_maxIndex; }
    void setMaxIndex(int index);
    bool showDetailAxis() const { return m_showDetailAxis; }
    void setShowDetailAxis(bool on);

    IndicatorHistoryChartPresentationModel *model() const { return m_model.get(); }
    int totalPoints() const { return m_totalPoints; }
    double minValue() const { return m_drawing.range.min; }
    double maxValue() const { return m_drawing.range.max; }
    double midPointValue() const { return m_drawing.range.mid; }
    QVariantList lines() const;
    QVariantList ticks() const;
    QVariantList tickLabels() const;
    double plotWidth() const { return m_geometry.width; }
    double plotHeight() const { return m_geometry.height; }
    int drawCount() const { return m_drawCount; }
    const IndicatorHistoryChartPresentationModel::Drawing &drawing() const { return m_drawing; }

    bool readOutShown() const { return m_readOutShown; }
    int readOutIndex() const { return m_readOut.index; }
    double guideX() const { return m_readOut.guideX; }
    QString readOutTitle() const { return m_readOut.title; }
    QVariantList readOutRows() const;
    double popupX() const { return m_placement.x; }
    double popupY() const { return m_placement.y; }
    bool pointerLeft() const { return m_placement.pointerLeft; }

    // Refilters the points and asks for a drawing; nothing without points or locations.
    Q_INVOKABLE void updateChart();
    // Restarts the shared countdown; this chart draws at the next frame after it runs out.
    Q_INVOKABLE void requestRedraw();
    // The read-out: a touch going down or moving at x in the coordinates of `chartPaths`,
    // and a touch coming up.
    Q_INVOKABLE void touchDown(double x);
    Q_INVOKABLE void touchMove(double x);
    Q_INVOKABLE void touchUp();

    // For the layout of the vertical axis.
    Q_INVOKABLE double getDividePoint(double height, double low, double middle, double high) const;
    Q_INVOKABLE bool zeroInYAxisMarks(double low, double middle, double high) const;
    // An axis caption: compact ("1.5k"), with "%" for a percentage chart; "" for no value.
    Q_INVOKABLE QString axisCaption(double value) const;

signals:
    void dataPointsChanged();
    void locationsChanged();
    void adjustedChanged();
    void baseNumberChanged();
    void minIndexChanged();
    void maxIndexChanged();
    void showDetailAxisChanged();
    void labelStyleChanged();
    void frameChanged();
    void partsChanged();
    void popupWidthChanged();
    void totalPointsChanged();
    void readOutChanged();
    void popupPlacementChanged();
    // After every update of the series.
    void change();
    // After every drawing.
    void drawn();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void inputChanged();
    void redrawTimerDone();
    void draw();
    IndicatorHistoryChartPresentationModel::Geometry currentGeometry() const;
    double pathsX() const;
    void watchStage();
    void showReadOut(double x);
    void placePopup();

    std::unique_ptr<IndicatorHistoryChartPresentationModel> m_model;
    QVariant m_dataPoints;
    QString m_locations;
    bool m_adjusted = true;
    int m_baseNumber = 1;
    int m_minIndex = -1;
    int m_maxIndex = -1;
    bool m_showDetailAxis = false;
    QString m_labelStyle;
    bool m_showChartLines = false;
    bool m_topBorder = false;
    bool m_rightBorder = false;
    bool m_isPercentage = false;
    QQuickItem *m_chartGrid = nullptr;
    QQuickItem *m_chartPaths = nullptr;
    double m_popupWidth = 0;

    bool m_completed = false;
    int m_totalPoints = 0;
    QMetaObject::Connection m_timerConnection;
    bool m_drawPending = false;
    IndicatorHistoryChartPresentationModel::Geometry m_geometry;
    IndicatorHistoryChartPresentationModel::Drawing m_drawing;
    int m_drawCount = 0;

    QPointer<QQuickWindow> m_stage;
    QList<QMetaObject::Connection> m_stageConnections;
    bool m_touchFilter = false;
    bool m_readOutShown = false;
    IndicatorHistoryChartPresentationModel::ReadOut m_readOut;
    HistoryChartMath::PopupPlacement m_placement {0, 0, true};
};
