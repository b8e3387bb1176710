/*
 * Follows text styles from the sheet to the drawn field. TextUtil reads a named style into a text
 * format, a field applies that format to its font, colour, padding and alignment, and a drop
 * shadow in the style becomes a filter on the field. Most tests check both ends, the format read
 * from the style and the properties of a live field, since the two use different values for the
 * same setting. The rest cover the shadow filter alone, a rendered shadow, unknown names, and
 * labels and fields built from C++.
 */
#include "LogCapture.h"
#include "components/CSSDropShadowFilter.h"
#include "style/StyleManager.h"
#include "support/UiTestRig.h"
#include "utils/TextShadow.h"
#include "utils/TextUtil.h"

#include <QFont>

namespace {
// .bare sets nothing but a size, so it shows which defaults remain, while .full sets a value for
// many format fields at once. The .shadow rules differ in the length of their list, because the
// filter reads its values by position.
const char *textSheet = R"(
    .start { textAlign: start; }
    .end { textAlign: end; }
    .center { textAlign: center; }
    .other { textAlign: justify; }
    .bare { fontSize: 10; }
    .full { fontFamily: Verdana; fontWeight: bold; fontStyle: italic; color: #123456; fontSize: 18; leading: 4;
            blockIndent: 3; bullet: true; textIndent: 7; leftMargin: 5; letterSpacing: 2; rightMargin: 6;
            textDecoration: underline; kerning: off; }
    .kernAuto { kerning: auto; } .kernOn { kerning: on; } .kernDefault { kerning: default; }
    .kernOff { kerning: off; } .kernOther { kerning: 7; }
    .shadow2 { textDropShadow: 2, 90; }
    .shadow3 { textDropShadow: 3, 0, #00FF00; }
    .shadow12 { textDropShadow: 1, 180, #0000FF, 0.5, 2, 3, 1.5, 2, false, false, true, 99; }
    .plain { color: #654321; }
    .red { color: #FF0000; }
    .bold { fontWeight: bold; }
    .drawn { color: #FFFFFF; fontSize: 40; fontWeight: bold; textDropShadow: 4, 90, #FF0000, 1, 0, 0; }
)";

class TextStyleTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StyleManager::instance().setStyleSheetText(QString::fromUtf8(textSheet));
    }
    // Loads a scene whose root is the field itself and returns that root. extra is pasted into the
    // QML unchanged, so it has to be a complete property assignment such as "fullFormat: true".
    QQuickItem *field(const char *style, const char *extra = "")
    {
        return loadText(QByteArray("import QtQuick\nimport Brevanta\nSimpleTextField { text: 'Retail 2.4%'; "
                                   "textStyle: '")
            + style + "'; " + extra + " }");
    }
};
} // namespace

TEST_F(TextStyleTest, AlignmentStartAndEnd)
{
    // The format keeps a text name, with start and end turned into left and right, whereas the
    // field holds the matching Qt flag.
    const struct
    {
        const char *style, *format;
        int qtAlignment;
    } cases[] = {{"start", "left", Qt::AlignLeft}, {"end", "right", Qt::AlignRight},
        {"center", "center", Qt::AlignHCenter}, {"other", "justify", Qt::AlignJustify}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(TextUtil::readTextFormat(QString::fromUtf8(c.style)).align, QString::fromUtf8(c.format));
        QQuickItem *text = field(c.style);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("horizontalAlignment").toInt(), c.qtAlignment);
    }
}

TEST_F(TextStyleTest, KerningValues)
{
    // format is the value kept in the text format and drawn is what the field's font ends up with.
    // They can differ in kind: .kernOther keeps the number 7.0 in the format, and the font takes
    // it as kerning switched on.
    const struct
    {
        const char *style;
        QVariant format;
        bool drawn;
    } cases[] = {{"kernAuto", true, true}, {"kernOn", true, true}, {"kernDefault", false, false},
        {"kernOff", false, false}, {"kernOther", 7.0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        // The true asks for the full format, which is the one that includes kerning; the field
        // gets the same through fullFormat.
        EXPECT_EQ(TextUtil::readTextFormat(QString::fromUtf8(c.style), true).kerning, c.format);
        QQuickItem *text = field(c.style, "fullFormat: true");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("font").value<QFont>().kerning(), c.drawn);
    }
    // The short format does not read kerning.
    EXPECT_FALSE(TextUtil::readTextFormat(QStringLiteral("kernOff")).kerning.has_value());
}

TEST_F(TextStyleTest, MissingValuesLeaveTheDefaults)
{
    const QVariantMap shortFormat = TextUtil::readTextFormatMap(QStringLiteral("bare"));
    // Bold and italic are present as false even though the style does not set them, while unset
    // values such as the colour have no entry at all. The full format adds underline in the same
    // way.
    EXPECT_EQ(shortFormat, (QVariantMap {{"bold", false}, {"italic", false}, {"size", 10.0}}));
    const QVariantMap fullFormat = TextUtil::readTextFormatMap(QStringLiteral("bare"), true);
    EXPECT_EQ(fullFormat, (QVariantMap {{"bold", false}, {"italic", false}, {"size", 10.0}, {"underline", false}}));

    const TextFormat full = TextUtil::readTextFormat(QStringLiteral("full"), true);
    EXPECT_EQ(full.font, "Verdana");
    // underline is optional in the format, so value_or turns a missing one into a failure here
    // instead of reading an empty optional.
    EXPECT_TRUE(full.bold && full.italic && full.underline.value_or(false));
    EXPECT_EQ(full.color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(full.leading, 4.0);
    EXPECT_EQ(full.indent, 7.0);
    EXPECT_EQ(full.bullet, QVariant(true));

    QQuickItem *text = field("full", "fullFormat: true");
    ASSERT_TRUE(text);
    const QFont font = text->property("font").value<QFont>();
    EXPECT_EQ(font.family(), "Verdana");
    EXPECT_EQ(font.pixelSize(), 18);
    EXPECT_TRUE(font.bold() && font.italic() && font.underline());
    EXPECT_FALSE(font.kerning());
    EXPECT_EQ(font.letterSpacing(), 2);
    EXPECT_EQ(text->property("leftPadding").toReal(), 8); // leftMargin + blockIndent
    EXPECT_EQ(text->property("rightPadding").toReal(), 6);
    EXPECT_EQ(text->property("lineHeightMode").toInt(), 1); // fixed: font height + leading
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(0x12, 0x34, 0x56));
}

// Checks the filter a style produces, then switches the style of a live field to see the filter
// come and go. Clipping has to follow along, because a clipped field would cut off the shadow
// outside its bounds.
TEST_F(TextStyleTest, DropShadowFromTheStyle)
{
    QQuickItem *text = field("bare");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->property("filters").toList().isEmpty());

    text = field("shadow2");
    ASSERT_TRUE(text);
    const QVariantList filters = text->property("filters").toList();
    ASSERT_EQ(filters.size(), 1);
    auto *filter = filters[0].value<CSSDropShadowFilter *>();
    ASSERT_TRUE(filter);
    const DropShadow shadow = filter->filter();
    // Distance 2 at 90 degrees gives (0, 2), as y grows downwards. QPointF compares with a
    // tolerance, so a cosine that is not exactly 0 would still pass. The list stops after the
    // angle, so black and the blur of 4 are defaults.
    EXPECT_EQ(shadow.offset, QPointF(0, 2)); // 2 px straight down
    EXPECT_EQ(shadow.color, QColor(Qt::black));
    EXPECT_EQ(shadow.blurX, 4);
    EXPECT_EQ(shadow.blurY, 4);

    // A field first styled without a shadow gets one when its style asks for it, and loses it again.
    text = field("bare");
    ASSERT_TRUE(text);
    text->setProperty("textStyle", QStringLiteral("shadow3"));
    ASSERT_EQ(text->property("filters").toList().size(), 1);
    EXPECT_EQ(text->property("filters").toList()[0].value<CSSDropShadowFilter *>()->filter().offset, QPointF(3, 0));
    EXPECT_FALSE(text->property("clip").toBool()) << "the shadow draws outside the field";
    text->setProperty("textStyle", QStringLiteral("bare"));
    EXPECT_TRUE(text->property("filters").toList().isEmpty());
    EXPECT_TRUE(text->property("clip").toBool());
}

// Tests the filter on its own, built from plain lists with no sheet or field involved.
TEST(CSSDropShadowFilter, ValuesByPosition)
{
    // The first three positions are distance, angle and colour. The fields after them keep the
    // defaults checked below.
    CSSDropShadowFilter three(QVariantList {3.0, 0.0, QColor(Qt::green)});
    EXPECT_EQ(three.distance(), 3);
    EXPECT_EQ(three.angle(), 0);
    EXPECT_EQ(three.color(), QColor(Qt::green));
    EXPECT_EQ(three.alpha(), 1);
    EXPECT_EQ(three.blurX(), 4);
    EXPECT_EQ(three.blurY(), 4);
    EXPECT_EQ(three.strength(), 1);
    EXPECT_EQ(three.quality(), 1);
    EXPECT_FALSE(three.inner() || three.knockout() || three.hideObject());
    EXPECT_EQ(three.filter().offset, QPointF(3, 0));

    // Twelve values: the twelfth has no field. A number counts as an RGB colour.
    CSSDropShadowFilter twelve(
        QVariantList {1.0, 180.0, QStringLiteral("0x0000FF"), 0.5, 2.0, 3.0, 1.5, 2.0, false, false, true, 99.0});
    EXPECT_EQ(twelve.color(), QColor(Qt::blue));
    EXPECT_TRUE(twelve.hideObject());
    EXPECT_EQ(twelve.quality(), 2);
    // Distance 1 at 180 degrees points left, hence (-1, 0).
    EXPECT_EQ(twelve.filter().offset, QPointF(-1, 0));
    // 0.5 x 1.5 = 0.75. The tolerance is needed because QColor stores its channels as integers, so
    // the alpha is rounded.
    EXPECT_NEAR(twelve.filter().color.alphaF(), 0.75, 1e-3); // alpha x strength

    // A later, shorter list leaves the fields it does not reach as they were.
    twelve.setValues({5.0});
    EXPECT_EQ(twelve.distance(), 5);
    EXPECT_EQ(twelve.angle(), 180);
    EXPECT_TRUE(twelve.hideObject());
    // A single value is a list of one.
    EXPECT_EQ(CSSDropShadowFilter::asList(7.0), QVariantList {7.0});
}

TEST_F(TextStyleTest, HiddenObjectShowsOnlyTheShadow)
{
    // The eleventh value of .shadow12 is true, which sets hideObject. The field hides its text by
    // giving it a fully transparent colour, so the alpha is what gets checked.
    QQuickItem *text = field("shadow12");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("color").value<QColor>().alpha(), 0);
}

// Renders white text on a white background with a red shadow, so the glyphs themselves add no
// colour and red pixels can be put down to the shadow.
TEST_F(TextStyleTest, ShadowIsDrawnBelowTheText)
{
    QQuickItem *text = loadText(R"(
        import QtQuick
        import Brevanta
        Rectangle {
            width: 300; height: 100; color: "white"
            SimpleTextField { objectName: "t"; x: 20; y: 20; text: "Level"; textStyle: "drawn"; autoSize: "left" }
        })");
    ASSERT_TRUE(text);
    auto *field = find("t");
    auto *shadow = field->findChild<TextShadow *>();
    // Checked before the grab, so a shadow that was never switched on fails here and not as a
    // puzzling pixel count.
    ASSERT_TRUE(shadow && shadow->active());
    const QImage image = grab();
    // Red shows just under the white glyphs: the shadow is offset 4 px down, with no blur.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave out blended edges: half red over white is about (255, 128, 128) and
            // does not count.
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    // A loose lower bound, because the exact number of pixels depends on the font and how it is
    // rasterised.
    EXPECT_GT(red, 50);
    saveScreenshot("text-shadow");
}

TEST_F(TextStyleTest, UnknownStyleNameGivesDefaultsAndOneDiagnostic)
{
    // The name is looked up twice, directly and then by the field, and the single expected message
    // shows that the second lookup does not report it again.
    LogCapture log;
    EXPECT_EQ(TextUtil::getStyleClient(QStringLiteral("nosuch")), nullptr);
    QQuickItem *text = field("nosuch");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(log.count("StyleManager: no style declaration for \".nosuch\"; using the defaults"), 1);
    // Two names combine; the later one wins.
    auto *both = TextUtil::getStyleClient(QStringLiteral("red plain"));
    ASSERT_TRUE(both);
    // Both styles set a colour, so the result shows which one won: .plain comes second and its
    // #654321 replaces the red.
    EXPECT_EQ(TextUtil::styleValue(both, "color").value<QColor>(), QColor(0x65, 0x43, 0x21));
}

// Builds labels and fields through the TextUtil helpers instead of QML text, and checks that they
// take their style and parent the same way.
TEST_F(TextStyleTest, LabelsAndFieldsMadeInCode)
{
    QQuickItem *parent = loadText("import QtQuick\nItem { width: 200; height: 200 }");
    ASSERT_TRUE(parent);
    QQuickItem *label = TextUtil::createSimpleLabel(parent, QStringLiteral("kernOff"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parentItem(), parent);
    EXPECT_FALSE(label->property("font").value<QFont>().kerning());
    // An update replaces the old style instead of adding to it. .bold says nothing about kerning,
    // so the "off" left by .kernOff has to be undone, or labels that are restyled would carry over
    // old settings.
    TextUtil::updateSimpleLabel(label, QStringLiteral("bold"));
    EXPECT_TRUE(label->property("font").value<QFont>().kerning()); // cleared back to the default
    EXPECT_TRUE(label->property("font").value<QFont>().bold());

    // The third argument makes the text selectable and the fourth is the autosize mode. A null
    // string there means "none", which is not the same as leaving it out: the next call does that
    // and gets "left".
    QQuickItem *noAutoSize = TextUtil::createSimpleTextField(parent, QStringLiteral("bare"), false, QString());
    ASSERT_TRUE(noAutoSize);
    EXPECT_EQ(noAutoSize->property("autoSize").toString(), "none");
    QQuickItem *left = TextUtil::createSimpleTextField(parent, QStringLiteral("bare"));
    EXPECT_EQ(left->property("autoSize").toString(), "left");
    QQuickItem *selectable = TextUtil::createSimpleTextField(parent, QStringLiteral("red"), true);
    ASSERT_TRUE(selectable);
    EXPECT_TRUE(selectable->property("selectByMouse").toBool());
    EXPECT_EQ(selectable->property("color").value<QColor>(), QColor(Qt::red));
}
