#include "renderers/BaseRenderer.h"
#include "support/UiTestRig.h"

#include <QQuickItem>

class RecycledRowTest : public UiTest
{
};

// A ListView that reuses its rows: each row makes its children once and is refreshed
// only when it gets a different object.
TEST_F(RecycledRowTest, RowsAreMadeOnceAndRefreshedOnlyForNewObjects)
{
    ASSERT_TRUE(loadText(R"(
        import QtQuick
        import Brevanta
        import "."
        ListView {
            id: list
            objectName: "list"
            width: 300; height: 200
            reuseItems: true
            cacheBuffer: 0
            property int made: 0
            property int refreshed: 0
            property list<QtObject> items: [
                QtObject { property string t: "a" }, QtObject { property string t: "b" },
                QtObject { property string t: "c" }, QtObject { property string t: "d" },
                QtObject { property string t: "e" }, QtObject { property string t: "f" },
                QtObject { property string t: "g" }, QtObject { property string t: "h" },
                QtObject { property string t: "i" }, QtObject { property string t: "j" },
                QtObject { property string t: "k" }, QtObject { property string t: "l" },
                QtObject { property string t: "m" }, QtObject { property string t: "n" },
                QtObject { property string t: "o" }, QtObject { property string t: "p" }
            ]
            model: items
            delegate: TestRow {
                required property QtObject modelData
                required property int index
                objectName: "row" + index
                width: ListView.view.width
                rowHeight: 50
                rowData: modelData
                onCreateChildren: list.made++
                onSetValues: list.refreshed++
            }
        }
    )"));
    auto *list = root();
    const int firstMade = list->property("made").toInt();
    EXPECT_EQ(firstMade, list->property("refreshed").toInt()); // one fill per new row
    EXPECT_LE(firstMade, 5); // 200 px of 50 px rows
    // Rows report their own height to the list.
    auto *row0 = find<BaseRenderer>("row0");
    ASSERT_TRUE(row0);
    EXPECT_EQ(row0->height(), 50);

    for (int y = 0; y <= 16 * 50 - 200; y += 50) {
        list->setProperty("contentY", y);
        QCoreApplication::processEvents();
    }
    const int made = list->property("made").toInt();
    const int refreshed = list->property("refreshed").toInt();
    // Without reuse all 16 would have been made; the view keeps a row or two beyond each edge.
    EXPECT_LE(made, firstMade + 4) << "rows were not reused";
    EXPECT_GE(refreshed, 16) << "every object was shown";
    EXPECT_LT(made, refreshed);

    // Every row on screen shows its own object, however often it was recycled.
    for (QQuickItem *item : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        auto *row = qobject_cast<BaseRenderer *>(item);
        if (!row || !row->isVisible())
            continue;
        EXPECT_EQ(row->property("shown").value<QObject *>(), row->rowData().value<QObject *>());
        EXPECT_EQ(row->property("created").toInt(), 1);
    }
}
