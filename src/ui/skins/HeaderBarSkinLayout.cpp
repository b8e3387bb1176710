/*
 * Places the navigation, action and title areas of a header bar from plain numbers. compute() and
 * measure() work on their arguments alone, so they can be called without an object. The object
 * side copies its QML inputs into an Input after each inputsChanged, keeps the Geometry that
 * compute() returns and emits geometryChanged, on which the output properties are read again. A
 * title is placed either as a group or as plain text, never as both.
 */
#include "HeaderBarSkinLayout.h"

#include "utils/CommonFunctions.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
// Halves go toward positive infinity (2.5 gives 3, -2.5 gives -2).
double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}
} // namespace

HeaderBarSkinLayout::Geometry HeaderBarSkinLayout::compute(const Input &in)
{
    Geometry g;
    const double W = in.width, H = in.height;
    const double C = std::max(0.0, H - in.paddingTop - in.paddingBottom);
    g.border = QRectF(0, 0, W, H + SHADOW_HEIGHT);
    g.background = QRectF(0, 0, W, H + 2 * BORDER_SIZE);
    g.gradientHeight = H + in.statusBarPadding;

    double N = 0, A = 0, actionEdge = W;
    if (in.navigationShown) {
        N = in.navigationWidth;
        g.navigation = QRectF(in.paddingLeft, in.paddingTop, N, C);
    }
    if (in.actionShown) {
        A = in.actionWidth;
        actionEdge = W - A - in.paddingRight;
        g.action = QRectF(actionEdge, in.paddingTop, A, C);
    }

    // The title gets the same room on both sides, so it stays centred on the whole bar.
    const double T = W - 2 * std::max(N, A) - in.paddingLeft - in.paddingRight;
    // Without room neither title is placed and both visible flags stay false, while the navigation
    // and action rectangles already set are returned.
    if (T <= 0)
        return g;

    if (in.titleContentShown) {
        g.titleGroupVisible = true;
        g.titleGroup = QRectF((W - T) / 2, in.paddingTop, T, C);
        return g;
    }

    const double L = in.titlePaddingLeft, R = in.titlePaddingRight;
    double x = 0, width = 0;
    // The title padding alone uses up the room here, so the title stays visible but gets zero
    // width.
    if (T - L - R <= 0) {
        x = 0;
        width = 0;
    } else if (in.titleAlign == QLatin1String("center")) {
        width = in.titleDisplayWidth;
        x = roundHalfUp((W - width) / 2);
        const double leftOverlap = N + L - x;
        const double rightOverlap = x + width + R - actionEdge;
        if (leftOverlap > 0 && rightOverlap > 0) {
            x = N + L;
            width = W - N - A - L - R;
        } else if (leftOverlap > 0 || rightOverlap > 0) {
            // The title slides off centre first and shrinks only if it still does not fit. With no
            // outer padding, W 400, N 100, L 10, R 0, no action and a title 300 wide, x starts at
            // 50, moves to 110, and the excess of 10 cuts the width to 290.
            if (leftOverlap > 0)
                x += leftOverlap;
            else
                x = std::max(x - rightOverlap, N + L);
            const double excess = x + width + R - actionEdge;
            if (excess > 0)
                width -= excess;
        }
    } else {
        x = in.paddingLeft + N + L;
        width = T - L - R;
    }
    g.titleDisplayVisible = true;
    g.titleDisplay = QRectF(x, in.paddingTop, std::max(0.0, width), C);
    return g;
}

QSizeF HeaderBarSkinLayout::measure(const Input &in, const Preferred &p)
{
    const double titleWidth
        = in.titleContentShown ? p.titleWidth : in.titlePaddingLeft + in.titlePaddingRight + p.titleWidth;
    const double navWidth = in.navigationShown ? p.navigationWidth : 0;
    const double navHeight = in.navigationShown ? p.navigationHeight : 0;
    const double actionWidth = in.actionShown ? p.actionWidth : 0;
    const double actionHeight = in.actionShown ? p.actionHeight : 0;
    return QSizeF(in.paddingLeft + navWidth + titleWidth + actionWidth + in.paddingRight,
        in.paddingTop + std::max({CONTENT_HEIGHT, navHeight, actionHeight, p.titleHeight}) + in.paddingBottom);
}

QColor HeaderBarSkinLayout::topColor(const QColor &chrome)
{
    // The cast drops the fraction: 101 gives 101 + 154 * 0.2 = 131.8, stored as 131.
    auto brighten = [](int c) { return int(c + (255 - c) * BRIGHTENING); };
    QColor top(brighten(chrome.red()), brighten(chrome.green()), brighten(chrome.blue()));
    top.setAlphaF(chrome.alphaF());
    return top;
}

QString HeaderBarSkinLayout::truncate(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    static const QString dots = QStringLiteral("...");
    // The longest prefix that still fits with the dots.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up lets lo = mid make progress: with lo 3 and hi 4, rounding down would pick 3
        // again and never end.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + dots) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // If not even one character fits, lo is 0 and the bare dots are returned, even when they are
    // wider than the limit.
    return text.left(lo) + dots;
}

QString HeaderBarSkinLayout::displayAlign(const QString &titleAlign)
{
    return titleAlign == QLatin1String("center") ? QStringLiteral("left") : titleAlign;
}

HeaderBarSkinLayout::HeaderBarSkinLayout(QObject *parent)
    : QObject(parent)
{
    // Nothing is computed at construction, so the geometry stays empty until an input changes.
    connect(this, &HeaderBarSkinLayout::inputsChanged, this, &HeaderBarSkinLayout::update);
}

double HeaderBarSkinLayout::deviceStatusBarPadding()
{
    return CommonFunctions::getStatusBarPadding();
}

double HeaderBarSkinLayout::gradientEnd() const
{
    const double filled = m_geometry.background.height();
    // A height of 86 without status bar padding gives 80/255 * 86 / 90, about 0.30. Before the
    // first update the filled height is 0, and the guard avoids dividing by it.
    return filled > 0 ? GRADIENT_BOTTOM_RATIO * m_geometry.gradientHeight / filled : 0;
}

void HeaderBarSkinLayout::update()
{
    Input in;
    in.width = m_width;
    in.height = m_height;
    in.paddingLeft = m_paddingLeft;
    in.paddingRight = m_paddingRight;
    in.paddingTop = m_paddingTop;
    in.paddingBottom = m_paddingBottom;
    in.titlePaddingLeft = m_titlePaddingLeft;
    in.titlePaddingRight = m_titlePaddingRight;
    in.titleContentShown = m_titleContentShown;
    in.navigationShown = m_navigationShown;
    in.actionShown = m_actionShown;
    in.navigationWidth = m_navigationWidth;
    in.actionWidth = m_actionWidth;
    in.titleDisplayWidth = m_titleDisplayWidth;
    in.titleAlign = m_titleAlign;
    in.statusBarPadding = m_statusBarPadding;
    m_geometry = compute(in);
    emit geometryChanged();
}
