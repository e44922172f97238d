// The groups of board configurations (CONFIGURATION) and the user-interface brands (UI_BRAND)
// that control code asks about: CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) asks about the
// current configuration. A value of 11 or more belongs to no group. The codes themselves are
// in core/value_codes.h.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/sysvar/sysvar.h"
#include "core/value_codes.h"

// A set of configurations: bit c stands for configuration c.
using ConfigurationSet = uint16_t;

constexpr ConfigurationSet CONFIGURATION_SetOf(std::initializer_list<uint8_t> configurations)
{
    ConfigurationSet set = 0;
    for (uint8_t configuration : configurations) {
        set = static_cast<ConfigurationSet>(set | 1u << configuration);
    }
    return set;
}

constexpr ConfigurationSet CONFIGURATIONS_ALL = CONFIGURATION_SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
constexpr ConfigurationSet CONFIGURATIONS_LIQUID_WATER = CONFIGURATION_SetOf({0, 1, 2, 3, 7, 8});
constexpr ConfigurationSet CONFIGURATIONS_AIR_WATER = CONFIGURATION_SetOf({4, 5, 6, 9, 10});
// Up to four units E21..E24; every other configuration has the one unit E21.
constexpr ConfigurationSet CONFIGURATIONS_REAL_ESTATE = CONFIGURATION_SetOf({7, 8, 9, 10});
constexpr ConfigurationSet CONFIGURATIONS_MODULATED = CONFIGURATION_SetOf({0});
constexpr ConfigurationSet CONFIGURATIONS_FIXED_TEMPERATURE = CONFIGURATION_SetOf({3, 6});
// Electric additional heat, and an external heat source behind a mixing valve.
constexpr ConfigurationSet CONFIGURATIONS_ELECTRIC = CONFIGURATION_SetOf({1, 4, 7, 9});
constexpr ConfigurationSet CONFIGURATIONS_EXTERNAL = CONFIGURATION_SetOf({2, 5, 8, 10});

// Whether a configuration, the current one unless given, belongs to the set.
inline bool CONFIGURATION_IsIn(ConfigurationSet set, uint8_t configuration = variable.CONFIGURATION)
{
    return configuration < CONFIGURATION_COUNT && ((set >> configuration) & 1u) != 0;
}

// One of the configurations 0..10 is chosen.
inline bool CONFIGURATION_IsConfigured(uint8_t configuration = variable.CONFIGURATION)
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_ALL, configuration);
}

// The current user interface is the brand's.
inline bool BRAND_Is(uint8_t brand) { return variable.UI_BRAND == brand; }

// The Halvorn interface with the installer's set-up choice CONFIGURATION_HALVORN (0..3).
inline bool BRAND_IsHalvornChoice(uint8_t choice)
{
    return BRAND_Is(BRAND_HALVORN) && variable.CONFIGURATION_HALVORN == choice;
}

// The Halvorn choice of an electric set-up without the first add-on (KDM4471) board.
constexpr uint8_t BRAND_HALVORN_CHOICE_NO_ADDON = 2;

// The electric configurations expect the first add-on board, the electric heater board,
// except the Halvorn set-up that runs without it.
inline bool CONFIGURATION_ExpectsFirstAddon()
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC) && !BRAND_IsHalvornChoice(BRAND_HALVORN_CHOICE_NO_ADDON);
}

// Hot water can be heated electrically: an electric configuration whose heater board is
// expected or, in the set-up without it, present all the same.
inline bool CONFIGURATION_HasElectricHotWater()
{
    return CONFIGURATION_ExpectsFirstAddon()
        || (CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC) && variable.KDM4471_1_CONNECTED != 0);
}
