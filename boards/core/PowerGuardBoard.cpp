// The power guard: its sensors, their currents and its pushes.
#include "PowerGuardBoard.h"

#include "CurrentSensor.h"
#include "HeaterBoard.h"
#include "core/communication/canid.h"

namespace {

// The guard announces itself at address 1 whatever its own address.
constexpr uint8_t ANNOUNCEMENT_ADDRESS = 1;
// The counts go to the first heater board.
constexpr uint8_t HEATER_ADDRESS = 0;
constexpr uint8_t SENSOR_KIND = 2;

bool IsSensor(uint16_t tag)
{
    return tag >= PowerGuardBoard::FIRST_SENSOR && tag < PowerGuardBoard::FIRST_SENSOR + PowerGuardBoard::PHASES;
}

}  // namespace

PowerGuardBoard::PowerGuardBoard(CanBusHub& hub) : BoardCore(hub, BOARD_TYPE, 0, REGISTER_COUNT) {}

void PowerGuardBoard::Ai2Change(uint16_t tag, uint16_t count)
{
    if (IsSensor(tag)) {
        Registers[tag] = count;
    }
}

// The current in single precision, its tenths rounded to single precision again.
double PowerGuardBoard::ShownCurrent(uint16_t tag) const
{
    if (!IsSensor(tag)) {
        return 0;
    }
    const double correction = Registers[FIRST_CORRECTION + tag - FIRST_SENSOR] * 0.1;
    const float current = SensorCurrent(Registers[tag], correction, GUARD_CURRENT_CURVE);
    return static_cast<float>(current * 10) * 0.1;
}

void PowerGuardBoard::PushInputs()
{
    SendValue(BOARD_REGISTER_VERSION, VERSION, 2, BOARD_KIND_VERSION);
    for (uint16_t sensor = FIRST_SENSOR; sensor < FIRST_SENSOR + PHASES; ++sensor) {
        uint8_t data[2];
        CANID_WriteBigEndian(Registers[sensor], 2, data);
        SendRegister(HeaterBoard::BOARD_TYPE, HEATER_ADDRESS, data, 2, sensor, SENSOR_KIND);
    }
}

bool PowerGuardBoard::Feeds(uint32_t identifier) const
{
    return CANID_BoardType(identifier) == HeaterBoard::BOARD_TYPE && CANID_Node(identifier) == HEATER_ADDRESS &&
           IsSensor(RegisterOf(identifier));
}

// Connecting or disconnecting clears the counts until the sliders move again.
void PowerGuardBoard::OnEnabledChanged()
{
    for (uint16_t sensor = FIRST_SENSOR; sensor < FIRST_SENSOR + PHASES; ++sensor) {
        Registers[sensor] = 0;
    }
    if (IsEnabled()) {
        SendRegister(BOARD_TYPE, ANNOUNCEMENT_ADDRESS, nullptr, 0, BOARD_REGISTER_ANNOUNCEMENT, BOARD_KIND_ANSWER);
    }
}

void PowerGuardBoard::Step100ms()
{
    FadeIndicators();
}

void PowerGuardBoard::Step1s()
{
    if (IsEnabled()) {
        PushInputs();
    }
}
