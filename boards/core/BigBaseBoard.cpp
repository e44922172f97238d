// The base I/O board: its registers, answers, pushes and variants.
#include "BigBaseBoard.h"

#include "core/ntc.h"

namespace {

// Holds the unit's values in registers and decides when each is sent. Both frame handlers set
// ControllerHeard before BoardCore deals with the frame, and that flag switches the periodic part
// of PushInputs from everything at once to one item per call. PushInputs walks the items through
// StatusItemAt and remembers in LastSent what went out, so both steps share one record of changes.
// A variant changes only the board type, not the registers.
constexpr uint16_t FIRST_RELAY = 10;
constexpr uint16_t LAST_RELAY = 21;
// The relays 10..14 and the digital inputs are answered in one byte.
constexpr uint16_t LAST_BYTE_RELAY = 14;
constexpr uint16_t LAST_DIGITAL_INPUT = BigBaseBoard::FIRST_DIGITAL_INPUT + BigBaseBoard::DIGITAL_INPUTS - 1;

// The board announces itself as the liquid/water board at address 0 whatever it is set to.
constexpr uint16_t ANNOUNCEMENT_TYPE = 32;
constexpr uint8_t ANNOUNCEMENT_ADDRESS = 0;

// Where a status item is read, and the width in bytes and the kind it is sent with.
struct StatusItem {
    uint16_t registerNumber;
    uint8_t width;
    uint8_t kind;
};

// Items 1..9 the temperatures as words, 10..19 the digital inputs as bytes; item 0 is the version.
StatusItem StatusItemAt(int item)
{
    // Item 9 is register 8, item 10 is 22 + 10 - 9 - 1 = 22 and item 19 is register 31. Item 0
    // must not come here, since its register number would wrap to 65535.
    if (item <= BigBaseBoard::TEMPERATURE_INPUTS) {
        return {static_cast<uint16_t>(item - 1), 2, BOARD_KIND_WORD_PUSH};
    }
    return {static_cast<uint16_t>(BigBaseBoard::FIRST_DIGITAL_INPUT + item - BigBaseBoard::TEMPERATURE_INPUTS - 1), 1,
            BOARD_KIND_BYTE_PUSH};
}

bool Between(uint16_t value, uint16_t first, uint16_t last)
{
    return value >= first && value <= last;
}

}  // namespace

// The position in this list is the variant number that the fittings and the caption sets use too,
// so a row inserted in the middle shifts their meaning.
const BigBaseVariant BigBaseBoard::VARIANTS[VARIANT_COUNT] = {
    {"V/V Eltillskott", 32},
    {"V/V Shuntat tillskott", 32},
    {"V/V Fastkondensering", 32},
    {"V/V Real estate ", 35},
    {"L/V Kompressor", 33},
    {"L/V Värmesystem", 34},
    {"L/V Fastkondensering", 34},
    {"L/V Realestate kompressor", 36},
    {"L/V Realestate värmesystem", 37},
    {"Unknown Card", UNKNOWN_CARD_TYPE},
};

BigBaseBoard::BigBaseBoard(CanBusHub& hub) : BoardCore(hub, DEFAULT_BOARD_TYPE, 0, REGISTER_COUNT)
{
    // The sliders start at 0.0 degrees.
    for (uint16_t input = 0; input < TEMPERATURE_INPUTS; ++input) {
        TrackBarChange(input, 0);
    }
}

bool BigBaseBoard::ComboBox1Change(int item)
{
    if (item < 0 || item >= VARIANT_COUNT) {
        return false;
    }
    BoardTypeCode = VARIANTS[item].boardType;
    return true;
}

void BigBaseBoard::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    ControllerHeard = true;
    BoardCore::HandleData(registerNumber, data, length);
}

void BigBaseBoard::HandleRequest(uint16_t registerNumber, uint8_t* data)
{
    ControllerHeard = true;
    BoardCore::HandleRequest(registerNumber, data);
}

uint8_t BigBaseBoard::RegisterWidth(uint16_t registerNumber) const
{
    // Relay 14 is thus one byte wide and relay 15 two.
    const bool byte = Between(registerNumber, FIRST_RELAY, LAST_BYTE_RELAY) ||
                      Between(registerNumber, FIRST_DIGITAL_INPUT, LAST_DIGITAL_INPUT);
    return byte ? 1 : 2;
}

void BigBaseBoard::OnEnabledChanged()
{
    // The outputs are cleared on connecting as well as on disconnecting; the input registers keep
    // their values. Only connecting sends the announcement, which carries no data.
    for (uint16_t relay = FIRST_RELAY; relay <= LAST_RELAY; ++relay) {
        Registers[relay] = 0;
    }
    Registers[ANALOG_OUTPUT] = 0;
    if (IsEnabled()) {
        SendRegister(ANNOUNCEMENT_TYPE, ANNOUNCEMENT_ADDRESS, nullptr, 0, BOARD_REGISTER_ANNOUNCEMENT,
                     BOARD_KIND_ANSWER);
    }
}

void BigBaseBoard::SendVersion()
{
    SendValue(BOARD_REGISTER_VERSION, VERSION, 2, BOARD_KIND_VERSION);
}

void BigBaseBoard::PushInputs(bool periodic)
{
    const bool allDue = periodic && !ControllerHeard;
    // No item has the number -1, so without a turn only changed values go out.
    int dueItem = -1;
    if (periodic && ControllerHeard) {
        // The turn runs from 0 to 19 and wraps, so at one call a second an unchanged item comes
        // round every 20 seconds. The turn is used up even if its item would have gone out as
        // changed anyway.
        dueItem = StatusTurn;
        StatusTurn = static_cast<uint8_t>((StatusTurn + 1) % STATUS_ITEMS);
    }
    if (allDue || dueItem == 0) {
        SendVersion();
    }
    for (int item = 1; item < STATUS_ITEMS; ++item) {
        const StatusItem status = StatusItemAt(item);
        // A byte item is compared as it is sent: a change in the register's high byte alone causes
        // no push.
        const uint16_t value = status.width == 1 ? Registers[status.registerNumber] & 0xFF
                                                 : Registers[status.registerNumber];
        if (value != LastSent[item] || allDue || dueItem == item) {
            SendValue(status.registerNumber, value, status.width, status.kind);
            // Recorded for periodic sends too, so the next 100 ms step does not send the same
            // value again. LastSent starts at 0, so an input that is not 0 goes out at the first
            // push.
            LastSent[item] = value;
        }
    }
}

void BigBaseBoard::Step100ms()
{
    // Stands before the check, so the indicators go on fading while the board is not connected.
    FadeIndicators();
    if (IsEnabled()) {
        PushInputs(false);
    }
}

void BigBaseBoard::Step1s()
{
    if (IsEnabled()) {
        PushInputs(true);
    }
}
