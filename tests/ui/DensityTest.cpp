/*
 * Checks how a dpi value becomes a size multiplier, a density class and an image folder, and that
 * an environment variable takes the place of the device's dpi. Density is one shared instance, so
 * each test ends with reset(); a dpi left behind would reach the next test.
 */
#include "style/Density.h"

#include <gtest/gtest.h>

TEST(Density, MultiplierIsDpiOver150)
{
    const struct
    {
        double dpi, multiplier;
    } cases[] = {{150, 1.0}, {160, 1.0667}, {240, 1.6}, {320, 2.1333}, {326, 2.1733}};
    for (const auto &c : cases) {
        Density::instance().setDpi(c.dpi);
        // The table holds four decimals (160 / 150 = 1.06667, written 1.0667), so the tolerance is
        // half of the last digit.
        EXPECT_NEAR(Density::instance().multiplier(), c.multiplier, 5e-5) << c.dpi;
        EXPECT_EQ(Density::instance().multiplier(), Density::instance().multiplier2());
    }
    EXPECT_EQ(Density::multiplierFor(150), 1.0);
    Density::instance().reset();
}

TEST(Density, ImageFolderByDensityClass)
{
    // 199 and 200, then 279 and 280, pin both sides of each class limit.
    const struct
    {
        double dpi;
        int densityClass;
        const char *folder;
    } cases[]
        = {{120, 160, "lowRes"}, {160, 160, "lowRes"}, {199, 160, "lowRes"}, {200, 240, "medRes"}, {240, 240, "medRes"},
            {279, 240, "medRes"}, {280, 320, "highRes"}, {326, 320, "highRes"}, {480, 320, "highRes"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Density::densityClassFor(c.dpi), c.densityClass) << c.dpi;
        EXPECT_EQ(Density::folderFor(Density::densityClassFor(c.dpi)), c.folder) << c.dpi;
    }
    Density::instance().setDpi(240);
    EXPECT_EQ(Density::instance().image("icon_info.png"), "qrc:/assets/images/medRes/icon_info.png");
    EXPECT_DOUBLE_EQ(Density::instance().scale(), 0.75);
    Density::instance().reset();
}

TEST(Density, EnvironmentOverridesTheDevice)
{
    qputenv("BREVANTA_DPI", "326");
    Density::instance().reset();
    EXPECT_EQ(Density::instance().dpi(), 326);
    qunsetenv("BREVANTA_DPI");
    Density::instance().reset();
    EXPECT_EQ(Density::instance().dpi(), 150); // the desktop device's default
}
