// The regulator record's start, its countdowns and the functions reachable by number.
#include "IOB_Regulator.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "IOB_Cooling.h"
#include "IOB_Inputs.h"
#include "IOB_Setpoints.h"
#include "IOB_Valve.h"

namespace {

// Puts the regulator record into its starting state, steps its countdowns and calls the numbered
// functions. IOB_RegulatorInit has to come first, since register access goes through the board
// pointer it sets. The ticks lower timers loaded elsewhere, and one at 0 stays run out until it is
// loaded again.
template <size_t N>
void CountDown(int32_t (&countdowns)[N])
{
    for (int32_t& countdown : countdowns) {
        if (countdown > 0) {
            --countdown;
        }
    }
}

}  // namespace

int32_t IOB_Truncate(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double LOWEST = std::numeric_limits<int32_t>::min();
    constexpr double HIGHEST = std::numeric_limits<int32_t>::max();
    // Limiting before the cast keeps the conversion defined; 3e9 gives 2147483647.
    return static_cast<int32_t>(std::fmax(LOWEST, std::fmin(HIGHEST, value)));
}

void IOB_RegulatorInit(IOB_Regulator& regulator, IOB_RegisterFile& board)
{
    regulator = IOB_Regulator{};
    regulator.MinuteTimer[IOB_Regulator::RESYNC_WAIT] = IOB_Regulator::RESYNC_INTERVAL_MINUTES;
    // The fresh record has a null Board, so this must precede the R() writes below.
    regulator.Board = &board;
    regulator.R(IOB2741::ROOMSENSOR_INFLUENCE) = 0;
    regulator.R(IOB2741::USE_NEUTRALZONE) = 0;
}

void IOB_TenthTick(IOB_Regulator& regulator)
{
    CountDown(regulator.TenthTimer);
}

void IOB_SecondTick(IOB_Regulator& regulator)
{
    CountDown(regulator.SecondTimer);
}

void IOB_MinuteTick(IOB_Regulator& regulator)
{
    CountDown(regulator.MinuteTimer);
}

void IOB_RunFunction(IOB_Regulator& regulator, uint8_t function)
{
    using Step = void (*)(IOB_Regulator&);
    // The position in the table is the function number, so entries must keep their places.
    static constexpr Step STEPS[] = {
        [](IOB_Regulator& r) { IOB_CoolingDemand(r, false); },
        IOB_CoolingSetpoint,
        IOB_DewPointSensorAlarm,
        IOB_CoolingFreezeGuard,
        IOB_BrineSensorAlarm,
        nullptr,  // 5..7: the board's outputs
        nullptr,
        nullptr,
        IOB_ValveStop,
        IOB_FlowSetpoint,
        IOB_SelectRoomSensorCooling,
    };
    // Numbers above 10 and the null entries do nothing.
    if (function < std::size(STEPS) && STEPS[function] != nullptr) {
        STEPS[function](regulator);
    }
}
