// How the menus show values that are words, times of day or languages: a table of the variables
// by format.
#include "ui/value_formats.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/weekprogram.h"
#include "gen/menu_commands.h"
#include "ui/menu_commands.h"

namespace {

enum class Format : uint8_t {
    Words,         // the value texts of a menu command
    QuarterHours,  // quarter hours since midnight, 0..96
    Minutes,       // minutes since midnight, 0..1440
    LanguageName,  // the table offset of the current language: its name
    LanguageCode,  // a language's two letters, the first in the low byte
    Bits,          // a mask of boards or channels: its bits, the highest its own limit has first
};

// Variables that follow each other in the catalogue, first to last, and share a format.
struct FormattedRun {
    uint16_t first;
    uint16_t last;
    Format format;
    uint16_t command = 0;  // the one whose value texts give the words
};

constexpr FormattedRun kFormats[] = {
    {ID_ROOM_PROGRAM_MODE, ID_ROOM_PROGRAM_MODE, Format::Words, TEXTS_ROOM_PROGRAM_MODES},
    {ID_ROOM_TIMEPROGRAM, ID_ROOM_TIMEPROGRAM, Format::Words, TEXTS_ROOM_PROGRAMS},
    {ID_HEATING_SEASON_MODE, ID_HEATING_SEASON_MODE, Format::Words, TEXTS_HEATING_SEASON_MODES},
    {ID_ADDITIONAL_CONNECTED_COMPRESSOR_1, ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, Format::Words, TEXTS_NO_AT_0},
    {ID_CONFIGURATION, ID_CONFIGURATION, Format::Words, TEXTS_CONFIGURATIONS},
    {ID_CONFIGURATION_HALVORN, ID_CONFIGURATION_HALVORN, Format::Words, TEXTS_BIVALENCE_MODES},
    {ID_XDHW_WEEKPROGRAM_WEEK, ID_XDHW_WEEKPROGRAM_WEEK, Format::Words, TEXTS_WEEK_INTERVALS},
    {ID_SENSORS_E11_T1B_CONNECTED, ID_SENSORS_E11_T1B_CONNECTED, Format::Words, TEXTS_OFF_ON},
    {ID_SENSORS_E11_T5_CONNECTED, ID_SENSORS_E11_T5_CONNECTED, Format::Words, TEXTS_OFF_ON},
    {ID_SENSORS_E41_C111_T3_CONNECTED, ID_SENSORS_E41_C111_T3_CONNECTED, Format::Words, TEXTS_OFF_ON},
    {ID_E1x_Q11_AO_1_10V_ACTIVE, ID_E1x_Q11_AO_1_10V_ACTIVE, Format::Words, TEXTS_OFF_ON},
    {ID_LANGUAGE, ID_LANGUAGE, Format::LanguageName},
    {ID_LANGUAGE_ISO639_1, ID_LANGUAGE_ISO639_1, Format::LanguageCode},
    // The four periods of the hot-water circulation pump, start and stop of each.
    {ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME, Format::QuarterHours},
    {ID_BUZZER_BLOCK_START_TIME, ID_BUZZER_BLOCK_STOP_TIME, Format::Minutes},
    // The boards and sensor channels the controller expects or sees.
    {ID_ACCESSORIES_CONNECTED_BITMASK, ID_ACCESSORIES_CONNECTED_BITMASK, Format::Bits},
    {ID_IOB2741_CONNECTED_BITMASK, ID_IOB2741_CONNECTED_BITMASK, Format::Bits},
    {ID_IOB37702_CONNECTED_BITMASK, ID_IOB37702_CONNECTED_BITMASK, Format::Bits},
    {ID_KDM4471_CONNECTED_BITMASK, ID_KDM4471_CONNECTED_BITMASK, Format::Bits},
    {ID_SLN317C_CONNECTED_BITMASK, ID_SLN317C_CONNECTED_BITMASK, Format::Bits},
    {ID_MV_T5_ACKNOWLEDGED_BITMASK, ID_MV_T5_ACKNOWLEDGED_BITMASK, Format::Bits},
    {ID_MV_T5_CONNECTED_BITMASK, ID_MV_T5_CONNECTED_BITMASK, Format::Bits},
    {ID_MV_DEW_POINT_SENSOR_ALARM_BITMASK, ID_MV_DEW_POINT_SENSOR_ALARM_BITMASK, Format::Bits},
};

// Each run holds just its variables: the four compressors of one byte, the eight pump times of
// one byte.
static_assert(ID_ADDITIONAL_CONNECTED_COMPRESSOR_4 - ID_ADDITIONAL_CONNECTED_COMPRESSOR_1 == 3);
static_assert(ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME - ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME == 7);
static_assert(ID_BUZZER_BLOCK_STOP_TIME - ID_BUZZER_BLOCK_START_TIME == 2);

constexpr int32_t kMinutesPerDay = 24 * 60;
constexpr int32_t kQuartersPerDay = 24 * 4;
constexpr int32_t kHalfHoursPerDay = 24 * 2;
constexpr int32_t kHalfHourBits = 0x3F;  // of a window's start or stop byte; the other bits are flags
constexpr uint16_t kTimeSize = 6;        // "hh:mm" and its zero

const FormattedRun* FormatOf(uint16_t id)
{
    const auto found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                    [id](const FormattedRun& run) { return id >= run.first && id <= run.last; });
    return found == std::end(kFormats) ? nullptr : found;
}

// "hh:mm" of minutes since midnight; the end of the day is 24:00.
void PutClock(int32_t minutes, char* text)
{
    C_Tuplet(static_cast<uint8_t>(minutes / 60), static_cast<uint8_t>(minutes % 60), ':', text);
}

bool PutMinutes(int32_t minutes, char* text, uint16_t size)
{
    if (minutes < 0 || minutes > kMinutesPerDay) {
        return false;
    }
    char clock[kTimeSize];
    PutClock(minutes, clock);
    std::snprintf(text, size, "%s", clock);
    return true;
}

// Low byte the stop, high byte the start.
bool PutDayWindow(int32_t window, char* text, uint16_t size)
{
    const int32_t start = window >> 8 & kHalfHourBits;
    const int32_t stop = window & kHalfHourBits;
    if (start > kHalfHoursPerDay || stop > kHalfHoursPerDay) {
        return false;
    }
    char from[kTimeSize];
    char to[kTimeSize];
    PutClock(start * 30, from);
    PutClock(stop * 30, to);
    std::snprintf(text, size, "%s-%s", from, to);
    return true;
}

// The name of the language whose table starts at the offset: only the current one is known.
bool PutLanguageName(int32_t offset, char* text, uint16_t size)
{
    if (offset == 0 || static_cast<uint32_t>(offset) != variable.LANGUAGE) {
        return false;
    }
    std::snprintf(text, size, "%s", TEXT_GetLanguageName(TEXT_GetLanguageIndex()));
    return true;
}

bool PutLanguageCode(int32_t code, char* text, uint16_t size)
{
    const char first = static_cast<char>(code & 0xFF);
    const char second = static_cast<char>(code >> 8 & 0xFF);
    if (first < 'a' || first > 'z' || second < 'a' || second > 'z') {
        return false;
    }
    std::snprintf(text, size, "%c%c", first, second);
    return true;
}

// "0101": bit 0 last, as many bits as the variable's own maximum has; a value beyond them shows
// its number.
bool PutBits(uint16_t id, int32_t value, char* text, uint16_t size)
{
    int32_t lowest = 0;
    int32_t highest = 0;
    SYSVAR_GetLimits(id, &lowest, &highest);
    const int width = std::bit_width(static_cast<uint32_t>(highest));
    if (value < 0 || value > highest || width + 1 > size) {
        return false;
    }
    for (int bit = 0; bit < width; ++bit) {
        text[bit] = (value >> (width - 1 - bit) & 1) != 0 ? '1' : '0';
    }
    text[width] = 0;
    return true;
}

bool PutTime(Format format, int32_t value, char* text, uint16_t size)
{
    switch (format) {
    case Format::QuarterHours:
        return value <= kQuartersPerDay && PutMinutes(value * 15, text, size);
    case Format::Minutes:
        return PutMinutes(value, text, size);
    case Format::Words:
    case Format::LanguageName:
    case Format::LanguageCode:
    case Format::Bits:
        break;
    }
    return false;
}

}  // namespace

bool DISPLAY_ValueTextOf(uint16_t command, int32_t value, char* text, uint16_t size)
{
    const SetVariableValueTexts* table = DISPLAY_ValueTexts(command);
    if (table == nullptr) {
        return false;
    }
    const SetVariableValueText* end = table->entries + table->count;
    const SetVariableValueText* entry =
        std::find_if(table->entries, end, [value](const SetVariableValueText& e) { return e.value == value; });
    if (entry == end) {
        return false;
    }
    std::snprintf(text, size, "%s", TEXT_GetString(static_cast<uint16_t>(entry->text)));
    return true;
}

// A week program's day window shows its start and stop.
bool DISPLAY_FormatValue(uint16_t id, int32_t value, char* text, uint16_t size)
{
    if (TIMEPROGRAM_IsDayWindowSetting(id)) {
        return PutDayWindow(value, text, size);
    }
    const FormattedRun* run = FormatOf(id);
    if (run == nullptr) {
        return false;
    }
    switch (run->format) {
    case Format::Words:
        return DISPLAY_ValueTextOf(run->command, value, text, size);
    case Format::LanguageName:
        return PutLanguageName(value, text, size);
    case Format::LanguageCode:
        return PutLanguageCode(value, text, size);
    case Format::Bits:
        return PutBits(id, value, text, size);
    default:
        return PutTime(run->format, value, text, size);
    }
}
