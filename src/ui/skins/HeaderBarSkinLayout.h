#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>

// The header bar skin's geometry as pure functions (compute, measure, colours,
// truncation), and a QML object that runs them on its bound inputs.
class HeaderBarSkinLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs.
    Q_PROPERTY(double width MEMBER m_width NOTIFY inputsChanged)
    Q_PROPERTY(double height MEMBER m_height NOTIFY inputsChanged)
    Q_PROPERTY(double paddingLeft MEMBER m_paddingLeft NOTIFY inputsChanged)
    Q_PROPERTY(double paddingRight MEMBER m_paddingRight NOTIFY inputsChanged)
    Q_PROPERTY(double paddingTop MEMBER m_paddingTop NOTIFY inputsChanged)
    Q_PROPERTY(double paddingBottom MEMBER m_paddingBottom NOTIFY inputsChanged)
    Q_PROPERTY(double titlePaddingLeft MEMBER m_titlePaddingLeft NOTIFY inputsChanged)
    Q_PROPERTY(double titlePaddingRight MEMBER m_titlePaddingRight NOTIFY inputsChanged)
    Q_PROPERTY(bool titleContentShown MEMBER m_titleContentShown NOTIFY inputsChanged)
    Q_PROPERTY(bool navigationShown MEMBER m_navigationShown NOTIFY inputsChanged)
    Q_PROPERTY(bool actionShown MEMBER m_actionShown NOTIFY inputsChanged)
    Q_PROPERTY(double navigationWidth MEMBER m_navigationWidth NOTIFY inputsChanged)
    Q_PROPERTY(double actionWidth MEMBER m_actionWidth NOTIFY inputsChanged)
    Q_PROPERTY(double titleDisplayWidth MEMBER m_titleDisplayWidth NOTIFY inputsChanged)
    Q_PROPERTY(QString titleAlign MEMBER m_titleAlign NOTIFY inputsChanged)
    Q_PROPERTY(double statusBarPadding MEMBER m_statusBarPadding NOTIFY inputsChanged)
    Q_PROPERTY(double deviceStatusBarPadding READ deviceStatusBarPadding CONSTANT)
    Q_PROPERTY(double shadowHeight READ shadowHeight CONSTANT)
    Q_PROPERTY(double contentHeight READ contentHeight CONSTANT)
    Q_PROPERTY(double titleGroupSidePadding READ titleGroupSidePadding CONSTANT)
    // Outputs.
    Q_PROPERTY(QRectF border READ border NOTIFY geometryChanged)
    Q_PROPERTY(QRectF navigation READ navigation NOTIFY geometryChanged)
    Q_PROPERTY(QRectF action READ action NOTIFY geometryChanged)
    Q_PROPERTY(bool titleGroupVisible READ titleGroupVisible NOTIFY geometryChanged)
    Q_PROPERTY(QRectF titleGroup READ titleGroup NOTIFY geometryChanged)
    Q_PROPERTY(bool titleDisplayVisible READ titleDisplayVisible NOTIFY geometryChanged)
    Q_PROPERTY(QRectF titleDisplay READ titleDisplay NOTIFY geometryChanged)
    Q_PROPERTY(QRectF background READ background NOTIFY geometryChanged)
    Q_PROPERTY(double gradientEnd READ gradientEnd NOTIFY geometryChanged)

public:
    static constexpr double BORDER_SIZE = 2;
    static constexpr double SHADOW_HEIGHT = 6;
    static constexpr double CONTENT_HEIGHT = 86;
    static constexpr double TITLE_GROUP_SIDE_PADDING = 26;
    static constexpr double GRADIENT_BOTTOM_RATIO = 80.0 / 255.0;
    static constexpr double BRIGHTENING = 0.2;

    struct Input
    {
        double width = 0, height = 0;
        double paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
        double titlePaddingLeft = 0, titlePaddingRight = 0;
        bool titleContentShown = false, navigationShown = false, actionShown = false;
        double navigationWidth = 0, actionWidth = 0; // the groups' preferred widths
        double titleDisplayWidth = 0; // the plain title's own width, explicit or measured
        QString titleAlign;
        double statusBarPadding = 0;
    };
    struct Geometry
    {
        QRectF border;
        QRectF navigation; // empty when navigation is not shown
        QRectF action; // empty when action is not shown
        bool titleGroupVisible = false;
        QRectF titleGroup;
        bool titleDisplayVisible = false;
        QRectF titleDisplay;
        QRectF background; // the filled rectangle
        double gradientHeight = 0; // the gradient box's height, from the bar's top
    };
    struct Preferred
    {
        double navigationWidth = 0, navigationHeight = 0;
        double actionWidth = 0, actionHeight = 0;
        double titleWidth = 0, titleHeight = 0; // the title group's or the title display's
    };

    static Geometry compute(const Input &in);
    static QSizeF measure(const Input &in, const Preferred &preferred);
    // The gradient's top colour: each channel moved 20 % toward white, fractions dropped.
    static QColor topColor(const QColor &chrome);
    // The title text shortened to fit `width`, ending in "..."; unchanged when it fits.
    Q_INVOKABLE static QString truncate(const QString &text, const QFont &font, double width);
    // The display's text alignment: "center" becomes "left", the layout centres by position.
    Q_INVOKABLE static QString displayAlign(const QString &titleAlign);
    Q_INVOKABLE static QColor gradientTopColor(const QColor &chrome) { return topColor(chrome); }

    explicit HeaderBarSkinLayout(QObject *parent = nullptr);

    static double deviceStatusBarPadding();
    static double shadowHeight() { return SHADOW_HEIGHT; }
    static double contentHeight() { return CONTENT_HEIGHT; }
    static double titleGroupSidePadding() { return TITLE_GROUP_SIDE_PADDING; }
    QRectF border() const { return m_geometry.border; }
    QRectF navigation() const { return m_geometry.navigation; }
    QRectF action() const { return m_geometry.action; }
    bool titleGroupVisible() const { return m_geometry.titleGroupVisible; }
    QRectF titleGroup() const { return m_geometry.titleGroup; }
    bool titleDisplayVisible() const { return m_geometry.titleDisplayVisible; }
    QRectF titleDisplay() const { return m_geometry.titleDisplay; }
    QRectF background() const { return m_geometry.background; }
    // Where the bottom colour starts, as a fraction of the filled rectangle's height.
    double gradientEnd() const;

signals:
    void inputsChanged();
    void geometryChanged();

private:
    void update();

    double m_width = 0, m_height = 0;
    double m_paddingLeft = 0, m_paddingRight = 0, m_paddingTop = 0, m_paddingBottom = 0;
    double m_titlePaddingLeft = 0, m_titlePaddingRight = 0;
    bool m_titleContentShown = false, m_navigationShown = false, m_actionShown = false;
    double m_navigationWidth = 0, m_actionWidth = 0, m_titleDisplayWidth = 0;
    QString m_titleAlign;
    double m_statusBarPadding = 0;
    Geometry m_geometry;
};
