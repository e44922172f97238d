// The variables whose values are codes with gaps between them: the board configurations
// (CONFIGURATION) and the user-interface brands (UI_BRAND), and the codes each takes. Free of
// the variable block, so that the desktop's settings file checks against the same lists as the
// controller's service writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

// The board configurations: liquid/water (L/W) or air/water (A/W) units with their kind of
// additional heat, and the real-estate variants with up to four units E21..E24.
enum : uint8_t {
    CONFIGURATION_LW_INVERTER = 0,  // one L/W unit with a modulated compressor
    CONFIGURATION_LW_ELECTRIC = 1,
    CONFIGURATION_LW_EXTERNAL = 2,
    CONFIGURATION_LW_FIXED_TEMP = 3,
    CONFIGURATION_AW_ELECTRIC = 4,
    CONFIGURATION_AW_EXTERNAL = 5,
    CONFIGURATION_AW_FIXED_TEMP = 6,
    CONFIGURATION_LW_REALESTATE_ELECTRIC = 7,
    CONFIGURATION_LW_REALESTATE_EXTERNAL = 8,
    CONFIGURATION_AW_REALESTATE_ELECTRIC = 9,
    CONFIGURATION_AW_REALESTATE_EXTERNAL = 10,
};
constexpr uint8_t CONFIGURATION_COUNT = 11;
// CONFIGURATION until the installer chooses one.
constexpr uint8_t CONFIGURATION_NONE = 255;

// The user-interface brands in UI_BRAND.
enum : uint8_t {
    BRAND_NONE = 0,
    BRAND_MORVANE = 1,
    BRAND_HALVORN = 4,
    BRAND_QZO = 7,
};

using ValueCodes = std::span<const uint8_t>;

constexpr uint8_t CONFIGURATION_CODES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, CONFIGURATION_NONE};
constexpr uint8_t BRAND_CODES[] = {BRAND_NONE, BRAND_MORVANE, BRAND_HALVORN, BRAND_QZO};

constexpr bool VALUECODES_Contain(ValueCodes codes, int64_t value)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}
