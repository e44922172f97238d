// The electric additional heat of the modulated configuration: its request while the compressor
// stands still (alone while the unit is blocked), the power signal from a step ramp, PID channel 1
// or manual operation, the three relay stages, and the supervision of the heater and of its flow
// temperature.
#include "control/additional_heat_modulated.h"

#include <algorithm>
#include <array>

#include "control/additional_heat/additional_heat.h"
#include "control/controller_state.h"
#include "control/flow_latch.h"
#include "control/sensors.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

uint8_t ADDITIONAL_HEAT_MODULATED_ramp_step = 0;
uint8_t ADDITIONAL_HEAT_MODULATED_manual_step = 0;
int16_t ADDITIONAL_HEAT_MODULATED_release_temp = 0;
bool ADDITIONAL_HEAT_MODULATED_worked = false;

namespace {

constexpr uint8_t kChannel = 1;
constexpr uint16_t kFullPower = 100;  // percent
constexpr uint32_t kRampSeconds = 1;
// The alert categories that stop the heater. The collector's low-temperature warnings stop the
// compressor alone: the heater in the unit's flow draws nothing from the brine, and with both
// stopped nothing would heat the house for as long as the ground stays cold.
constexpr std::array<uint8_t, 2> kStopCategories = {ALERT_CATEGORY_B, ALERT_CATEGORY_F};

// The channel works in whole percent.
int16_t pid_max = kFullPower;
int16_t pid_min = 0;
uint16_t no_derivative = 0;
pid_struct heater_pid{&pid_max, &pid_min, &variable.HEATING_REGULATOR_P, &variable.HEATING_REGULATOR_I, &no_derivative,
    &variable.SENSORS_E11_T1_TEMP, &variable.HEATING_SETPOINT, 0, 0, 0, 0, 0};

// The highest-temperature alert is a warning in this configuration.
constexpr AlertCatalogueRow kElectricHeaterAlert = ALERT_Catalogued(aID_ELECTRIC_HEATER_E21_E2);
constexpr AlertCatalogueRow kHighFlowAlert{aID_ADDITIONAL_HIGH_T8, ALERT_Catalogued(aID_ADDITIONAL_HIGH_T8).text,
    ALERT_CATEGORY_I};

const FlowLatch kHighFlowLatch{&variable.ADDITIONAL_E21_T8_HIGH_FLOW, &ADDITIONAL_HEAT_MODULATED_release_temp,
    aID_ADDITIONAL_HIGH_T8};

// A relay stage closes from its share of the signal up, and opens again once the signal has fallen
// a few percent below it: a signal that hovers at a stage's share does not make it chatter.
constexpr uint16_t kStageHysteresis = 5;  // percent
struct RelayStage {
    uint8_t* relay;
    uint16_t from;  // percent
};
const RelayStage kStages[] = {
    {&variable.ADDITIONAL_E73_E1_RELAYS, 33},
    {&variable.ADDITIONAL_E73_E2_RELAYS, 67},
    {&variable.ADDITIONAL_E73_E3_RELAYS, 99},
};

uint16_t Signal() { return variable.ADDITIONAL_ELECTRIC_SIGNAL_1; }
void SetSignal(uint16_t percent) { variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = percent; }

// Hot water is asked for only while the tank's sensor reads whole, and has for a minute. The
// hot-water task drops its requests when the sensor breaks, but it runs ahead of the sensor task,
// so for one turn after a break its requests still stand: followed, they would step the ramp onto
// a stage that the next turn opens again. And a loose wire breaks again within a minute: a ramp
// begun between its breaks would close a stage for the seconds before the next break opened it.
bool Requested()
{
    const bool heater_serves = variable.ALARM_MODE_REQUEST || variable.ADDITIONAL_ONLY;
    const bool tank_read = SENSORS_TankSensorSettled();
    const bool extra_hot_water = tank_read && variable.XDHW_REQUEST;
    const bool demand = variable.HEATING_E21_REQUEST || (tank_read && variable.DHW_E21_REQUEST);
    return variable.COMPRESSOR_REAL_FREQUENCY == 0 && (extra_hot_water || (heater_serves && demand));
}

// One step further along the ramp (not beyond its end), and the signal of the step. A ramp of no
// steps is at full power at once.
void Advance(uint8_t& step)
{
    const uint8_t steps = variable.TILLSKOTT_RAMP_TID;
    step = std::min<uint8_t>(static_cast<uint8_t>(step + 1), steps);
    SetSignal(steps == 0 ? kFullPower : static_cast<uint16_t>(step * kFullPower / steps));
    TIMER_Start(TIMER_ADDITIONAL_RAMP);
}

// The ramp's step at the power the heater has: a change from the heating's regulated power to the
// hot water's ramp goes on from there instead of opening the stages that were just closed.
void FollowSignal(uint8_t& step)
{
    step = static_cast<uint8_t>(Signal() * variable.TILLSKOTT_RAMP_TID / kFullPower);
}

bool PidDrivesTheHeater()
{
    return !variable.ADDITIONAL_ALARM && variable.CONTROLLER_STATE != DT_HANDKORNING && variable.ADDITIONAL_REQUEST
           && variable.TILLSKOTT_DRIFTTILLSTAND == ADDITIONAL_HEAT_MODULATED_MODE_PID;
}

// The channel steps every second, also while it drives nothing, on a flow the heater does not heat:
// left alone it winds up to full power. While it does not drive the heater it follows the power the
// heater has, so that a run on the PID (a request in alarm mode, the hot water's ramp handing over)
// goes on from there, and no stage closes on the wound-up power to open again a moment later.
void PidFollowsSignal()
{
    if (!PidDrivesTheHeater()) {
        PID_Preset(kChannel, static_cast<int16_t>(Signal()));
    }
}

// In manual operation the heater ramps up while manual operation switches it on.
void ManualOperation()
{
    ADDITIONAL_HEAT_MODULATED_ramp_step = 0;
    if (!variable.MAN_OP_TILLSKOTT) {
        ADDITIONAL_HEAT_MODULATED_manual_step = 0;
        SetSignal(0);
        TIMER_Start(TIMER_ADDITIONAL_RAMP);
    } else if (!TIMER_IsRunning(TIMER_ADDITIONAL_RAMP)) {
        Advance(ADDITIONAL_HEAT_MODULATED_manual_step);
    }
}

void Automatic()
{
    if (!variable.ADDITIONAL_REQUEST) {
        ADDITIONAL_HEAT_MODULATED_ramp_step = 0;
        SetSignal(0);
    } else if (variable.TILLSKOTT_DRIFTTILLSTAND == ADDITIONAL_HEAT_MODULATED_MODE_RAMP) {
        if (TIMER_IsDone(TIMER_ADDITIONAL_RAMP)) {
            Advance(ADDITIONAL_HEAT_MODULATED_ramp_step);
        }
    } else if (variable.TILLSKOTT_DRIFTTILLSTAND == ADDITIONAL_HEAT_MODULATED_MODE_PID) {
        SetSignal(static_cast<uint16_t>(PID_GetOutput(kChannel)));
        FollowSignal(ADDITIONAL_HEAT_MODULATED_ramp_step);
    }
    ADDITIONAL_HEAT_MODULATED_manual_step = 0;
}

void OpenStages()
{
    for (const RelayStage& stage : kStages) {
        *stage.relay = 0;
    }
}

bool StageWanted(const RelayStage& stage)
{
    const auto opens_below = static_cast<uint16_t>(*stage.relay ? stage.from - kStageHysteresis : stage.from);
    return Signal() >= opens_below;
}

// The stages follow the signal while the heater works; idle in winter opens them all, and so does
// the end of the heater's run (extra hot water over, the compressor heating again), whatever state
// comes next: the other states leave them. The high flow temperature trips the heater: its stages
// stay open until the return has cooled, so that it never boils water that does not carry its heat
// away.
void UpdateRelays()
{
    const bool manual = variable.CONTROLLER_STATE == DT_HANDKORNING && variable.MAN_OP_TILLSKOTT;
    const bool tripped = variable.ADDITIONAL_E21_T8_HIGH_FLOW != 0;
    const bool works = tripped || manual || variable.TILLSKOTT_DRIFTTILLSTAND != ADDITIONAL_HEAT_MODULATED_MODE_OFF;
    if (works) {
        for (const RelayStage& stage : kStages) {
            *stage.relay = !tripped && StageWanted(stage);
        }
    } else if (ADDITIONAL_HEAT_MODULATED_worked || variable.CONTROLLER_STATE == DT_VILA_VINTER) {
        OpenStages();
    }
    ADDITIONAL_HEAT_MODULATED_worked = works;
}

}  // namespace

const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task{ADDITIONAL_HEAT_MODULATED_Init, ADDITIONAL_HEAT_MODULATED_Run,
    ADDITIONAL_HEAT_MODULATED_Exit};

void ADDITIONAL_HEAT_MODULATED_Init()
{
    TIMER_SetInterval(TIMER_ADDITIONAL_RAMP, kRampSeconds);
    TIMER_Start(TIMER_ADDITIONAL_RAMP);
    PID_Register(kChannel, &heater_pid);
    ALERT_RegisterCatalogued(kElectricHeaterAlert, ADDITIONAL_HEAT_MODULATED_DetectElHeaterError);
    ALERT_RegisterCatalogued(kHighFlowAlert, ADDITIONAL_HEAT_MODULATED_DetectHighT8);
}

// The stages open with the signal: the bus goes on carrying the outputs while the controller is
// switched off, and the heat carrier's pump stops with the power-down.
void ADDITIONAL_HEAT_MODULATED_Exit()
{
    SetSignal(0);
    OpenStages();
    TIMER_Stop(TIMER_ADDITIONAL_RAMP);
    PID_Unregister(kChannel);
    ALERT_Unregister(aID_ELECTRIC_HEATER_E21_E2);
    ALERT_Unregister(aID_ADDITIONAL_HIGH_T8);
}

void ADDITIONAL_HEAT_MODULATED_Run()
{
    // The heater takes over alone for a blocked unit, by the rule of the other electric plants.
    ADDITIONAL_HEAT_UpdateOnly();
    variable.ADDITIONAL_REQUEST = Requested();
    variable.ADDITIONAL_ALARM = std::ranges::any_of(kStopCategories, ALERT_IsCategoryActive);
    // With neither T8 nor T9 usable nothing would stop the heater at the water's highest temperature;
    // it waits for them to settle after, as a loose wire breaks again within a minute, and its ramp
    // then goes on from the step it had: a board that reads them and drops out every few minutes
    // would otherwise keep the heater at a fraction of its power. An alarm starts the ramp afresh.
    if (variable.ADDITIONAL_ALARM) {
        ADDITIONAL_HEAT_MODULATED_ramp_step = 0;
        SetSignal(0);
    } else if (!SENSORS_HeatCarrierSettled(0)) {
        SetSignal(0);
    } else if (variable.CONTROLLER_STATE == DT_HANDKORNING) {
        ManualOperation();
    } else {
        Automatic();
    }
    PidFollowsSignal();
    UpdateRelays();
}

bool ADDITIONAL_HEAT_MODULATED_DetectElHeaterError() { return variable.HW_ELK == 0; }

bool ADDITIONAL_HEAT_MODULATED_DetectHighT8()
{
    const bool supervised
        = variable.HW_ELK && variable.SENSORS_E21_T8_STATUS && variable.SENSORS_E21_T9_STATUS && Signal() > 0;
    const bool over_limit = variable.SENSORS_E21_T8_TEMP > variable.ADDITIONAL_E21_T8_HIGH_FLOW_TEMP * 10;
    return FLOW_LATCH_Update(kHighFlowLatch, supervised, over_limit, variable.SENSORS_E21_T9_TEMP);
}
