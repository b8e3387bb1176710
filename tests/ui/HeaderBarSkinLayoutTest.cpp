/*
 * Checks the header bar's geometry as plain calculation: an Input of sizes, paddings and flags
 * goes into compute(), and rectangles with visibility flags come out. The tests of compute() and
 * measure() start from bar() and change just the fields they are about. Title content and a plain
 * title follow different rules: content is centred on the whole bar, while a plain title may be
 * pushed aside or cut. Measuring, colour and text shortening are separate functions that need no
 * call to compute() first.
 */
#include "skins/HeaderBarSkinLayout.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using Layout = HeaderBarSkinLayout;

namespace {
// A negative width means that the area is not shown, and it goes in as width 0; a width of 0 means
// shown but empty. Title content is on, so tests of the plain title must switch it off.
Layout::Input bar(double navigation, double action, double width = 640)
{
    Layout::Input in;
    in.width = width;
    in.height = 86;
    in.navigationShown = navigation >= 0;
    in.navigationWidth = std::max(0.0, navigation);
    in.actionShown = action >= 0;
    in.actionWidth = std::max(0.0, action);
    in.titleContentShown = true;
    return in;
}
} // namespace

TEST(HeaderBarSkinLayout, TitleContentIsCentredOnTheWholeBar)
{
    // The wider area is kept free on both sides: 640 - 2 * 120 = 400 wide, starting at (640 - 400)
    // / 2 = 120. Swapping the two widths therefore changes nothing.
    const struct
    {
        double navigation, action; // -1: the area is not shown
        double x, width;
    } cases[] = {
        {120, 60, 120, 400}, // the worked example
        {60, 120, 120, 400}, {120, -1, 120, 400}, // back button only: the same empty room on the right
        {-1, -1, 0, 640}, {0, 0, 0, 640}, // empty elements take no room
    };
    for (const auto &c : cases) {
        const Layout::Geometry g = Layout::compute(bar(c.navigation, c.action));
        EXPECT_TRUE(g.titleGroupVisible);
        EXPECT_FALSE(g.titleDisplayVisible);
        EXPECT_EQ(g.titleGroup, QRectF(c.x, 0, c.width, 86)) << c.navigation << " " << c.action;
    }
}

TEST(HeaderBarSkinLayout, AreasSitAtThePaddingsAndTheActionEdge)
{
    Layout::Input in = bar(120, 60);
    in.paddingLeft = 10;
    in.paddingRight = 6;
    in.paddingTop = 4;
    in.paddingBottom = 2;
    const Layout::Geometry g = Layout::compute(in);
    EXPECT_EQ(g.navigation, QRectF(10, 4, 120, 80));
    EXPECT_EQ(g.action, QRectF(640 - 60 - 6, 4, 60, 80));
    // T = W - 2 max(N, A) - paddings
    EXPECT_EQ(g.titleGroup, QRectF((640 - 384) / 2.0, 4, 640 - 240 - 16, 80));
    // The border starts at the bar's corner and ignores the paddings; it reaches 6 units below the
    // height of 86.
    EXPECT_EQ(g.border, QRectF(0, 0, 640, 86 + 6));

    // Paddings of 60 + 60 exceed the height of 86 and would leave -34.
    in.paddingTop = 60;
    in.paddingBottom = 60;
    EXPECT_EQ(Layout::compute(in).navigation.height(), 0) << "the content height is never negative";
}

TEST(HeaderBarSkinLayout, TheTitleDisappearsWithoutRoomAndComesBack)
{
    EXPECT_FALSE(Layout::compute(bar(320, 10)).titleGroupVisible); // T = 0
    EXPECT_FALSE(Layout::compute(bar(400, 10)).titleGroupVisible);
    // The same lack of room, 640 - 2 * 400 = -160, hides a plain title too.
    Layout::Input plain = bar(400, 10);
    plain.titleContentShown = false;
    EXPECT_FALSE(Layout::compute(plain).titleDisplayVisible);
    // 640 - 2 * 300 leaves 40, enough to show the title again.
    EXPECT_TRUE(Layout::compute(bar(300, 10)).titleGroupVisible);
}

TEST(HeaderBarSkinLayout, ACentredPlainTitleIsPushedAwayFromTheAreasItOverlaps)
{
    // In the cut case the title would be centred at 160, moves to 300, and ends at the action
    // edge, 640 - 40 = 600, so 300 of its 320 remain. In "not below the left area" the action edge
    // is 340 and 340 - 400 = -60, so x stops at 20 + 4 = 24 and the width is 340 - 24 = 316.
    const struct
    {
        const char *what;
        double navigation, action, titleWidth, L, R;
        double x, width;
    } cases[] = {
        {"fits: centred", 100, 100, 200, 0, 0, 220, 200},
        {"halves round up", 100, 100, 201, 0, 0, 220, 201}, // (640 - 201) / 2 = 219.5
        {"odd width, no half", 100, 100, 202, 0, 0, 219, 202},
        {"left overlap: x grows", 300, 0, 200, 0, 0, 300, 200},
        {"left overlap, then cut at the action edge", 300, 40, 320, 0, 0, 300, 300},
        {"right overlap: x shrinks", 0, 300, 200, 0, 0, 140, 200},
        {"right overlap, not below the left area", 20, 300, 400, 4, 0, 24, 316},
        {"both overlap: all the room between", 200, 150, 500, 6, 4, 206, 280},
        {"no room inside the title paddings", 0, 0, 200, 330, 330, 0, 0},
    };
    for (const auto &c : cases) {
        Layout::Input in = bar(c.navigation, c.action);
        in.titleContentShown = false;
        in.titleAlign = QStringLiteral("center");
        in.titleDisplayWidth = c.titleWidth;
        in.titlePaddingLeft = c.L;
        in.titlePaddingRight = c.R;
        const Layout::Geometry g = Layout::compute(in);
        EXPECT_FALSE(g.titleGroupVisible) << c.what;
        // Holds for the last case as well: a title squeezed to width 0 by its own paddings still
        // counts as visible.
        EXPECT_TRUE(g.titleDisplayVisible) << c.what;
        EXPECT_EQ(g.titleDisplay.x(), c.x) << c.what;
        EXPECT_EQ(g.titleDisplay.width(), c.width) << c.what;
    }
}

TEST(HeaderBarSkinLayout, AnUncentredPlainTitleFillsTheRoomAfterTheLeftArea)
{
    Layout::Input in = bar(120, 60);
    in.titleContentShown = false;
    in.titleAlign = QStringLiteral("left");
    in.paddingLeft = 8;
    in.paddingRight = 8;
    in.titlePaddingLeft = 5;
    in.titlePaddingRight = 7;
    const Layout::Geometry g = Layout::compute(in);
    // The wider area is taken off twice here too, although the title isn't centred. It starts at
    // 133, is 384 - 12 = 372 wide and ends at 505, short of the action area at 572.
    const double T = 640 - 240 - 16;
    EXPECT_EQ(g.titleDisplay, QRectF(8 + 120 + 5, 0, T - 12, 86));
}

TEST(HeaderBarSkinLayout, BackgroundReachesFourUnitsBelowAndItsGradientTakesTheStatusBar)
{
    for (double statusBar : {0.0, 20.0, 40.0}) {
        Layout::Input in = bar(0, 0);
        in.statusBarPadding = statusBar;
        const Layout::Geometry g = Layout::compute(in);
        // The status bar adds to the gradient's height only; the background stays 86 + 4 = 90
        // high.
        EXPECT_EQ(g.background, QRectF(0, 0, 640, 90));
        EXPECT_EQ(g.gradientHeight, 86 + statusBar);
    }
    EXPECT_EQ(Layout::topColor(QColor(0, 100, 255)), QColor(51, 131, 255)); // 100 + 155 * 0.2 = 131
    EXPECT_EQ(Layout::topColor(QColor(10, 10, 10)), QColor(59, 59, 59)); // 10 + 49 = 59, fraction dropped
}

TEST(HeaderBarSkinLayout, MeasureAddsTheAreasAndTakesTheTallest)
{
    Layout::Input in = bar(120, 60);
    in.paddingLeft = 3;
    in.paddingRight = 5;
    in.paddingTop = 2;
    in.paddingBottom = 1;
    Layout::Preferred p;
    p.navigationWidth = 120;
    p.navigationHeight = 70;
    p.actionWidth = 60;
    p.actionHeight = 90;
    p.titleWidth = 200;
    p.titleHeight = 40;
    EXPECT_EQ(Layout::measure(in, p), QSizeF(3 + 120 + 200 + 60 + 5, 2 + 90 + 1));
    p.actionHeight = 10;
    in.titleContentShown = false;
    in.titlePaddingLeft = 4;
    in.titlePaddingRight = 4;
    // A plain title adds its own paddings, 200 + 4 + 4 = 208. The tallest area is now 70, yet 86
    // is used, the same figure as the height bar() gives.
    EXPECT_EQ(Layout::measure(in, p), QSizeF(3 + 120 + 208 + 60 + 5, 2 + 86 + 1));
}

TEST(HeaderBarSkinLayout, ATooLongTitleEndsInThreeDots)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    const QString title = QStringLiteral("Advance Monthly Retail Trade Survey");
    EXPECT_EQ(Layout::truncate(title, font, metrics.horizontalAdvance(title)), title);

    const double narrow = metrics.horizontalAdvance(title) / 2;
    const QString shortened = Layout::truncate(title, font, narrow);
    EXPECT_TRUE(shortened.endsWith("...")) << shortened.toStdString();
    EXPECT_TRUE(title.startsWith(shortened.chopped(3)));
    EXPECT_LE(metrics.horizontalAdvance(shortened), narrow);
    // The shortened text is a prefix plus three dots, so its size less 2 is that prefix plus one
    // more character.
    const QString oneMore = title.left(shortened.size() - 2) + QStringLiteral("...");
    EXPECT_GT(metrics.horizontalAdvance(oneMore), narrow) << "the longest prefix that fits";

    // Even with no width at all the dots remain, so the result can be wider than the room given.
    EXPECT_EQ(Layout::truncate(title, font, 0), "...");
    EXPECT_EQ(Layout::displayAlign("center"), "left");
    EXPECT_EQ(Layout::displayAlign("right"), "right");
}
