/*
 * Checks the single-choice rule of a toggle button list at two levels. The first test drives a
 * bare list object through rowChanged, setSelected and setValues and reads the marks back; the
 * second loads a QML scene and clicks real rows. Both start with two rows selected, so the first
 * tap must reduce them to one.
 */
#include "components/ToggleButtonListBase.h"
#include "support/UiTestRig.h"

#include <QSignalSpy>

namespace {
// Asks isRowSelected for each index in row order, so one comparison checks both the number of rows
// and their marks; without rows the list is empty.
QList<bool> marks(const ToggleButtonListBase &list)
{
    QList<bool> out;
    for (int i = 0; i < list.rowValues().size(); ++i)
        out.append(list.isRowSelected(i));
    return out;
}
} // namespace

TEST(ToggleButtonListRules, OneChoiceAfterEveryTap)
{
    ToggleButtonListBase list;
    // Not cleared anywhere, so its counts run through the whole test: 1 after the first tap, 2
    // after the second, and still 2 at the end, which also shows that setSelected and setValues
    // announce no change.
    QSignalSpy change(&list, &ToggleButtonListBase::change);
    QSignalSpy selectedNotice(&list, &ToggleButtonListBase::selectedChanged);

    list.setSelected("South,West"); // before any row: marked when the rows come
    EXPECT_EQ(marks(list), QList<bool>());
    list.setValues("United States,South,West");
    EXPECT_EQ(marks(list), QList<bool>({false, true, true})) << "two stored regions mark both rows";
    // Drops the notices of the set-up, so the later count of 0 speaks of the tap alone.
    selectedNotice.clear();

    list.rowChanged(0, true); // a tap selected the first row
    EXPECT_EQ(marks(list), QList<bool>({true, false, false}));
    EXPECT_EQ(list.selected(), "United States");
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(selectedNotice.count(), 0) << "set without a notice";

    list.rowChanged(0, false); // a tap on the selected row cleared it
    EXPECT_EQ(marks(list), QList<bool>({true, false, false})) << "the tapped row stays selected";
    // The tap left the marks as they were, yet it is announced like the first one.
    EXPECT_EQ(change.count(), 2);

    list.setSelected("West"); // from outside: marks, never clears
    EXPECT_EQ(marks(list), QList<bool>({true, false, true}));
    list.setValues(""); // no text: the rows stay
    EXPECT_EQ(list.rowValues().size(), 3);
    // The text set last is "West", so the second of the two new rows is marked; the old mark on
    // the first row is not carried over.
    list.setValues("North,West");
    EXPECT_EQ(marks(list), QList<bool>({false, true})) << "new rows take the selection";
    list.rowChanged(5, true);
    EXPECT_EQ(change.count(), 2) << "no such row";
}

class ToggleButtonListTest : public UiTest
{
};

TEST_F(ToggleButtonListTest, RowsShowTheirRegionAndTapsLeaveOneSelected)
{
    ASSERT_TRUE(loadText(R"(
        import QtQuick
        import Brevanta
        Column {
            width: 480
            property int changes: 0
            ToggleButtonList {
                objectName: "list"
                width: parent.width
                height: implicitHeight
                values: "United States,South,Atlantis"
                selected: "United States,South"
                onChange: parent.changes++
            }
            CheckBoxListItem {
                objectName: "adjustedRow"
                width: parent.width
                Component.onCompleted: initWithTitle("Seasonally Adjusted")
            }
        })",
        {480, 320}));
    auto *list = find<ToggleButtonListBase>("list");
    QQuickItem *us = find("row_United States");
    QQuickItem *south = find("row_South");
    QQuickItem *atlantis = find("row_Atlantis");
    ASSERT_TRUE(list && us && south && atlantis);
    EXPECT_TRUE(us->property("selected").toBool());
    EXPECT_TRUE(south->property("selected").toBool());
    EXPECT_FALSE(atlantis->property("selected").toBool());
    // The rows use the same object names inside, so the search starts from one row.
    EXPECT_EQ(find("abbreviation", us)->property("text").toString(), "(US)");
    EXPECT_NE(find("icon", us)->property("source").toUrl(), QUrl());
    EXPECT_EQ(find("abbreviation", atlantis)->property("text").toString(), "") << "unknown: title only";
    EXPECT_EQ(find("icon", atlantis)->property("source").toUrl(), QUrl());
    EXPECT_EQ(find("titleLabel", atlantis)->property("text").toString(), "Atlantis");

    click(find("titleLabel", atlantis)); // anywhere on the row
    EXPECT_TRUE(atlantis->property("selected").toBool());
    EXPECT_FALSE(us->property("selected").toBool());
    EXPECT_FALSE(south->property("selected").toBool());
    EXPECT_EQ(list->selected(), "Atlantis");
    // Two rows cleared and one marked by a single tap count as one change.
    EXPECT_EQ(root()->property("changes").toInt(), 1);

    click(find("checkbox", atlantis)); // the selected row's own check box
    EXPECT_TRUE(atlantis->property("selected").toBool());
    EXPECT_EQ(root()->property("changes").toInt(), 2);
    click(find("checkbox", south));
    EXPECT_TRUE(south->property("selected").toBool());
    EXPECT_FALSE(atlantis->property("selected").toBool());
    EXPECT_EQ(list->selected(), "South");

    // The adjustment row: no icon, no abbreviation; its check box and the row flip it once each.
    QQuickItem *adjusted = find("adjustedRow");
    EXPECT_EQ(find("icon", adjusted)->property("source").toUrl(), QUrl());
    EXPECT_EQ(find("abbreviation", adjusted)->property("text").toString(), "");
    EXPECT_FALSE(adjusted->property("selected").toBool());
    // Were one click handled by both the check box and the row, the two flips would cancel out and
    // the row would stay unselected.
    click(find("checkbox", adjusted));
    EXPECT_TRUE(adjusted->property("selected").toBool());
    click(find("titleLabel", adjusted));
    EXPECT_FALSE(adjusted->property("selected").toBool());
}
