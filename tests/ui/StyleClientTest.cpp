/*
 * Checks how styled items find their style values, when they rebuild, and how rows take data and
 * sizes. Each test loads its scene against one shared sheet, installed in the style manager by the
 * fixture, then changes an item through its C++ interface. Results are read back as style values,
 * as rendered pixels, or as counters such as created and valuesSet that the test rows expose as
 * properties. The counters let a test tell a change that ran a hook from a write that had no
 * effect.
 */
#include "LogCapture.h"
#include "renderers/BaseRenderer.h"
#include "style/StyleManager.h"
#include "support/UiTestRig.h"

#include <QColor>

namespace {
// Most levels give marker a value of their own, so the value that comes back names the level that
// won. onlyGlobal, fromStyleClient and marker2 have no rule at the more specific levels, so they
// show that a lookup falls through to the general ones.
const char *cascadeSheet = R"(
    global { onlyGlobal: g; marker: global; color: #111111; backgroundColor: #FFFFFF; }
    StyleClient { fromStyleClient: sc; }
    BaseRenderer { marker: baseRenderer; marker2: base; }
    BaseRenderer:selected { marker2: baseSelected; }
    TestRow { marker: testRow; }
    TestRow:up { backgroundColor: #FFFFFF; }
    TestRow:selected { marker: testRowSelected; backgroundColor: #0000FF; }
    .named { marker: named; }
    .second { marker: second; }
    .parentText { color: #222222; marker: parent; }
    .ownColor { color: #333333; }
)";

// The content lands in the body of the root Item, so it may hold several children and also declare
// properties on the root, as the hook test does with first and second.
QByteArray scene(const char *content)
{
    return QByteArray("import QtQuick\nimport Brevanta\nimport \".\"\nItem { width: 300; height: 300\n") + content
        + "\n}";
}

class StyleClientTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The manager is a single shared instance, so the sheet is set for each test instead of
        // relying on what another test left there.
        StyleManager::instance().setStyleSheetText(QString::fromUtf8(cascadeSheet));
    }
    // A missing object yields the text "<no item>", so a failed lookup reads differently from a
    // style that is not set.
    QVariant style(const char *objectName, const char *name)
    {
        auto *client = find<StyleClient>(QString::fromUtf8(objectName));
        return client ? client->getStyle(QString::fromUtf8(name)) : QVariant(QStringLiteral("<no item>"));
    }
};
} // namespace

// One case per level of the cascade, most general first.
TEST_F(StyleClientTest, CascadeResolvesEachLevel)
{
    // The item under test is named r in each case, also when it sits inside a style parent. level
    // is used just to label a failure.
    struct Case
    {
        const char *level;
        const char *row;
        const char *property;
        const char *expected;
    } cases[] = {
        {"global", "BaseRenderer { objectName: 'r' }", "onlyGlobal", "g"},
        {"base of the base type", "TestRow { objectName: 'r' }", "fromStyleClient", "sc"},
        {"base type", "BaseRenderer { objectName: 'r' }", "marker", "baseRenderer"},
        {"base type with state", "TestRow { objectName: 'r'; selected: true }", "marker2", "baseSelected"},
        {"type", "TestRow { objectName: 'r' }", "marker", "testRow"},
        {"type with state", "TestRow { objectName: 'r'; selected: true }", "marker", "testRowSelected"},
        {"style name over type with state", "TestRow { objectName: 'r'; selected: true; styleName: 'named' }", "marker",
            "named"},
        {"the later of two style names", "TestRow { objectName: 'r'; styleName: 'named second' }", "marker", "second"},
        {"inline value",
            "TestRow { objectName: 'r'; styleName: 'named'; Component.onCompleted: setStyle('marker', 'inline') }",
            "marker", "inline"},
        {"inherited from the style parent", "StyleClient { styleName: 'parentText'; TestRow { objectName: 'r' } }",
            "color", "#222222"},
        {"own text style over the parent's",
            "StyleClient { styleName: 'parentText'; TestRow { objectName: 'r'; styleName: 'ownColor' } }", "color",
            "#333333"},
        {"non-inheriting style not taken from the parent",
            "StyleClient { styleName: 'parentText'; TestRow { objectName: 'r' } }", "marker", "testRow"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        // A scene that fails to load ends the whole test here, so the cases after it do not run.
        ASSERT_TRUE(loadText(scene(c.row)));
        const QVariant value = style("r", c.property);
        // Colours are compared by name: the colour inherited from .parentText comes out as
        // "#222222". Other values use their plain text form.
        const QString text
            = value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>().name() : value.toString();
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
    }
}

TEST_F(StyleClientTest, StateChangeRebuildsAtOnceAndRepaintsInTheSameFrame)
{
    ASSERT_TRUE(loadText(scene("TestRow { objectName: 'r'; width: 200; rowHeight: 50 }")));
    auto *row = find<BaseRenderer>("r");
    auto *background = find("background");
    ASSERT_TRUE(row && background);
    EXPECT_EQ(pixel(background, {20, 20}), QColor(Qt::white));

    // The style is read before the pixel, so the setter itself must have rebuilt it; drawing a
    // frame cannot be what brought it up to date.
    row->setSelected(true); // no event loop turn in between
    EXPECT_EQ(row->getStyle("backgroundColor").value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(pixel(background, {20, 20}), QColor(Qt::blue));

    row->setSelected(false);
    EXPECT_EQ(row->currentCSSState(), "up");
    EXPECT_EQ(pixel(background, {20, 20}), QColor(Qt::white));
}

// Counts hook calls across three kinds of write: row data, selection, and removal from the scene.
// In each, repeating the current value must leave the counter alone.
TEST_F(StyleClientTest, HooksRunOnlyForChanges)
{
    ASSERT_TRUE(loadText(scene(R"(
        property QtObject first: QtObject { objectName: "first" }
        property QtObject second: QtObject { objectName: "second" }
        TestRow { objectName: 'r'; rowData: first }
    )")));
    auto *row = find<BaseRenderer>("r");
    ASSERT_TRUE(row);
    // Data written before the children existed is shown once, at creation.
    EXPECT_EQ(row->property("created").toInt(), 1);
    EXPECT_EQ(row->property("measured").toInt(), 1);
    EXPECT_EQ(row->property("valuesSet").toInt(), 1);
    EXPECT_TRUE(row->creationComplete());

    QObject *first = root()->property("first").value<QObject *>();
    QObject *second = root()->property("second").value<QObject *>();
    // This is the object the rowData binding already supplied, so valuesSet stays at 1; the second
    // object then takes it to 2.
    row->setRowData(QVariant::fromValue(first));
    EXPECT_EQ(row->property("valuesSet").toInt(), 1);
    row->setRowData(QVariant::fromValue(second));
    EXPECT_EQ(row->property("valuesSet").toInt(), 2);
    EXPECT_EQ(row->property("shown").value<QObject *>(), second);

    // The row starts unselected, so of these three writes just the first true is a change and
    // skinsUpdated ends at 1.
    row->setSelected(false);
    EXPECT_EQ(row->property("skinsUpdated").toInt(), 0);
    row->setSelected(true);
    row->setSelected(true);
    EXPECT_EQ(row->property("skinsUpdated").toInt(), 1);

    // Removed and added again: styles rebuilt, children not made again.
    row->setParentItem(nullptr);
    row->setStyle("marker", "inline"); // rebuilt on re-adding anyway
    row->setParentItem(root());
    EXPECT_EQ(row->getStyle("marker").toString(), "inline");
    EXPECT_EQ(row->property("created").toInt(), 1);
}

// Data is compared by the life of the object as well as by its address. With the address alone,
// the second object would pass for the first and the row would go on showing old data.
TEST_F(StyleClientTest, ANewObjectWhereADeletedOneLayIsNewData)
{
    ASSERT_TRUE(loadText(scene("TestRow { objectName: 'r' }")));
    auto *row = find<BaseRenderer>("r");
    ASSERT_TRUE(row);
    // A refresh frees the indicators a recycled row still holds; the allocator may hand
    // their place to the new ones. The same address is then another object.
    alignas(QObject) unsigned char place[sizeof(QObject)];
    // Placement new puts both objects in the same storage, which makes the equal address certain
    // instead of leaving it to the allocator.
    QObject *gone = new (place) QObject;
    row->setRowData(QVariant::fromValue(gone));
    ASSERT_EQ(row->property("valuesSet").toInt(), 1);
    gone->~QObject();
    QObject *fresh = new (place) QObject;
    row->setRowData(QVariant::fromValue(fresh));
    EXPECT_EQ(row->property("valuesSet").toInt(), 2);
    row->setRowData(QVariant::fromValue(fresh)); // the same live object again: nothing
    EXPECT_EQ(row->property("valuesSet").toInt(), 2);
    // The row lets go of the object before it is destroyed. The destructor is called by hand
    // because the storage is a local array, which delete must not be used on.
    row->setRowData(QVariant());
    fresh->~QObject();
}

TEST_F(StyleClientTest, StyleNameBeforeAndAfterCreation)
{
    ASSERT_TRUE(loadText(scene("TestRow { objectName: 'r'; styleName: 'named' }")));
    auto *row = find<StyleClient>("r");
    EXPECT_EQ(row->getStyle("marker").toString(), "named");
    QStringList changes;
    // Connected after creation, so the list holds just what the later setStyleName emits: one
    // signal carrying "styleName", although the resolved marker changes too.
    QObject::connect(row, &StyleClient::styleChanged, [&](const QString &name) { changes << name; });
    row->setStyleName("second");
    EXPECT_EQ(row->getStyle("marker").toString(), "second");
    EXPECT_EQ(changes, QStringList {"styleName"});
}

TEST_F(StyleClientTest, UnknownStyleNameFallsBackWithOneDiagnostic)
{
    // The capture starts before the scene loads so that messages from creation are counted. Two
    // rows share the unknown name, yet the diagnostic appears once, and both fall back to the
    // TestRow rule.
    LogCapture log;
    ASSERT_TRUE(loadText(scene("TestRow { objectName: 'r'; styleName: 'nowhere' }\n"
                               "TestRow { objectName: 'r2'; styleName: 'nowhere' }")));
    EXPECT_EQ(style("r", "marker").toString(), "testRow");
    EXPECT_EQ(style("r2", "marker").toString(), "testRow");
    EXPECT_EQ(log.count("StyleManager: no style declaration for \".nowhere\"; using the defaults"), 1);
}

// Covers how a row settles its height when the caller gives a number, an empty value or NaN.
// laidOut counts the layout passes.
TEST_F(StyleClientTest, LayoutRules)
{
    ASSERT_TRUE(loadText(scene(R"(
        TestRow { objectName: 'r' }
        TestRow { objectName: 'sized'; rowHeight: 64; width: 200 }
        TestRow { objectName: 'drawn'; Rectangle { width: 10; height: 33 } }
    )")));
    auto *row = find<StyleClient>("r");
    // No size yet: invalidateDisplayList does nothing.
    row->invalidateDisplayList();
    EXPECT_EQ(row->property("laidOut").toInt(), 0);

    // No number for the height: the measured height, else the height of what is drawn.
    row->setMeasuredHeight(48);
    // An invalid QVariant stands for no height, so the measured 48 is used, and this first real
    // size causes the first layout pass.
    row->setLayoutBoundsSize(150, QVariant());
    EXPECT_EQ(row->layoutWidth(), 150);
    EXPECT_EQ(row->layoutHeight(), 48);
    EXPECT_EQ(row->property("laidOut").toInt(), 1);
    row->invalidateDisplayList();
    EXPECT_EQ(row->property("laidOut").toInt(), 2);
    auto *drawn = find<StyleClient>("drawn");
    // NaN also counts as no number. Nothing was measured on this row, so its height comes from the
    // 33 px Rectangle inside it.
    drawn->setLayoutBoundsSize(100, qQNaN());
    EXPECT_EQ(drawn->layoutHeight(), 33);

    // A row that sets its own height reports it, not the one it was given; the item follows.
    auto *sized = find<StyleClient>("sized");
    // rowHeight is 64, so the 30 passed here is overridden in both the reported height and the
    // item's own height.
    sized->setLayoutBoundsSize(200, 30);
    EXPECT_EQ(sized->getLayoutBoundsHeight(), 64);
    EXPECT_EQ(sized->height(), 64);
    // A new width lays the row out again at once.
    const int before = sized->property("laidOut").toInt();
    sized->setWidth(250);
    EXPECT_EQ(sized->property("laidOut").toInt(), before + 1);
    EXPECT_EQ(sized->layoutWidth(), 250);
}
