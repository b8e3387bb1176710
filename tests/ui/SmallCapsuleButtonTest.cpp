/*
 * Drives one button through its normal, pressed, selected and disabled states and checks the
 * colours at each step. The fill is read from rendered pixels and the label colour from a
 * property, backed by a pixel count. The steps build on one another, since each press and release
 * changes the state the next check starts from.
 */
#include "support/UiTestRig.h"

class SmallCapsuleButtonTest : public UiTest
{
protected:
    QColor fill() { return pixel(find("button"), {6, 24}); }
    QColor label() { return find("button")->property("labelColor").value<QColor>(); }
    // Scans the text's box, mapped to the scene because the image is indexed by scene position.
    // The match is exact, so blended glyph edges do not count and callers just ask for more than
    // 0.
    int labelPixels(const QColor &colour)
    {
        QQuickItem *text = find("capsuleLabel");
        const QImage image = grab();
        const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        int count = 0;
        for (int y = int(box.top()); y < int(box.bottom()); ++y)
            for (int x = int(box.left()); x < int(box.right()); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }
};

// Grey with dark text when not selected, blue with white text when selected; a press
// darkens the fill and keeps the label colour.
TEST_F(SmallCapsuleButtonTest, StateColoursByPixel)
{
    ASSERT_TRUE(loadText(R"(
        import QtQuick
        import Brevanta
        Item {
            width: 200; height: 80
            SmallCapsuleButton { objectName: "button"; text: "2Y"; width: 120; height: 48; x: 10; y: 10 }
        })"));
    QQuickItem *button = find("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(fill(), QColor("#C6C7C7"));
    EXPECT_EQ(label(), QColor("#3F3F3F"));
    EXPECT_GT(labelPixels(QColor("#3F3F3F")), 0);

    press(button);
    EXPECT_EQ(button->property("skinState").toString(), "down");
    EXPECT_EQ(fill(), QColor("#9E9E9E"));
    EXPECT_EQ(label(), QColor("#3F3F3F"));
    release(button); // toggles on

    EXPECT_EQ(button->property("skinState").toString(), "upAndSelected");
    EXPECT_EQ(fill(), QColor("#0274BD"));
    EXPECT_GT(labelPixels(QColor("#FFFFFF")), 0);
    saveScreenshot("capsule-selected");

    press(button);
    EXPECT_EQ(fill(), QColor("#015387"));
    EXPECT_EQ(label(), QColor("#FFFFFF"));
    release(button);

    // Sets the selection outright, so the disabled check does not depend on how the last release
    // left it.
    button->setProperty("checked", true);
    button->setEnabled(false);
    EXPECT_EQ(button->property("skinState").toString(), "disabledAndSelected");
    EXPECT_EQ(fill(), QColor("#C6C7C7")); // the base fill
}
