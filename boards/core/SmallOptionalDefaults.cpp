// The small optional board's default settings.
#include "SmallOptionalDefaults.h"

#include <algorithm>
#include <initializer_list>

#include "core/communication/canid.h"

using namespace IOB2741;

namespace {

// Consecutive registers from `first` taking the values in turn.
struct DefaultRun {
    uint16_t first;
    std::initializer_list<int16_t> values;
};

constexpr int16_t BRAND_WITH_BUILT_IN_PROGRAM = 4;  // starts with the first built-in room program
constexpr int16_t FIRST_BUILT_IN_PROGRAM = 3;
constexpr int16_t WHOLE_DAY_PROGRAM = 48;            // from 00:00 to 24:00, never lowered
constexpr int16_t CURVE_LEFT_DEFAULT = 220;
constexpr int16_t UNDERFLOOR_RIGHT_END = 350;        // for the heating-system type 1
constexpr int16_t RADIATOR_RIGHT_END = 600;
constexpr int16_t CURVE_POINTS_DEFAULT = 9;
constexpr int16_t FACTORY = 3;

// A run relies on consecutive register numbers: {170, 30} writes PROGRAMMED_SETPOINT and the
// register after it. A value inserted inside a run moves every later one up a register.
constexpr DefaultRun USER_DEFAULTS[] = {
    {ROOM_SETPOINT_BASE, {200}},
    {PROGRAMMED_SETPOINT, {170, 30}},
    {HOLIDAY_ON, {0}},
    {HOLIDAY_START, {0, 0, 0, 0, 0, 0, 170}},
    {HEATING_BLOCK_BY_EXT, {0}},
    {COOLING_BLOCK_BY_EXT, {0}},
    {EXTERN_SETPOINT, {0}},
    {FREEZEGUARD_ACTIVE, {0}},
};

constexpr DefaultRun INSTALLER_DEFAULTS[] = {
    {PARTY_MODE_ALLOWED, {0}},
    {MIXING_VALVE_MODE, {0, 450, 100}},
    {PID_P, {10, 3000, 0, 0, 300, 10, 0, 20, 10, 20, 20, 15, 5, 250, 80, 10, 0}},
    {HEATING_SYSTEM_TYPE, {1, 6}},
    {PID_MIN, {0, 100, 0, 0, 0}},
    {RESET_REQUEST, {0, 10, 20, 170, 20, 8, 21, 3, 100, 0}},
    {DISABLE_COOLING, {0, 0}},
    {ROOM_SOURCE, {0}},
    {T32_CORRECTION, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 4, 18, 13, 0, 0, 100, 100, 0, 0, 25}},
};

void Apply(IOB_RegisterFile& board, const DefaultRun& run)
{
    std::copy(run.values.begin(), run.values.end(), board.IOB_SYSVAR + run.first);
}

void Fill(IOB_RegisterFile& board, uint16_t first, int count, int16_t value)
{
    std::fill_n(board.IOB_SYSVAR + first, count, value);
}

void DefaultCurve(IOB_RegisterFile& board, int16_t rightEnd)
{
    int16_t* const r = board.IOB_SYSVAR;
    r[CURVE_LEFT_Y] = CURVE_LEFT_DEFAULT;
    r[CURVE_RIGHT_Y] = rightEnd;
    // The last offset belongs to the range, hence the + 1.
    Fill(board, CURVE_OFFSETS, CURVE_LAST_OFFSET - CURVE_OFFSETS + 1, 0);
    r[CURVE_POINTS] = CURVE_POINTS_DEFAULT;
}

void UserDefaults(IOB_RegisterFile& board)
{
    int16_t* const r = board.IOB_SYSVAR;
    // The built-in program brand gets no curve here; InstallerDefaults sets it, so a reset at the
    // user level leaves that brand's curve as it was.
    if (r[BRAND] == BRAND_WITH_BUILT_IN_PROGRAM) {
        r[TIMEPROGRAM] = FIRST_BUILT_IN_PROGRAM;
    } else {
        r[TIMEPROGRAM] = 0;
        DefaultCurve(board, r[HEATING_SYSTEM_TYPE] == 1 ? UNDERFLOOR_RIGHT_END : RADIATOR_RIGHT_END);
    }
    Fill(board, PROGRAM_SET_1, 2 * DAYS_PER_PROGRAM, WHOLE_DAY_PROGRAM);
    for (const DefaultRun& run : USER_DEFAULTS) {
        Apply(board, run);
    }
}

void InstallerDefaults(IOB_RegisterFile& board, uint16_t boardType)
{
    int16_t* const r = board.IOB_SYSVAR;
    r[PROGRAM_MODE] = 0;
    if (r[BRAND] == BRAND_WITH_BUILT_IN_PROGRAM) {
        DefaultCurve(board, UNDERFLOOR_RIGHT_END);
    }
    for (const DefaultRun& run : INSTALLER_DEFAULTS) {
        Apply(board, run);
    }
    // Must follow the table loop, whose PID_P run has just written 10 where the cooling board
    // needs 30.
    if (boardType == BOARD_IOB2741_COOLING) {
        r[PID_P] = 30;
        r[PID_D] = 20;
    }
    // Copied after the brand tests here and in UserDefaults, so this reset still went by the brand
    // that was in force before it.
    r[BRAND] = r[BRAND_PARAMETER];
    // Back to the user level: until the level is raised again, a later reset without `full`
    // restores the user's settings only.
    r[ACCESS_LEVEL] = 0;
    r[T5_ACKNOWLEDGED] = 1;
    r[E31_T2_ACKNOWLEDGED] = 0;
    r[OUTDOOR_ATTENUATION] = 250;
    r[CURVE_RIGHT_X] = -350;
    r[T1_SETPOINT] = 356;
    r[T5_ACTUAL] = 205;
}

}  // namespace

void IOB_LoadDefaults(IOB_RegisterFile& board, bool full, uint16_t boardType)
{
    int16_t* const r = board.IOB_SYSVAR;
    if (full) {
        const int16_t level = r[ACCESS_LEVEL];
        // Stops just before FIRST_PARAMETER, so the parameters keep their values until the default
        // tables overwrite them.
        Fill(board, 0, IOB_RegisterFile::FIRST_PARAMETER, 0);
        r[ACCESS_LEVEL] = level;
        // Set before UserDefaults reads it to choose the curve, so a full reset ends with the
        // right end at 350, not 600, whatever type was stored.
        r[HEATING_SYSTEM_TYPE] = 1;
    }
    const int16_t level = r[ACCESS_LEVEL];
    // Without `full`, level 0 restores the user's settings, 1 and 2 the installer's, and 3 or more
    // both.
    if (full || level == 0 || level >= FACTORY) {
        UserDefaults(board);
    }
    if (full || level != 0) {
        InstallerDefaults(board, boardType);
    }
}
