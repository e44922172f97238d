// The status-icon row: the rules that turn the controller's variables into icons, as one table,
// and the packing of the icons into cells.
#include "ui/status_icons.h"

#include "core/alert/alert.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/bitmaps.h"
#include "ui/gdd.h"

namespace {

// The per-unit variables of the heat-pump units E21..E24.
struct Unit {
    uint16_t compressor;
    uint16_t valve;  // the diverting valve: 1 towards hot water
    uint16_t hot_water;
    uint16_t pool;
    uint16_t heating;
    uint16_t heat_carrier_pump;
};
// A unit's index is its row here, and the counts below take rows from the top, so E21 must stay
// first and E22 second: with one compressor, only row 0 counts for hot water and heating.
constexpr Unit kUnits[] = {
    {ID_COMPRESSOR_E21_E1, ID_D_VALVE_E21_Q21, ID_DHW_E21_REQUEST, ID_POOL_E21_REQUEST, ID_HEATING_E21_REQUEST,
     ID_CIRCULATION_E21_G3_DIGITAL},
    {ID_COMPRESSOR_E22_E1, ID_D_VALVE_E22_Q21, ID_DHW_E22_REQUEST, ID_POOL_E22_REQUEST, ID_HEATING_E22_REQUEST,
     ID_CIRCULATION_E22_G3_DIGITAL},
    {ID_COMPRESSOR_E23_E1, ID_D_VALVE_E23_Q21, ID_DHW_E23_REQUEST, ID_POOL_E23_REQUEST, ID_HEATING_E23_REQUEST,
     ID_CIRCULATION_E23_G3_DIGITAL},
    {ID_COMPRESSOR_E24_E1, ID_D_VALVE_E24_Q21, ID_DHW_E24_REQUEST, ID_POOL_E24_REQUEST, ID_HEATING_E24_REQUEST,
     ID_CIRCULATION_E24_G3_DIGITAL},
};
// Loops run up to this bound without looking at the table's size, so it has to change together
// with the rows of kUnits.
constexpr int kUnitCount = 4;

// With one compressor only unit E21 counts, and the pool looks at E21 and E22.
int CountedUnits() { return variable.COMPRESSORS_CONNECTED_COUNT >= 2 ? kUnitCount : 1; }
int PoolUnits() { return variable.COMPRESSORS_CONNECTED_COUNT >= 2 ? kUnitCount : 2; }

bool IsOn(uint16_t id) { return VARIABLE_Get(id) != 0; }

// The member pointer picks the column to test, so one loop serves requests, pumps and compressors
// alike. It stops at the first of the leading `count` units whose variable is not 0.
bool AnyUnit(int count, uint16_t Unit::*field)
{
    for (int n = 0; n < count; ++n) {
        if (IsOn(kUnits[n].*field)) {
            return true;
        }
    }
    return false;
}

// The signal limitation belongs to no single unit: once it is above 0, every unit counts as
// running, even with its compressor at 0, and HeatsHotWater then depends on the valve alone.
bool Runs(int n) { return VARIABLE_Get(kUnits[n].compressor) > 0 || variable.ADDITIONAL_SIGNAL_LIMITATION > 0; }
bool HeatsHotWater(int n) { return IsOn(kUnits[n].valve) && Runs(n); }

// The hot-water icon shows while nothing runs, or a running unit's valve stands at hot water,
// or the hot-water heater is on.
bool HotWaterShown()
{
    bool any_runs = false;
    for (int n = 0; n < CountedUnits(); ++n) {
        if (HeatsHotWater(n)) {
            return true;
        }
        // Reached only by units that are not heating hot water. If E21 runs with its valve at 0
        // and the heater is off, any_runs ends up true and the result is false, which suppresses
        // all three hot-water icons.
        any_runs = any_runs || Runs(n);
    }
    return !any_runs || variable.ADDITIONAL_E41_E1_E1 != 0;
}

// A signal limitation shows in the configurations with electric additional heat, unless the
// brand-4 set-up without the heater board runs without it indeed.
bool LimitationShown()
{
    const bool without_heater =
        BRAND_IsHalvornChoice(BRAND_HALVORN_CHOICE_NO_ADDON) && variable.KDM4471_1_CONNECTED == 0;
    return CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC) && !without_heater;
}

bool ScreedDrying() { return variable.SCREED_DRYING_ACTIVATED != 0; }
bool HotWaterProgram() { return HotWaterShown() && variable.XDHW_WEEKPROGRAM_REQUEST != 0; }
bool ExtraHotWater() { return HotWaterShown() && variable.XDHW_REQUEST != 0; }
bool HotWater() { return HotWaterShown() && AnyUnit(CountedUnits(), &Unit::hot_water); }
bool Pool() { return AnyUnit(PoolUnits(), &Unit::pool); }

// A unit that is busy with hot water does not count, even if its heating request is set. With E21
// running towards hot water and E22 requesting heating with its valve at 0, the icon comes from
// E22, provided at least two compressors are connected.
bool Heating()
{
    if (CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE)) {
        return false;
    }
    for (int n = 0; n < CountedUnits(); ++n) {
        if (IsOn(kUnits[n].heating) && !HeatsHotWater(n)) {
            return true;
        }
    }
    return false;
}

bool Cooling() { return variable.MV_COOLING_ACTIVE != 0; }

bool External()
{
    return variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 || variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2 ||
           variable.COMPRESSOR_EXTERN_BLOCKED || variable.ADDITIONAL_EXTERN_BLOCKED || variable.DHW_EXTERN_BLOCKED ||
           variable.HEATING_EXTERN_BLOCKED || variable.ICONS_IOB2741_EXTERN_BITMASK ||
           variable.CIRCULATION_G3_EXTERN_ACTIVE || variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE ||
           variable.COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE;
}

bool Holiday() { return variable.HOLIDAY_REQUEST || variable.MV_HOLIDAY_ACTIVE_BITMASK; }

bool TimeControl()
{
    return variable.ROOM_TIMECONTROLLED || variable.DHW_TIMECONTROLLED || variable.ADDITIONAL_TIMEPROGRAM_BLOCKED;
}

// Unlike the hot-water and heating rules, this one and Compressor look at all four units, whatever
// the number of connected compressors.
bool HeatCarrierPump() { return CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) && AnyUnit(kUnitCount, &Unit::heat_carrier_pump); }
bool Alarm() { return ALERT_GetActiveCount() > 0; }
bool Compressor() { return AnyUnit(kUnitCount, &Unit::compressor); }
bool HeatOn() { return variable.ADDITIONAL_E71_E1_E1 != 0; }
bool HeatLimited() { return variable.ADDITIONAL_SIGNAL_LIMITATION > 0 && LimitationShown(); }
bool Party() { return TIMER_IsRunning(TIMER_PARTY_MODE); }
bool UtilityBlock() { return variable.EVU_1_ACTIVE || variable.EVU_2_ACTIVE; }

// Rules marked `household` describe what the plant heats and what steers it; screed drying
// stands in for all of them. Of the rules sharing a group, the first that holds wins.
enum Group : uint8_t { kOwn, kHotWater, kInfluence, kAdditionalHeat };

struct IconRule {
    StatusIcon icon;
    bool household;
    Group group;
    bool (*holds)();
};

// The order decides only which rule of a group wins: the week program before extra hot water
// before plain hot water, and heat on before heat limited. The position on the screen follows the
// StatusIcon values instead.
constexpr IconRule kRules[] = {
    {STATUSICON_SCREED_DRYING, false, kOwn, ScreedDrying},
    {STATUSICON_HOT_WATER_PROGRAM, true, kHotWater, HotWaterProgram},
    {STATUSICON_EXTRA_HOT_WATER, true, kHotWater, ExtraHotWater},
    {STATUSICON_HOT_WATER, true, kHotWater, HotWater},
    {STATUSICON_POOL, true, kOwn, Pool},
    {STATUSICON_HEATING, true, kOwn, Heating},
    {STATUSICON_COOLING, true, kOwn, Cooling},
    {STATUSICON_EXTERNAL, true, kInfluence, External},
    {STATUSICON_HOLIDAY, true, kInfluence, Holiday},
    {STATUSICON_TIME_CONTROL, true, kInfluence, TimeControl},
    {STATUSICON_PUMP, false, kOwn, HeatCarrierPump},
    {STATUSICON_ALARM, false, kOwn, Alarm},
    {STATUSICON_COMPRESSOR, false, kOwn, Compressor},
    {STATUSICON_HEAT_ON, false, kAdditionalHeat, HeatOn},
    {STATUSICON_HEAT_LIMITED, false, kAdditionalHeat, HeatLimited},
    {STATUSICON_PARTY, false, kOwn, Party},
    {STATUSICON_UTILITY_BLOCK, false, kOwn, UtilityBlock},
};

// Indexed by StatusIcon, so the order must be that of the enum, not that of kRules. A missing
// entry would still compile and leave a null pointer at the end.
const GDD_bitmap* const kIcons[STATUSICON_COUNT] = {
    BITMAP_ICON_HOT_WATER, BITMAP_ICON_HOT_WATER_PROGRAM, BITMAP_ICON_EXTRA_HOT_WATER, BITMAP_ICON_HEATING,
    BITMAP_ICON_COOLING, BITMAP_ICON_POOL, BITMAP_ICON_EXTERNAL, BITMAP_ICON_HOLIDAY, BITMAP_ICON_TIME_CONTROL,
    BITMAP_ICON_SCREED_DRYING, BITMAP_ICON_PUMP, BITMAP_ICON_HEAT_LIMITED, BITMAP_ICON_HEAT_ON, BITMAP_ICON_ALARM,
    BITMAP_ICON_COMPRESSOR, BITMAP_ICON_PARTY, BITMAP_ICON_UTILITY_BLOCK,
};

void DrawInCell(int cell_x, uint8_t y, const GDD_bitmap* icon, uint8_t invert)
{
    // Half of the spare width goes to the left: a 20-pixel icon in the 26-pixel cell starts 3
    // pixels in, and with an odd remainder the extra pixel falls to the right.
    const int x = cell_x + (STATUSICONS_CELL_WIDTH - GDD_BitmapWidth(icon)) / 2;
    const int top = y + (STATUSICONS_CELL_HEIGHT - GDD_BitmapHeight(icon)) / 2;
    GDD_DrawBitmap(static_cast<uint8_t>(x), static_cast<uint8_t>(top), icon, invert);
}

}  // namespace

uint32_t STATUSICONS_Compute()
{
    const bool screed_drying = ScreedDrying();
    uint32_t icons = 0;
    uint8_t groups_taken = 0;
    for (const IconRule& rule : kRules) {
        // Rules in kOwn get no bit, so they never exclude one another. kHotWater is 1 and gives
        // bit value 2; once one of its rules holds, groups_taken contains 2 and the remaining
        // hot-water rules are skipped. The mask is 8 bits wide, so group values must stay below 8.
        const uint8_t group_bit = rule.group == kOwn ? 0 : static_cast<uint8_t>(1u << rule.group);
        // The group is marked as taken only after holds() has returned true, so a rule that fails
        // leaves the place to the next one in its group.
        if ((rule.household && screed_drying) || (groups_taken & group_bit) != 0 || !rule.holds()) {
            continue;
        }
        icons |= 1u << rule.icon;
        groups_taken |= group_bit;
    }
    return icons;
}

void STATUSICONS_Draw(uint8_t x, uint8_t y, uint8_t layout, uint8_t invert)
{
    const uint32_t icons = STATUSICONS_Compute();
    const int step = layout == 1 ? -STATUSICONS_CELL_WIDTH : STATUSICONS_CELL_WIDTH;
    // Signed, so that a leftward row can run below 0 and be caught by the edge check instead of
    // wrapping. With x at 100, layout 1 puts the first cell at 74 and the second at 48.
    int cell_x = layout == 1 ? x - STATUSICONS_CELL_WIDTH : x;
    for (int icon = 0; icon < STATUSICON_COUNT; ++icon) {
        if ((icons & 1u << icon) == 0) {
            continue;
        }
        // The first cell that crosses an edge ends the row, so when space runs out, the icons with
        // the highest StatusIcon values are the ones dropped.
        if (cell_x < 0 || cell_x + STATUSICONS_CELL_WIDTH > GDD_WIDTH) {
            return;
        }
        DrawInCell(cell_x, y, kIcons[icon], invert);
        cell_x += step;
    }
}

void STATUSICONS_Init() {}
