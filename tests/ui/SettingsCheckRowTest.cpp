/*
 * Checks the size, layout and selection look of one settings row, loaded from inline QML without
 * its surrounding list. The fixture raises the display density and fills a record, makeRow()
 * builds the row and hands it that record, and the tests then read named child items and styles
 * back. Style or density changes must come before makeRow(), so that the row is built under them.
 */
#include "model/vo/IndicatorSettingsVO.h"
#include "renderers/BaseRenderer.h"
#include "style/Density.h"
#include "style/StyleManager.h"
#include "support/UiTestRig.h"

#include <QColor>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

// The notification settings check row on its own, as the list holds it.
namespace {

class SettingsCheckRowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Density::instance().setDpi(320);
        record->setDbId(3);
        record->setTitle(QStringLiteral("Advance Monthly Retail and Food Services Sales"));
    }
    BaseRenderer *makeRow()
    {
        if (!loadText(R"(
            import QtQuick
            import Brevanta
            Item {
                width: 360; height: 400
                SettingsListItemCheckboxRenderer { objectName: "row"; width: 360 }
            }
        )"))
            return nullptr;
        auto *row = find<BaseRenderer>("row");
        if (row) {
            // The row data carries a bare pointer, and the fixture's record keeps the ownership.
            row->setRowData(QVariant::fromValue<QObject *>(record.get()));
            // A list that offers far less height than the row needs.
            row->setLayoutBoundsSize(360, 20);
        }
        return row;
    }
    QQuickItem *part(BaseRenderer *row, const char *name) const { return find<QQuickItem>(name, row); }
    QColor colorOf(BaseRenderer *row, const char *name) const
    {
        return part(row, name)->property("color").value<QColor>();
    }

    QSharedPointer<IndicatorSettingsVO> record = QSharedPointer<IndicatorSettingsVO>::create();
};

} // namespace

TEST_F(SettingsCheckRowTest, KeepsItsHeightAndLaysItsPartsOut)
{
    // The 20 offered in makeRow() must not shrink the row: with a multiplier of 2 it still
    // measures 128.
    BaseRenderer *row = makeRow();
    ASSERT_TRUE(row);
    const double f = Density::instance().multiplier();
    // At a multiplier of 1 the scaled and unscaled sizes would be equal, and the checks below
    // could not tell them apart.
    ASSERT_GT(f, 1);
    EXPECT_DOUBLE_EQ(row->getLayoutBoundsHeight(), 64 * f);
    EXPECT_DOUBLE_EQ(row->height(), 64 * f);

    QQuickItem *background = part(row, "background");
    EXPECT_DOUBLE_EQ(background->width(), 360);
    EXPECT_DOUBLE_EQ(background->height(), 64 * f);
    QQuickItem *separator = part(row, "separator");
    EXPECT_DOUBLE_EQ(separator->width(), 360);
    EXPECT_DOUBLE_EQ(separator->height(), 1 * f);
    EXPECT_DOUBLE_EQ(separator->y() + separator->height(), 64 * f);

    const int paddingLeft = row->getStyle("paddingLeft").toInt();
    const int paddingRight = row->getStyle("paddingRight").toInt();
    ASSERT_GT(paddingRight, 0);
    QQuickItem *title = part(row, "titleField");
    EXPECT_EQ(title->property("text").toString(), record->title());
    EXPECT_DOUBLE_EQ(title->x(), paddingLeft);
    // Title and check mark meet at the right padding: with paddings of 10 and 40 the title is 310
    // wide and ends at 320, where the mark starts.
    EXPECT_DOUBLE_EQ(title->width(), 360 - paddingLeft - paddingRight);
    EXPECT_GT(title->height(), 0);
    EXPECT_NEAR(title->y() + title->height() / 2, 32 * f, 0.5);

    QQuickItem *checkMark = part(row, "checkMark");
    // The mark's height may arrive only after events have run, and its centre means nothing before
    // that.
    ASSERT_TRUE(QTest::qWaitFor([checkMark] { return checkMark->height() > 0; }));
    EXPECT_DOUBLE_EQ(checkMark->x(), 360 - paddingRight);
    EXPECT_NEAR(checkMark->y() + checkMark->height() / 2, 32 * f, 0.5);
}

TEST_F(SettingsCheckRowTest, TheCheckMarkAndTheBackgroundFollowTheSelection)
{
    BaseRenderer *row = makeRow();
    ASSERT_TRUE(row);
    const QColor up = colorOf(row, "background");
    EXPECT_FALSE(part(row, "checkMark")->isVisible());

    row->setSelected(true);
    EXPECT_TRUE(part(row, "checkMark")->isVisible());
    EXPECT_EQ(row->property("currentCSSState").toString(), "selected");
    EXPECT_EQ(colorOf(row, "background"), QColor(row->getStyle("backgroundColor").toString()));
    // Without this, equal colours in both states would let the previous check pass with no change
    // at all.
    EXPECT_NE(colorOf(row, "background"), up);

    row->setSelected(false);
    EXPECT_FALSE(part(row, "checkMark")->isVisible());
    EXPECT_EQ(row->property("currentCSSState").toString(), "up");
    EXPECT_EQ(colorOf(row, "background"), up);
}

TEST_F(SettingsCheckRowTest, WithoutACheckMarkStyleTheRowHasNone)
{
    QFile file(QStringLiteral(":/assets/styles/brevanta.css"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString sheet = QString::fromUtf8(file.readAll());
    // Were the property absent from the sheet, the removal would do nothing and the test would
    // prove nothing.
    ASSERT_TRUE(sheet.contains("checkMarkIcon"));
    // The match stops at the first semicolon, so "checkMarkIcon: a; color: b;" keeps its color.
    sheet.remove(QRegularExpression(QStringLiteral("checkMarkIcon:[^;]*;")));
    StyleManager::instance().setStyleSheetText(sheet);

    BaseRenderer *row = makeRow();
    ASSERT_TRUE(row);
    row->setSelected(true);
    EXPECT_FALSE(part(row, "checkMark")->isVisible());
    EXPECT_EQ(row->property("currentCSSState").toString(), "selected");
}
