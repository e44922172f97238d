// The small optional board's status items.
#include "SmallOptionalStatus.h"

#include <span>

#include "BoardCore.h"
#include "core/communication/canid.h"
#include "core/ntc.h"

using namespace IOB2741;

namespace {

// Tells Evaluate where an item's value comes from. The item's register number is also the index
// for H and R, while the timer and version sources use it only as the number to report under.
enum class Source : uint8_t {
    VERSION,
    H,                    // the hardware register of the item's number
    R,                    // the system register of the item's number
    TEMPERATURE_COUNT,    // the hardware register, from tenths to a converter count
    EXTERNAL_INPUT,       // Di1 as the controller may act on it
    EXTERNAL_SETPOINT_LE, // the external setpoint in little-endian order
    SEASON_START_TIMER,
    SEASON_STOP_TIMER,
};

// One row of the status tables. The defaults describe the common case: two bytes, byte push, sent
// on a change as well as in turn.
struct ItemRule {
    uint16_t registerNumber;
    Source source;
    uint8_t width = 2;
    uint8_t kind = BOARD_KIND_BYTE_PUSH;
    bool repeatOnly = false;
};

constexpr ItemRule VERSION_ITEM[] = {{BOARD_REGISTER_VERSION, Source::VERSION, 2, BOARD_KIND_VERSION, true}};
constexpr ItemRule RAW_INPUTS[] = {
    {0, Source::TEMPERATURE_COUNT, 2, BOARD_KIND_WORD_PUSH},
    {1, Source::H, 2, BOARD_KIND_WORD_PUSH},
    {2, Source::TEMPERATURE_COUNT, 2, BOARD_KIND_WORD_PUSH},
    {3, Source::H, 2, BOARD_KIND_WORD_PUSH},
    {4, Source::H, 2, BOARD_KIND_WORD_PUSH},
    {5, Source::H, 2, BOARD_KIND_WORD_PUSH},
    {TM5_VOLTAGE, Source::R},
    {TM1_VOLTAGE, Source::R},
    {EXTERNAL_SETPOINT_VOLTAGE, Source::R},
};
// Reports the external setpoint under number 4 with its bytes swapped; FIRST_HEATING_CIRCUIT
// reports the same value under its own number in the normal order.
constexpr ItemRule EXTERNAL_SETPOINT_COPY[] = {{4, Source::EXTERNAL_SETPOINT_LE}};
constexpr ItemRule DIGITAL_INPUTS[] = {{EXTERNAL_INPUT, Source::EXTERNAL_INPUT, 1}, {RESYNC_INPUT, Source::H, 1}};
constexpr ItemRule REGULATOR[] = {
    {PID_ACTUAL, Source::R},
    {PID_SETPOINT, Source::R},
    {T1_SETPOINT, Source::R},
    {ROOM_SETPOINT_SHIFT, Source::R},
    {T5_ACTUAL, Source::R},
    {DEW_POINT_SENSOR_ALARM, Source::R},
    {E31_T2_SENSOR_ALARM, Source::R},
    {PUMP_G1, Source::H},
    {CONDENSATIONGUARD_ACTIVE, Source::R, 1},
    {FLOW_TEMP, Source::R},
    {COOLING_DEWPOINT_SENSOR, Source::R},
    {COOLING_T5_10V, Source::R},
    {COOLING_10V_RELATIVE_HUMIDITY, Source::R},
    {TIMER_HEATING_COOLING_DELAY, Source::R, 2, BOARD_KIND_BYTE_PUSH, true},
    {ATTENUATED_ROOM_TEMP, Source::R},
    {EEPROM_STATUS, Source::R},
};
constexpr ItemRule PRIMARY_COOLING[] = {{COOLING_ACTIVE, Source::R}, {E31_T2_TEMP, Source::R}};
constexpr ItemRule COOLING[] = {{VXV_COOLING, Source::H, 1}, {COOLING_FREEZEGUARD, Source::R, 1}};
constexpr ItemRule FIRST_HEATING_CIRCUIT[] = {{EXTERNAL_SETPOINT_VOLTAGE, Source::R}};
// The two season delays take their values from the regulator's minute timers. They are
// repeat-only, so a running timer does not cause a push each time it moves.
constexpr ItemRule HEATING[] = {
    {HIGHTEMP_BLOCK_ACTIVE, Source::R, 1},
    {ROOM_KNOB_ALARM, Source::R},
    {ROOM_SETPOINT, Source::R},
    {VALVE_OPEN, Source::H, 1},
    {VALVE_CLOSE, Source::H, 1},
    {FREEZEGUARD_ACTIVE, Source::R},
    {HOLIDAY_ACTIVE, Source::R, 1},
    {HEATING_SEASON, Source::R, 1},
    {SEASON_START_DELAY, Source::SEASON_START_TIMER, 2, BOARD_KIND_BYTE_PUSH, true},
    {SEASON_STOP_DELAY, Source::SEASON_STOP_TIMER, 2, BOARD_KIND_BYTE_PUSH, true},
};
constexpr ItemRule SENSORS[] = {{SENSOR_1_TEMP, Source::R}, {SENSOR_2_TEMP, Source::R}};

// Di1 as pushed: the extra heating and cooling circuits report it only where a setting makes
// it mean something, unless the board is in test mode 1.
int16_t ExternalInputValue(const IOB_RegisterFile& board, uint16_t boardType)
{
    const int16_t* const r = board.IOB_SYSVAR;
    const bool on = board.IOB_HWVAR[EXTERNAL_INPUT] != 0;
    // Test mode comes first and passes the raw input on, whatever the settings say.
    if (r[TEST_MODE] == 1) {
        return board.IOB_HWVAR[EXTERNAL_INPUT];
    }
    // With the input on, EXTERN_SETPOINT 0 and HEATING_BLOCK_BY_EXT 1, the heating circuit reports
    // 1; the cooling circuit below looks at EXTERN_SETPOINT alone and reports 0.
    if (boardType == BOARD_IOB2741_EXTERN_HEAT) {
        return on && (r[EXTERN_SETPOINT] != 0 || r[HEATING_BLOCK_BY_EXT] != 0) ? 1 : 0;
    }
    if (boardType == BOARD_IOB2741_COOLING) {
        return on && r[EXTERN_SETPOINT] != 0 ? 1 : 0;
    }
    return board.IOB_HWVAR[EXTERNAL_INPUT];
}

// Works out two values per item: `compared`, on which a change is judged, and `sent`, which goes
// out. They are the same for most sources. The regulator's Board must be set, as it is
// dereferenced unchecked.
IOB_StatusItem Evaluate(const ItemRule& entry, const IOB_Regulator& regulator, uint16_t boardType)
{
    const IOB_RegisterFile& board = *regulator.Board;
    const uint16_t n = entry.registerNumber;
    int16_t compared = 0;
    int16_t sent = 0;
    switch (entry.source) {
    case Source::VERSION:
        // `compared` stays 0, so the version never counts as changed.
        sent = static_cast<int16_t>(IOB2741_VERSION);
        break;
    case Source::H:
        compared = sent = board.IOB_HWVAR[n];
        break;
    case Source::R:
        compared = sent = board.IOB_SYSVAR[n];
        break;
    case Source::TEMPERATURE_COUNT:
        // Compared as a converter count, so a temperature move too small to alter the count is no
        // change.
        compared = sent = static_cast<int16_t>(NTC_TemperatureToAdc(board.IOB_HWVAR[n]));
        break;
    case Source::EXTERNAL_INPUT:
        // Judged on the raw input but sent filtered: a flipped input counts as a change even where
        // the sent value stays 0, and a changed setting alone does not.
        compared = board.IOB_HWVAR[n];
        sent = ExternalInputValue(board, boardType);
        break;
    case Source::EXTERNAL_SETPOINT_LE: {
        // Unsigned, so that the right shift brings in zeros for a negative value. 0x0123 becomes
        // 0x2301, which the big-endian sending then puts out low byte first.
        const auto value = static_cast<uint16_t>(board.IOB_SYSVAR[EXTERNAL_SETPOINT_VOLTAGE]);
        compared = board.IOB_SYSVAR[n];
        sent = static_cast<int16_t>((value << 8) | (value >> 8));
        break;
    }
    case Source::SEASON_START_TIMER:
        compared = sent = static_cast<int16_t>(regulator.MinuteTimer[IOB_Regulator::SEASON_START]);
        break;
    case Source::SEASON_STOP_TIMER:
        compared = sent = static_cast<int16_t>(regulator.MinuteTimer[IOB_Regulator::SEASON_STOP]);
        break;
    }
    // Only the low byte goes out, so only it may count as a change: 0x0100 and 0x0000 compare
    // equal.
    if (entry.width == 1) {
        compared = static_cast<int16_t>(compared & 0xFF);
    }
    // Filled by position, so the order must match the fields of IOB_StatusItem.
    return {n, entry.width, entry.kind, entry.repeatOnly, compared, static_cast<uint16_t>(sent)};
}

}  // namespace

IOB_StatusPass IOB_StatusItems(const IOB_Regulator& regulator, uint16_t boardType, uint8_t address)
{
    const bool heating = boardType == BOARD_IOB2741_EXTERN_HEAT;
    const bool cooling = boardType == BOARD_IOB2741_COOLING;
    const bool sensors = boardType == BOARD_IOB2741_POOL || boardType == BOARD_IOB2741_WOOD_HEATING;
    // The order here is the order of the pass. A group that does not apply becomes an empty span
    // and takes no place, so an item's index holds only for one board type and address.
    const std::span<const ItemRule> groups[] = {
        VERSION_ITEM,
        boardType == IOB2741_RAW_INPUTS_TYPE ? RAW_INPUTS : std::span<const ItemRule>{},
        heating && address == 1 ? EXTERNAL_SETPOINT_COPY : std::span<const ItemRule>{},
        DIGITAL_INPUTS,
        heating || cooling ? REGULATOR : std::span<const ItemRule>{},
        cooling && address == 0 ? PRIMARY_COOLING : std::span<const ItemRule>{},
        cooling ? COOLING : std::span<const ItemRule>{},
        heating && address == 1 ? FIRST_HEATING_CIRCUIT : std::span<const ItemRule>{},
        heating ? HEATING : std::span<const ItemRule>{},
        sensors ? SENSORS : std::span<const ItemRule>{},
    };
    IOB_StatusPass pass;
    for (const std::span<const ItemRule> group : groups) {
        for (const ItemRule& entry : group) {
            // Nothing checks the bound. The heating circuit at address 1 fills the array exactly:
            // 1 + 1 + 2 + 16 + 1 + 10 = 31. One more row in any of its groups needs a larger
            // MAX_ITEMS; the cooling circuit at address 0 reaches 23.
            pass.items[pass.count++] = Evaluate(entry, regulator, boardType);
        }
    }
    return pass;
}
