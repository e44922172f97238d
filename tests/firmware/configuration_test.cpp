// The configuration groups and the brand questions every control module asks.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../firmware_reset.h"
#include "core/configuration.h"

namespace {

using Configuration = FirmwareTest;

// Each configuration's groups, as letters: L liquid/water, A air/water, R real estate,
// M modulated, F fixed temperature, E electric, X external heat.
TEST_F(Configuration, EveryConfigurationBelongsToItsGroupsAndNoneBeyondTen)
{
    const char* const expected[] = {"LM", "LE", "LX", "LF", "AE", "AX", "AF", "LRE", "LRX", "ARE", "ARX"};
    const auto GroupsOf = [](uint8_t c) {
        std::string letters;
        const std::pair<char, ConfigurationSet> groups[] = {{'L', CONFIGURATIONS_LIQUID_WATER},
            {'A', CONFIGURATIONS_AIR_WATER}, {'R', CONFIGURATIONS_REAL_ESTATE}, {'M', CONFIGURATIONS_MODULATED},
            {'F', CONFIGURATIONS_FIXED_TEMPERATURE}, {'E', CONFIGURATIONS_ELECTRIC}, {'X', CONFIGURATIONS_EXTERNAL}};
        for (const auto& [letter, group] : groups) {
            if (CONFIGURATION_IsIn(group, c)) {
                letters += letter;
            }
        }
        return letters;
    };
    for (uint8_t c = 0; c < CONFIGURATION_COUNT; ++c) {
        EXPECT_EQ(GroupsOf(c), expected[c]) << int(c);
        EXPECT_TRUE(CONFIGURATION_IsConfigured(c));
    }
    for (const uint8_t c : {uint8_t{11}, uint8_t{200}, CONFIGURATION_NONE}) {
        EXPECT_EQ(GroupsOf(c), "") << int(c);
        EXPECT_FALSE(CONFIGURATION_IsConfigured(c));
    }
    variable.CONFIGURATION = CONFIGURATION_AW_REALESTATE_EXTERNAL;
    EXPECT_TRUE(CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE));
    EXPECT_FALSE(CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC));
}

// The Halvorn set-up without the first add-on board neither expects it nor heats hot water
// electrically, unless the board is there all the same.
TEST_F(Configuration, ElectricSetUpsExpectTheirHeaterBoard)
{
    struct Case {
        uint8_t configuration;
        uint8_t brand;
        uint8_t halvorn_choice;
        uint8_t heater_board;
        bool expected;
        bool electric_hot_water;
    };
    const Case cases[] = {
        {CONFIGURATION_LW_ELECTRIC, BRAND_QZO, 2, 0, true, true},
        {CONFIGURATION_AW_REALESTATE_ELECTRIC, BRAND_HALVORN, 3, 0, true, true},
        {CONFIGURATION_LW_ELECTRIC, BRAND_HALVORN, 2, 0, false, false},
        {CONFIGURATION_LW_ELECTRIC, BRAND_HALVORN, 2, 10, false, true},
        {CONFIGURATION_LW_EXTERNAL, BRAND_MORVANE, 0, 10, false, false},
        {CONFIGURATION_NONE, BRAND_NONE, 0, 10, false, false},
    };
    for (const Case& c : cases) {
        variable.CONFIGURATION = c.configuration;
        variable.UI_BRAND = c.brand;
        variable.CONFIGURATION_HALVORN = c.halvorn_choice;
        variable.KDM4471_1_CONNECTED = c.heater_board;
        EXPECT_EQ(CONFIGURATION_ExpectsFirstAddon(), c.expected) << int(c.configuration) << " " << int(c.brand);
        EXPECT_EQ(CONFIGURATION_HasElectricHotWater(), c.electric_hot_water)
            << int(c.configuration) << " " << int(c.brand);
    }
}

}  // namespace
