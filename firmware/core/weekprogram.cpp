// Week-program evaluation over the day windows, and the built-in programs.
#include "core/weekprogram.h"

#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

namespace {

// Decides whether a week program is active by picking the weekday's packed window, unpacking its
// two half-hour points and testing whether the time lies between them; the state bit then says
// whether inside or outside counts as active. The built-in programs are constant windows reached
// through the same kind of reference as any other program, so the evaluation treats both alike. A
// separate range check on ids recognises the settings that hold such windows.
constexpr timeprogram_window STATE_BIT = 0x4000;
// Six bits reach 63, enough for 48; the mask drops the state bit, which sits just above them in
// the start byte.
constexpr uint8_t HALF_HOURS = 0x3F;

// Minutes round down to a half hour: 5:30 to 22:00 gives start 11 and stop 44, packed as 0x0B2C.
constexpr timeprogram_window Window(int startHour, int startMinute, int stopHour, int stopMinute)
{
    const int start = startHour * 2 + startMinute / 30;
    const int stop = stopHour * 2 + stopMinute / 30;
    return static_cast<timeprogram_window>(start << 8 | stop);
}

constexpr timeprogram_window FAMILY_WEEKDAY = Window(5, 30, 22, 0);
constexpr timeprogram_window MORNING_WEEKDAY = Window(4, 30, 22, 0);
constexpr timeprogram_window EVENING_WEEKDAY = Window(6, 30, 23, 0);
constexpr timeprogram_window SENIORS_DAY = Window(5, 30, 22, 0);
constexpr timeprogram_window SATURDAY = Window(6, 30, 23, 30);
constexpr timeprogram_window SUNDAY = Window(7, 0, 22, 0);

// Monday to Sunday; the state bit is 0, so the programs are active outside their windows.
constexpr timeprogram_window PRESET_WINDOWS[TIMEPROGRAM_PRESET_COUNT][TIMEPROGRAM_DAYS] = {
    {FAMILY_WEEKDAY, FAMILY_WEEKDAY, FAMILY_WEEKDAY, FAMILY_WEEKDAY, Window(5, 30, 23, 0), SATURDAY, SUNDAY},
    {MORNING_WEEKDAY, MORNING_WEEKDAY, MORNING_WEEKDAY, MORNING_WEEKDAY, Window(4, 30, 23, 0), SATURDAY, SUNDAY},
    {EVENING_WEEKDAY, EVENING_WEEKDAY, EVENING_WEEKDAY, EVENING_WEEKDAY, EVENING_WEEKDAY, SATURDAY,
     Window(7, 0, 23, 0)},
    {SENIORS_DAY, SENIORS_DAY, SENIORS_DAY, SENIORS_DAY, SENIORS_DAY, SENIORS_DAY, SENIORS_DAY},
};

TimeOfDay SwitchingPoint(uint8_t halfHours)
{
    // Callers may pass the raw start byte with its state bit: 0x4B becomes 11, which is 5:30. A
    // stop of 48 gives hour 24, not 0.
    halfHours &= HALF_HOURS;
    return TimeOfDay{static_cast<uint8_t>(halfHours / 2), static_cast<uint8_t>(halfHours % 2 * 30), 0};
}

}  // namespace

namespace {

constexpr std::array<timeprogram_ref, TIMEPROGRAM_DAYS> PresetDays(int preset)
{
    std::array<timeprogram_ref, TIMEPROGRAM_DAYS> days{};
    for (int day = 0; day < TIMEPROGRAM_DAYS; ++day) {
        days[day] = &PRESET_WINDOWS[preset][day];
    }
    return days;
}

}  // namespace

const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> TIMEPROGRAM_presets[TIMEPROGRAM_PRESET_COUNT] = {
    PresetDays(0), PresetDays(1), PresetDays(2), PresetDays(3)};

uint8_t TIMEPROGRAM_IsActive(const timeprogram_ref* program, TimeOfDay time, uint8_t weekday)
{
    // The assertion only reports and goes on, so the range is tested again below to keep a weekday
    // such as 0 from indexing outside the week.
    FW_ASSERT(weekday >= 1 && weekday <= TIMEPROGRAM_DAYS);
    if (program == nullptr || weekday < 1 || weekday > TIMEPROGRAM_DAYS) {
        return 0;
    }
    const timeprogram_window window = *program[weekday - 1];
    const uint8_t state = (window & STATE_BIT) != 0;
    const bool inside = DATETIME_IsTimeInIntervall(time, SwitchingPoint(static_cast<uint8_t>(window >> 8)),
                                                   SwitchingPoint(static_cast<uint8_t>(window)));
    return inside ? state : !state;
}

uint8_t TIMEPROGRAM_IsActiveNow(const timeprogram_ref* program)
{
    TimeOfDay time{};
    Date date{};
    DATETIME_GetTime(&time);
    DATETIME_GetDate(&date);
    return TIMEPROGRAM_IsActive(program, time, date.weekday);
}

const timeprogram_ref* TIMEPROGRAM_GetPreset(uint8_t type)
{
    if (type < TIMEPROGRAM_FIRST_PRESET || type >= TIMEPROGRAM_FIRST_PRESET + TIMEPROGRAM_PRESET_COUNT) {
        return nullptr;
    }
    // Type 3 is entry 0 and type 6 entry 3; the references point into static tables and stay valid
    // for the whole run.
    return TIMEPROGRAM_presets[type - TIMEPROGRAM_FIRST_PRESET].data();
}

bool TIMEPROGRAM_StartsBeforeStop(timeprogram_window window)
{
    // Without the mask on the start, a set state bit would make 0x4B2C compare 75 with 44 instead
    // of 11 with 44.
    return (window >> 8 & HALF_HOURS) < (window & HALF_HOURS);
}

// The weekdays of each program follow each other in the catalogue, Friday to Wednesday.
bool TIMEPROGRAM_IsDayWindowSetting(uint16_t id)
{
    struct Run {
        uint16_t first, last;
    };
    constexpr Run kRuns[] = {
        {ID_ADDITIONAL_TIMEPROGRAM_FRI, ID_ADDITIONAL_TIMEPROGRAM_WED},
        {ID_DHW_TIMEPROGRAM_1_FRI, ID_DHW_TIMEPROGRAM_2_WED},
        {ID_ROOM_PROGRAM_1_FRI, ID_ROOM_PROGRAM_2_WED},
    };
    // Ids step by 2 per day, so seven days span 12 and two programs of seven span 26; a catalogue
    // change that alters a span stops the build.
    static_assert(ID_ADDITIONAL_TIMEPROGRAM_WED - ID_ADDITIONAL_TIMEPROGRAM_FRI == 2 * 6);
    static_assert(ID_DHW_TIMEPROGRAM_2_WED - ID_DHW_TIMEPROGRAM_1_FRI == 2 * 13);
    static_assert(ID_ROOM_PROGRAM_2_WED - ID_ROOM_PROGRAM_1_FRI == 2 * 13);
    for (const Run& run : kRuns) {
        if (id >= run.first && id <= run.last) {
            return true;
        }
    }
    return false;
}
