// The soft-control heater board: its register writes, its power step and its status.
#include "HeaterBoard.h"

#include "CurrentSensor.h"
#include "core/communication/canid.h"

namespace {

// Spreads a requested power over three triacs and three relays and reports what was delivered.
// Writes from the controller arrive in HandleData; PowerStep then runs in the 100 ms step,
// offering the demand to the relay group, then to the triac group and, while the guard is active,
// to single elements. These steps pass on `left`, the part still unplaced, and lower it by what
// they take. StepHold, PhaseHold and ElementBlock delay switching in seconds and are counted down
// by Step1s, whose PushInputs call also sends one status item in turn.
constexpr int FIRST_TRIAC_ELEMENT = 0;
// Element numbers run triacs 0 to 2, then relays 3 to 5, so the remainder by PHASES is the phase:
// relay element 4 is on phase 1.
constexpr int FIRST_RELAY_ELEMENT = 3;
constexpr int GROUP_STEP = 50;  // the power the three elements of a group take together
// The power each single element takes, in the order they are added.
constexpr int RELAY_STEPS[HeaterBoard::PHASES] = {17, 17, 16};
// Both rows add up to GROUP_STEP, 17 + 17 + 16 and 16 + 17 + 17, so the single elements together
// count for as much as their group.
constexpr int TRIAC_STEPS[HeaterBoard::PHASES] = {16, 17, 17};
constexpr uint16_t FULL_LEVEL = 100;
constexpr uint16_t ALWAYS_OFF_RATIO = 100;
constexpr uint16_t HOLD_WHILE_GUARDED = 2;  // seconds, for a hold set to 0
constexpr int BLOCK_SECONDS = 3;
// Amperes of every element, by the element size: the supply voltage does not change them.
constexpr float ELEMENT_AMPERES[2] = {6.5f, 9.8f};
constexpr uint16_t LARGE_ELEMENTS_ABOVE = 950;
constexpr uint8_t STATUS_KIND = 1;  // the board sends its whole status with kind 1

enum StatusItem { STATUS_VERSION, STATUS_EARTH_LEAKAGE, STATUS_POWER };

// A value written as exactly one byte or one big-endian word.
std::optional<uint16_t> ExactValue(const uint8_t* data, uint8_t length)
{
    if (length != 1 && length != 2) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(CANID_ReadBigEndian(data, length));
}

bool IsOutputWrite(uint16_t registerNumber)
{
    return registerNumber < HeaterBoard::FIRST_TRIAC + HeaterBoard::PHASES ||
           registerNumber == HeaterBoard::RELAY_GROUP_WRITE || registerNumber == HeaterBoard::TRIAC_GROUP_WRITE;
}

bool WriteReaches(uint16_t registerNumber, uint16_t output)
{
    const bool relay = output < HeaterBoard::FIRST_TRIAC;
    return registerNumber == output || (relay && registerNumber == HeaterBoard::RELAY_GROUP_WRITE) ||
           (!relay && registerNumber == HeaterBoard::TRIAC_GROUP_WRITE);
}

uint16_t OutputOf(int element)
{
    return static_cast<uint16_t>(element < FIRST_RELAY_ELEMENT ? HeaterBoard::FIRST_TRIAC + element
                                                               : HeaterBoard::FIRST_RELAY + element - FIRST_RELAY_ELEMENT);
}

// The share of the time a triac is off for each part it is on, in percent: a triac taking
// `left` of the `step` it could take.
uint16_t OffToOnRatio(int step, int left)
{
    // `left` must not be 0, which the callers test. With 20 left of 50 the result is (2.5 - 1) *
    // 100 = 150.
    return static_cast<uint16_t>(static_cast<int>((static_cast<double>(step) / left - 1) * 100));
}

}  // namespace

HeaterBoard::HeaterBoard(CanBusHub& hub) : BoardCore(hub, BOARD_TYPE, 0, REGISTER_COUNT)
{
    Registers[EARTH_LEAKAGE] = EarthLeakageInput ? 1 : 0;
    Registers[POWER_REQUESTED] = 1;
    Registers[MAIN_FUSE] = 16;
    Registers[PHASE_HOLD] = 5;
    Registers[STEP_HOLD] = 5;
}

bool HeaterBoard::ComboBox1Change(int item)
{
    if (item != 0) {
        return false;
    }
    BoardTypeCode = BOARD_TYPE;
    return true;
}

void HeaterBoard::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    if (IsOutputWrite(registerNumber)) {
        WriteOutputs(registerNumber, data, length);
    } else if (registerNumber == REQUESTED_POWER) {
        WriteRequestedPower(data, length);
    } else {
        BoardCore::HandleData(registerNumber, data, length);
    }
}

// Outputs written directly are ignored while a power is requested; the next power step
// recomputes them anyway.
void HeaterBoard::WriteOutputs(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    if (Registers[REQUESTED_POWER] != 0) {
        return;
    }
    // Cleared even when the length turns out unusable and no output is changed.
    Registers[POWER_REQUESTED] = 0;
    const std::optional<uint16_t> value = ExactValue(data, length);
    if (!value) {
        return;
    }
    for (uint16_t output = FIRST_RELAY; output < FIRST_TRIAC + PHASES; ++output) {
        if (WriteReaches(registerNumber, output)) {
            Registers[output] = *value;
        }
    }
}

void HeaterBoard::WriteRequestedPower(const uint8_t* data, uint8_t length)
{
    const std::optional<uint16_t> value = ExactValue(data, length);
    if (!value) {
        return;
    }
    // The old value tells a real switch-off from a repeated 0, which leaves the outputs alone
    // here.
    const uint16_t previous = Registers[REQUESTED_POWER];
    Registers[REQUESTED_POWER] = *value;
    if (*value != 0) {
        Registers[POWER_REQUESTED] = 1;
    } else if (previous != 0) {
        SetGroup(FIRST_RELAY, 0);
        SetGroup(FIRST_TRIAC, 0);
    }
}

void HeaterBoard::PowerStep()
{
    const int requested = Registers[REQUESTED_POWER] / 10;
    // One unit is 10 of the register's, and requests below 2560 are unaffected by the remainder.
    // Without the guard, a request of 750 gives 75: the relay group takes 50, the triac group 25,
    // and DELIVERED_POWER is 750.
    int left = requested % 256;
    const bool guard = Registers[GUARD_ACTIVE] != 0;
    Allowed allowed;
    allowed.fill(true);
    if (guard) {
        allowed = GuardElements(left);
    }
    const bool relayGroupRan = StepRelayGroup(left, guard, allowed);
    const bool triacGroupRan = StepTriacGroup(left, guard, allowed);
    if (guard) {
        if (left != 0) {
            Registers[DEMAND_LEFT] = 1;
        }
        // A relay group that ran has used its relays; going through them again would count them
        // twice or switch them off.
        if (!relayGroupRan) {
            StepSingleRelays(left, allowed);
        }
        StepSingleTriacs(left, allowed, triacGroupRan);
    }
    // A shortfall of one unit is ignored, and while StepHold runs more elements may still follow.
    // A request of 1200 without the guard places 100 of 120 units, so the flag is set once the
    // hold is over.
    Registers[POWER_LIMITED] = left >= 2 && StepHold == 0 ? 1 : 0;
    Registers[DELIVERED_POWER] = static_cast<uint16_t>((requested - left) * 10);
}

HeaterBoard::Allowed HeaterBoard::GuardElements(int left)
{
    for (uint16_t hold : {STEP_HOLD, PHASE_HOLD}) {
        if (Registers[hold] == 0) {
            // Replaces the setting itself. With a hold of 0, StepSingleRelays and StepSingleTriacs
            // could switch several elements on in one step.
            Registers[hold] = HOLD_WHILE_GUARDED;
        }
    }
    const float amperes = ELEMENT_AMPERES[Registers[ELEMENT_SIZE] > LARGE_ELEMENTS_ABOVE ? 1 : 0];
    std::array<double, PHASES> margin{};
    for (int phase = 0; phase < PHASES; ++phase) {
        // The correction is a signed byte in tenths of an ampere: 0xFB is -5, or -0.5 A.
        const double correction = static_cast<int8_t>(Registers[FIRST_CORRECTION + phase] & 0xFF) * 0.1;
        const float current = SensorCurrent(Registers[FIRST_SENSOR + phase], correction, HEATER_CURRENT_CURVE);
        Registers[FIRST_PHASE_CURRENT + phase] = static_cast<uint16_t>(static_cast<int>(current * 10));
        const double reserved = current + Registers[CURRENT_MARGIN] * 0.1;
        // With a 16 A fuse, 8 A measured and a CURRENT_MARGIN of 10 tenths, 9 A is reserved and 7
        // A remains, enough for a 6.5 A element but not for one of 9.8 A. An overloaded phase
        // keeps a margin of 0, and its hold restarts in each step until the load drops.
        if (Registers[MAIN_FUSE] <= reserved) {
            PhaseHold[phase] = Registers[PHASE_HOLD];
        } else {
            margin[phase] = Registers[MAIN_FUSE] - reserved;
        }
    }
    for (int phase = 0; phase < PHASES; ++phase) {
        Registers[FIRST_PHASE_HELD + phase] = PhaseHold[phase] != 0 && left != 0 ? 1 : 0;
    }
    Allowed allowed{};
    for (int element = 0; element < ELEMENTS; ++element) {
        const int phase = element % PHASES;
        // An element that is on needs no new margin, but a held phase still disallows it. One that
        // is off and lacks margin has its block restarted, so it waits until the margin has lasted
        // for the block's countdown.
        if (amperes < margin[phase] || Registers[OutputOf(element)] != 0) {
            allowed[element] = ElementBlock[element] == 0 && PhaseHold[phase] == 0;
        } else {
            ElementBlock[element] = BLOCK_SECONDS;
        }
    }
    return allowed;
}

bool HeaterBoard::StepRelayGroup(int& left, bool guard, const Allowed& allowed)
{
    if (left >= GROUP_STEP && (!guard || GroupMayRun(FIRST_RELAY, FIRST_RELAY_ELEMENT, allowed))) {
        SetGroup(FIRST_RELAY, 1);
        left -= GROUP_STEP;
        return true;
    }
    // With the guard active the relays keep their state, because StepSingleRelays decides next and
    // needs to know which are on.
    if (!guard) {
        SetGroup(FIRST_RELAY, 0);
    }
    return false;
}

bool HeaterBoard::StepTriacGroup(int& left, bool guard, const Allowed& allowed)
{
    if (left != 0 && (!guard || GroupMayRun(FIRST_TRIAC, FIRST_TRIAC_ELEMENT, allowed))) {
        Registers[DEMAND_LEFT] = 0;
        SetGroup(FIRST_TRIAC, 1);
        Registers[GROUP_LEVEL] = FULL_LEVEL;
        Registers[GROUP_RATIO] = left < GROUP_STEP ? OffToOnRatio(GROUP_STEP, left) : 0;
        left = left <= GROUP_STEP ? 0 : left - GROUP_STEP;
        return true;
    }
    if (!guard || left == 0) {
        Registers[DEMAND_LEFT] = 0;
        SetGroup(FIRST_TRIAC, 0);
    }
    Registers[GROUP_LEVEL] = 0;
    Registers[GROUP_RATIO] = ALWAYS_OFF_RATIO;
    return false;
}

void HeaterBoard::StepSingleRelays(int& left, const Allowed& allowed)
{
    for (int relay = 0; relay < PHASES; ++relay) {
        const auto output = static_cast<uint16_t>(FIRST_RELAY + relay);
        const int step = RELAY_STEPS[relay];
        // SwitchOn starts StepHold, so after one relay comes on the others that are off wait for
        // the hold to end, while those already on may stay.
        if (left < step || !allowed[FIRST_RELAY_ELEMENT + relay] || (StepHold != 0 && Registers[output] == 0)) {
            Registers[output] = 0;
        } else {
            SwitchOn(output);
            left -= step;
        }
    }
}

void HeaterBoard::StepSingleTriacs(int& left, const Allowed& allowed, bool triacGroupRan)
{
    for (int triac = 0; triac < PHASES; ++triac) {
        const auto output = static_cast<uint16_t>(FIRST_TRIAC + triac);
        const auto level = static_cast<uint16_t>(FIRST_TRIAC_LEVEL + 2 * triac);
        const int step = TRIAC_STEPS[triac];
        if (left == 0 || !allowed[FIRST_TRIAC_ELEMENT + triac] || (StepHold != 0 && Registers[output] == 0)) {
            // After the triac group ran, its outputs are in use and must not be cleared.
            if (!triacGroupRan) {
                Registers[output] = 0;
                Registers[level] = 0;
                Registers[level + 1] = ALWAYS_OFF_RATIO;
            }
            continue;
        }
        SwitchOn(output);
        Registers[level] = FULL_LEVEL;
        if (left < step) {
            Registers[level + 1] = OffToOnRatio(step, left);
            left = 0;
        } else {
            Registers[level + 1] = 0;
            left -= step;
        }
    }
}

bool HeaterBoard::GroupMayRun(uint16_t firstOutput, int firstElement, const Allowed& allowed) const
{
    bool allOn = true;
    for (int phase = 0; phase < PHASES; ++phase) {
        if (!allowed[firstElement + phase]) {
            return false;
        }
        allOn = allOn && Registers[firstOutput + phase] != 0;
    }
    // While StepHold runs, a group that is on may continue but one that is off may not start, so
    // under the guard the two groups come on at least a hold apart.
    return StepHold == 0 || allOn;
}

void HeaterBoard::SetGroup(uint16_t firstOutput, uint16_t value)
{
    for (int phase = 0; phase < PHASES; ++phase) {
        const auto output = static_cast<uint16_t>(firstOutput + phase);
        if (value != 0) {
            SwitchOn(output);
        } else {
            Registers[output] = 0;
        }
    }
}

void HeaterBoard::SwitchOn(uint16_t output)
{
    // An output that is already on does not restart the hold, which would otherwise be renewed in
    // each step and not run out.
    if (Registers[output] == 0) {
        StepHold = Registers[STEP_HOLD];
    }
    Registers[output] = 1;
}

void HeaterBoard::OnEnabledChanged()
{
    if (IsEnabled()) {
        SendRegister(BoardTypeCode, Address, nullptr, 0, BOARD_REGISTER_ANNOUNCEMENT, BOARD_KIND_ANSWER);
    }
}

void HeaterBoard::PushInputs(bool periodic)
{
    // -1 matches no status item, so outside the periodic turn a changed EARTH_LEAKAGE is the one
    // thing sent.
    int due = -1;
    if (periodic) {
        due = StatusTurn;
        StatusTurn = static_cast<uint8_t>((StatusTurn + 1) % STATUS_ITEMS);
    }
    if (due == STATUS_VERSION) {
        SendValue(BOARD_REGISTER_VERSION, VERSION, 2, STATUS_KIND);
    }
    if (Registers[EARTH_LEAKAGE] != LastSent || due == STATUS_EARTH_LEAKAGE) {
        SendValue(EARTH_LEAKAGE, Registers[EARTH_LEAKAGE], 1, STATUS_KIND);
        LastSent = Registers[EARTH_LEAKAGE];
    }
    if (due == STATUS_POWER) {
        SendValue(DELIVERED_POWER, Registers[DELIVERED_POWER], 2, STATUS_KIND);
    }
}

void HeaterBoard::CountHoldsDown()
{
    auto countDown = [](int& seconds) {
        if (seconds > 0) {
            --seconds;
        }
    };
    countDown(StepHold);
    for (int& hold : PhaseHold) {
        countDown(hold);
    }
    for (int& block : ElementBlock) {
        countDown(block);
    }
}

void HeaterBoard::Step100ms()
{
    // Lamps and power run on while the board is disconnected, but the holds stand still, since
    // Step1s then skips CountHoldsDown.
    FadeIndicators();
    PowerStep();
    Registers[EARTH_LEAKAGE] = EarthLeakageInput ? 1 : 0;
    if (IsEnabled()) {
        PushInputs(false);
    }
}

void HeaterBoard::Step1s()
{
    if (IsEnabled()) {
        CountHoldsDown();
        PushInputs(true);
    }
}
