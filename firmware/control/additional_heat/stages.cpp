// Additional heat: the limited signal turned into outputs. The electric heater boards fill one
// after another, the fixed-temperature kind's two contactors make three power steps, and the
// immersion heater of the hot-water tank switches around its own point above the start
// temperature, and only while the tank's sensor reads whole.
#include <algorithm>
#include <iterator>

#include "control/additional_heat/additional_heat.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

uint8_t ADDITIONAL_HEAT_AccumulatorTooHot = 0;

namespace {

constexpr uint16_t kBoardFull = 1000;  // tenths of a percent
constexpr uint8_t kBoardCount = 4;
const uint8_t* const kBoardConnected[kBoardCount] = {&variable.KDM4471_1_CONNECTED,
    &variable.KDM4471_2_CONNECTED, &variable.KDM4471_3_CONNECTED, &variable.KDM4471_4_CONNECTED};
constexpr uint16_t kBoardSignal[kBoardCount] = {ID_ADDITIONAL_ELECTRIC_SIGNAL_1, ID_ADDITIONAL_ELECTRIC_SIGNAL_2,
    ID_ADDITIONAL_ELECTRIC_SIGNAL_3, ID_ADDITIONAL_ELECTRIC_SIGNAL_4};

// The contactor steps: from each limited signal up, the two contactors' states.
struct ContactorStep {
    int32_t from;
    uint8_t contactor_1;
    uint8_t contactor_2;
};
constexpr ContactorStep kContactorSteps[] = {{1000, 1, 1}, {670, 0, 1}, {330, 1, 0}, {0, 0, 0}};
// The step the contactors stand at is left for a lower one only once the signal has fallen this
// far below it: the power a step adds turns the regulator back at once, and a signal hovering at
// the step's edge would make the contactors chatter.
constexpr int32_t kContactorStepHysteresis = 50;  // tenths of a percent

bool Set(uint8_t flag) { return flag != 0; }

// The contactors heat the accumulator itself, while a charge ends on the unit's flow, which their
// heat need not reach: with no heater of the unit's own at work the accumulator would boil. Above
// the hottest any charge asks for (extra hot water's stop) they open, whatever the signal, until
// the accumulator has cooled this far below it.
constexpr int32_t kAccumulatorCoolsBy = 50;  // tenths of a degree

bool AccumulatorTooHot()
{
    const int32_t hottest = variable.XDHW_STOP_TEMP;
    const int16_t accumulator = variable.SENSORS_E41_T3_TEMP;
    const bool cooling = Set(ADDITIONAL_HEAT_AccumulatorTooHot) && accumulator > hottest - kAccumulatorCoolsBy;
    const bool hot = accumulator >= hottest || cooling;
    ADDITIONAL_HEAT_AccumulatorTooHot = Set(variable.SENSORS_E41_T3_STATUS) && hot ? 1 : 0;
    return Set(ADDITIONAL_HEAT_AccumulatorTooHot);
}

// Where the immersion heater switches, and what lets it run, in the single-unit and the
// real-estate configurations.
struct ImmersionHeaterInputs {
    int32_t start_temp;          // tenths: the highest hot-water start temperature
    bool envelope_stops_dhw;     // the working area stops the compressors' hot water
    bool compressor_makes_dhw;   // a compressor heats the tank
};

void ControlImmersionHeater(const ImmersionHeaterInputs& inputs)
{
    const bool allowed = Set(variable.ADDITIONAL_ALLOW);
    const bool may_run = (CONFIGURATION_IsIn(CONFIGURATIONS_EXTERNAL) || allowed || inputs.envelope_stops_dhw)
                         && Set(variable.ADDITIONAL_DHW_ACKNOWLEDGED)
                         && !ALERT_IsActive(aID_HOT_WATER_HEATER_OVERHEAT)
                         && Set(variable.SENSORS_E41_T3_STATUS);
    if (!may_run) {
        variable.ADDITIONAL_E41_E1_E1 = 0;
        return;
    }
    const int32_t point = inputs.start_temp + variable.ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP * 10;
    const int32_t half_hysteresis = variable.ADDITIONAL_DHW_E41_T3_SETPOINT_HYSTERESIS / 2;
    const int16_t tank = variable.SENSORS_E41_T3_TEMP;
    if ((Set(variable.XDHW_REQUEST) && !inputs.compressor_makes_dhw) || (allowed && tank <= point - half_hysteresis)) {
        variable.ADDITIONAL_E41_E1_E1 = 1;
    } else if (tank >= point + half_hysteresis) {
        variable.ADDITIONAL_E41_E1_E1 = 0;
    }
}

bool MakesHotWater(const AdditionalHeatUnit& unit) { return Set(*unit.compressor) && Set(*unit.valve); }

// A heater board warms the water of the unit of its number, between the unit's T9 and T8: with
// neither usable, nothing would stop it at the water's highest temperature, and it stays off.
bool HeaterUnwatched(uint8_t board)
{
    return ADDITIONAL_HEAT_UnitConnected(board) && SENSORS_HeatCarrierUnmeasured(board);
}

}  // namespace

// Only the count matters: the signals go out in board order whichever boards are connected.
void ADDITIONAL_HEAT_CountElectricBoards()
{
    variable.ADDITIONAL_ELECTRIC_COUNT = static_cast<uint8_t>(
        std::count_if(std::begin(kBoardConnected), std::end(kBoardConnected), [](const uint8_t* connected) {
            return *connected != 0;
        }));
}

void ADDITIONAL_HEAT_DistributeElectric()
{
    if (!Set(variable.ADDITIONAL_ALLOW)) {
        for (const uint16_t signal : kBoardSignal) {
            VARIABLE_Set(signal, 0);
        }
        return;
    }
    const uint8_t boards = variable.ADDITIONAL_ELECTRIC_COUNT;
    if (boards == 0 || boards > kBoardCount) {
        return;
    }
    const uint16_t total = static_cast<uint16_t>(variable.ADDITIONAL_SIGNAL_LIMITATION * boards);
    // With one board only its own signal is written; with two or three the others are cleared.
    const uint8_t written = boards == 1 ? 1 : kBoardCount;
    for (uint8_t board = 0; board < written; ++board) {
        const int32_t share = board < boards && !HeaterUnwatched(board) ? total - kBoardFull * board : 0;
        VARIABLE_Set(kBoardSignal[board], std::clamp<int32_t>(share, 0, kBoardFull));
    }
}

void ADDITIONAL_HEAT_ControlContactors()
{
    const int32_t limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
    const auto standing = [](const ContactorStep& step) {
        return step.contactor_1 == variable.HW_CONTACTOR_1 && step.contactor_2 == variable.HW_CONTACTOR_2;
    };
    const ContactorStep* step =
        std::find_if(std::begin(kContactorSteps), std::end(kContactorSteps), [&](const ContactorStep& candidate) {
            return limitation >= candidate.from - (standing(candidate) ? kContactorStepHysteresis : 0);
        });
    const bool open = Set(variable.ADDITIONAL_ALARM) || AccumulatorTooHot();
    variable.HW_CONTACTOR_1 = open ? 0 : step->contactor_1;
    variable.HW_CONTACTOR_2 = open ? 0 : step->contactor_2;
}

void ADDITIONAL_HEAT_ControlDHW()
{
    const AdditionalHeatUnit& unit = ADDITIONAL_HEAT_Unit[0];
    ControlImmersionHeater({*unit.dhw_start_temp, Set(*unit.envelope_dhw_stop), MakesHotWater(unit)});
}

// The highest start temperature of the connected units; the working area stops hot water when it
// does so on every connected unit whose hot water is enabled.
void ADDITIONAL_HEAT_ControlDHW_Realestate()
{
    const uint8_t count = variable.COMPRESSORS_CONNECTED_COUNT;
    const uint8_t connected = std::min(count, ADDITIONAL_HEAT_UNIT_COUNT);
    const AdditionalHeatUnit* first = std::begin(ADDITIONAL_HEAT_Unit);
    ImmersionHeaterInputs inputs{0, true, false};
    for (const AdditionalHeatUnit* unit = first; unit != first + connected; ++unit) {
        inputs.start_temp = std::max<int32_t>(inputs.start_temp, *unit->dhw_start_temp);
        inputs.envelope_stops_dhw =
            inputs.envelope_stops_dhw && (!Set(*unit->dhw_user_enabled) || Set(*unit->envelope_dhw_stop));
    }
    inputs.compressor_makes_dhw =
        std::any_of(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit), MakesHotWater);
    ControlImmersionHeater(inputs);
}
