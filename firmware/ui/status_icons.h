// The status-icon row of the main screens: up to 17 small pictures of what the controller is
// doing (hot water, heating, pool, cooling, blocking, holiday, timers, alarms, compressor,
// additional heat, utility blocking), packed side by side.
#pragma once

#include <cstdint>

enum StatusIcon : uint8_t {
    STATUSICON_HOT_WATER,
    STATUSICON_HOT_WATER_PROGRAM,  // the hot-water week program's peak
    STATUSICON_EXTRA_HOT_WATER,
    STATUSICON_HEATING,
    STATUSICON_COOLING,
    STATUSICON_POOL,
    STATUSICON_EXTERNAL,  // an external input or guard influences the control
    STATUSICON_HOLIDAY,
    STATUSICON_TIME_CONTROL,
    STATUSICON_SCREED_DRYING,
    STATUSICON_PUMP,  // the heat-carrier pump of an air/water unit runs
    STATUSICON_HEAT_LIMITED,
    STATUSICON_HEAT_ON,
    STATUSICON_ALARM,
    STATUSICON_COMPRESSOR,
    STATUSICON_PARTY,
    STATUSICON_UTILITY_BLOCK,
    STATUSICON_COUNT,
};

// Every icon sits centred in a cell of this size.
constexpr uint8_t STATUSICONS_CELL_WIDTH = 26;
constexpr uint8_t STATUSICONS_CELL_HEIGHT = 22;

// The icons the variables call for: bit k for icon k.
uint32_t STATUSICONS_Compute();
// Layout 1 packs the row leftwards from x (the first cell ends at x), layout 0 rightwards from x;
// an icon that is not shown leaves no gap, and cells that would leave the screen are left out.
void STATUSICONS_Draw(uint8_t x, uint8_t y, uint8_t layout, uint8_t invert);
// The main screens call it when they are entered; the row keeps no state.
void STATUSICONS_Init();
