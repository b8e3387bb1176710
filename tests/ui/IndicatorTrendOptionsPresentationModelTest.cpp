/*
 * Tests the model behind the trend options screen against real shared indicator and settings
 * models. The tests open a model, load the settings and compare what its getters say with the
 * record the settings model holds in memory and the row in the database. Region and variant
 * choices reach the record at once, while goToTrendOptions writes the row and then navigates back.
 * After tearDown the model no longer reacts to reloads of the settings table and no longer
 * navigates.
 */
#include "presentation/IndicatorTrendOptionsPresentationModel.h"
#include "TrendFixture.h"

#include <QSignalSpy>

class IndicatorTrendOptionsPresentationModelTest : public TrendFixture
{
protected:
    std::unique_ptr<IndicatorTrendOptionsPresentationModel> open()
    {
        auto model = std::make_unique<IndicatorTrendOptionsPresentationModel>(bus, indicatorModel, settingsModel);
        model->init();
        model->setIndicator(indicator.get());
        return model;
    }
};

TEST_F(IndicatorTrendOptionsPresentationModelTest, LoadsTheRecordAndTheChoices)
{
    // The empty middle entry tells two getters apart: numRegions counts the raw list and gives 3,
    // while allIndicatorRegions drops the empty name and lists two.
    giveHistory({"United States", "", "South"}, {"yes", "no"});
    const auto model = open();
    // The spies are attached after open, so the counts below cover loadSettings alone.
    QSignalSpy change(model.get(), &IndicatorTrendOptionsPresentationModel::change);
    QSignalSpy loaded(model.get(), &IndicatorTrendOptionsPresentationModel::settingLoaded);
    model->loadSettings();
    EXPECT_EQ(loaded.count(), 1) << "the first use loads the table";
    EXPECT_EQ(change.count(), 1);
    ASSERT_TRUE(model->indicatorSettings());
    EXPECT_EQ(model->indicatorSettings()->regionsToShow(), "United States");
    EXPECT_EQ(storedRecord(), "United States|1");
    EXPECT_EQ(model->allIndicatorRegions(), "United States,South");
    EXPECT_EQ(model->numRegions(), 3);
    EXPECT_TRUE(model->showAdjusted());
    EXPECT_TRUE(headerRequests.isEmpty()) << "the trend screen made the header request";
}

TEST_F(IndicatorTrendOptionsPresentationModelTest, WithoutAReadHistoryOnlyTheVariantCanChange)
{
    const auto model = open();
    model->loadSettings();
    EXPECT_EQ(model->numRegions(), 0);
    EXPECT_FALSE(model->showAdjusted());
    EXPECT_EQ(model->allIndicatorRegions(), "");
    model->setAdjusted(false);
    EXPECT_FALSE(settingsModel.getSettingsForIndicator(7, false)->adjusted());
}

// Choices change the shared record in memory; Done stores it, even unchanged, and goes back.
TEST_F(IndicatorTrendOptionsPresentationModelTest, DoneStoresTheRecordForTheNextStart)
{
    giveHistory({"United States", "South"}, {"yes", "no"});
    auto record = settingsModel.createDefaultSettingsFor("Indicator 7", 7);
    record->setRegionsToShow("United States");
    settingsModel.saveSettingsForIndicator(record);
    const auto model = open();
    model->loadSettings();
    // A pointer comparison: the model must work on the very object the settings model hands out,
    // or the edits made through record below would not reach it.
    EXPECT_EQ(model->indicatorSettings(), record.get());

    // Nothing changed here: Done still stores what the record holds, such as a choice an
    // earlier options screen left in memory when it was left with the back key.
    record->setRegionsToShow("United States,South");
    model->goToTrendOptions();
    EXPECT_EQ(storedRecord(), "United States,South|1");
    ASSERT_EQ(navigations.size(), 1);
    EXPECT_EQ(navigations[0].type, "navigateBack");
    EXPECT_EQ(navigations[0].data, indicator.get());

    model->setSelectedRegions("South");
    model->setAdjusted(false);
    EXPECT_EQ(record->regionsToShow(), "South") << "in memory at once";
    EXPECT_EQ(storedRecord(), "United States,South|1") << "stored only by Done";
    model->goToTrendOptions();
    EXPECT_EQ(storedRecord(), "South|0");

    // The next start reads it back from the file.
    EventDispatcher nextBus;
    // A second set of models with its own bus shares no memory with the first, so the values it
    // reads can only come from the stored row.
    DBDelegate nextStore {nextBus};
    nextStore.initWithDatabase("Brevanta.db");
    IndicatorModel nextIndicators {nextStore};
    SettingsModel nextSettings {nextStore, nextIndicators};
    const auto read = nextSettings.getSettingsForIndicator(7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->regionsToShow(), "South");
    EXPECT_FALSE(read->adjusted());
}

TEST_F(IndicatorTrendOptionsPresentationModelTest, ReloadsFindTheRecordAndAnnounceIt)
{
    giveHistory({"West"}, {"yes"});
    const auto model = open();
    model->loadSettings();
    // Attached after the first load, so the single signal counted below belongs to the reload.
    QSignalSpy loaded(model.get(), &IndicatorTrendOptionsPresentationModel::settingLoaded);
    settingsModel.getSettingsForIndicator(99); // a miss reloads the table
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(model->indicatorSettings()->regionsToShow(), "West");
    model->tearDown();
    // Another unknown id sets off one more reload; the count staying at 1 shows that tearDown
    // ended the listening.
    settingsModel.getSettingsForIndicator(98);
    EXPECT_EQ(loaded.count(), 1) << "no listener after the tear-down";
    model->goToTrendOptions();
    EXPECT_TRUE(navigations.isEmpty());
}
