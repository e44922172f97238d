// Additional heat: the task records, the common init and exit, the common step of every pass and
// the order of the steps in the electric, external and fixed-temperature passes.
#include <algorithm>
#include <iterator>
#include <optional>

#include "control/additional_heat/additional_heat.h"
#include "control/compressor.h"
#include "control/sensors.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint8_t ADDITIONAL_HEAT_CompressorRunning = 0;
uint8_t ADDITIONAL_HEAT_CompressorReading = 0;
uint8_t ADDITIONAL_HEAT_Activated = 0;
int16_t ADDITIONAL_HEAT_FlowTemp = 0;
int16_t ADDITIONAL_HEAT_StartTemp = 0;
int16_t ADDITIONAL_HEAT_T8Max = 0;
uint16_t ADDITIONAL_HEAT_FixedTempSignal = 0;
int16_t ADDITIONAL_HEAT_FixedTempFlow = 0;

#define ADDITIONAL_HEAT_UNIT(n, ...)                                                                             \
    AdditionalHeatUnit                                                                                           \
    {                                                                                                            \
        &variable.COMPRESSOR_E2##n##_E1, &variable.D_VALVE_E2##n##_Q21, &variable.DEFROST_E2##n##_CYCLE,        \
            &variable.HEATING_E2##n##_REQUEST, &variable.DHW_E2##n##_REQUEST, &variable.DHW_E2##n##_USER_ENABLED, \
            &variable.ENVELOPE_E2##n##_STOP_HG_VV, &variable.COMPRESSOR_E2##n##_BLOCKED,                         \
            &variable.COMPRESSOR_E2##n##_START, &variable.SENSORS_E2##n##_T8_STATUS,                              \
            &variable.SENSORS_E2##n##_T8_TEMP, &variable.COMPRESSOR_E2##n##_T8_MAX_TEMP,                          \
            &variable.DHW_E2##n##_T3_START_TEMP, { __VA_ARGS__ }                                                 \
    }
const AdditionalHeatUnit ADDITIONAL_HEAT_Unit[ADDITIONAL_HEAT_UNIT_COUNT] = {
    ADDITIONAL_HEAT_UNIT(1, nullptr),
    ADDITIONAL_HEAT_UNIT(2, &variable.IOB37702_2_LW_CONNECTED, &variable.IOB37702_2_AW_COMP_CONNECTED,
                         &variable.IOB37702_2_LW_RE_CONNECTED, &variable.IOB37702_2_AW_RE_COMP_CONNECTED),
    ADDITIONAL_HEAT_UNIT(3, &variable.IOB37702_3_LW_RE_CONNECTED, &variable.IOB37702_3_AW_RE_COMP_CONNECTED),
    ADDITIONAL_HEAT_UNIT(4, &variable.IOB37702_4_LW_RE_CONNECTED, &variable.IOB37702_4_AW_RE_COMP_CONNECTED),
};
#undef ADDITIONAL_HEAT_UNIT

const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric{
    ADDITIONAL_HEAT_Init_Electric, ADDITIONAL_HEAT_Run_AWElectric, ADDITIONAL_HEAT_Exit_Electric};
const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal{
    ADDITIONAL_HEAT_Init_External, ADDITIONAL_HEAT_Run_AWExternal, ADDITIONAL_HEAT_Exit_External};
const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp{
    ADDITIONAL_HEAT_Init_FixedTemp, ADDITIONAL_HEAT_Run_AWFixedTemp, ADDITIONAL_HEAT_Exit_FixedTemp};
const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric{
    ADDITIONAL_HEAT_Init_Electric, ADDITIONAL_HEAT_Run_LWElectric, ADDITIONAL_HEAT_Exit_Electric};
const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal{
    ADDITIONAL_HEAT_Init_External, ADDITIONAL_HEAT_Run_LWExternal, ADDITIONAL_HEAT_Exit_External};
const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp{
    ADDITIONAL_HEAT_Init_FixedTemp, ADDITIONAL_HEAT_Run_LWFixedTemp, ADDITIONAL_HEAT_Exit_FixedTemp};
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric{
    ADDITIONAL_HEAT_Init_Electric, ADDITIONAL_HEAT_Run_AWRealestateElectric, ADDITIONAL_HEAT_Exit_Electric};
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal{
    ADDITIONAL_HEAT_Init_External, ADDITIONAL_HEAT_Run_AWRealestateExternal, ADDITIONAL_HEAT_Exit_External};
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric{
    ADDITIONAL_HEAT_Init_Electric, ADDITIONAL_HEAT_Run_LWRealestateElectric, ADDITIONAL_HEAT_Exit_Electric};
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal{
    ADDITIONAL_HEAT_Init_External, ADDITIONAL_HEAT_Run_LWRealestateExternal, ADDITIONAL_HEAT_Exit_External};
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateFixedTemp{
    ADDITIONAL_HEAT_Init_FixedTemp, ADDITIONAL_HEAT_Run_AWRealestateFixedTemp, ADDITIONAL_HEAT_Exit_FixedTemp};
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateFixedTemp{
    ADDITIONAL_HEAT_Init_FixedTemp, ADDITIONAL_HEAT_Run_LWRealestateFixedTemp, ADDITIONAL_HEAT_Exit_FixedTemp};

namespace {

constexpr uint8_t kExerciseState = 7;        // CONTROLLER_STATE of the exercise run
constexpr uint8_t kExerciseValveOpen = 21;   // the exercise step that opens the mixing valve
constexpr uint8_t kFixedTempSetpointOffset = 40;  // 4.0 K below the extra-hot-water stop
constexpr uint8_t kFullValveSignal = 100;   // percent
constexpr int16_t kFlowShortfall = 5;        // 0.5 K below the setpoint: more than the valve's wobble

pid_struct flow_pid{&variable.ADDITIONAL_PID_MAX, &variable.ADDITIONAL_PID_MIN, &variable.ADDITIONAL_PID_P,
    &variable.ADDITIONAL_PID_I, &variable.ADDITIONAL_PID_D, &ADDITIONAL_HEAT_FlowTemp,
    &variable.HEATING_ADDITIONAL_SETPOINT, 0, 0, 0, 0, 0};
pid_struct tank_pid{&variable.ADDITIONAL_PID_MAX, &variable.ADDITIONAL_PID_MIN, &variable.FK_PID_P,
    &variable.FK_PID_I, &variable.FK_PID_D, &ADDITIONAL_HEAT_FixedTempFlow, &variable.HEATING_SETPOINT, 0, 0, 0, 0,
    0};

// The variants of a pass: air/water units hold the signal through defrosts; the real-estate
// configurations weigh up to four units in the immersion heater and additional heat alone.
struct Variant {
    bool air_water;
    void (*control_dhw)();
    void (*update_only)();
    void (*update_only_external)();
};
constexpr Variant kLW{false, ADDITIONAL_HEAT_ControlDHW, ADDITIONAL_HEAT_UpdateOnly, ADDITIONAL_HEAT_UpdateOnlyExternal};
constexpr Variant kAW{true, ADDITIONAL_HEAT_ControlDHW, ADDITIONAL_HEAT_UpdateOnly, ADDITIONAL_HEAT_UpdateOnlyExternal};
constexpr Variant kLWRealestate{false, ADDITIONAL_HEAT_ControlDHW_Realestate, ADDITIONAL_HEAT_UpdateOnly_Realestate,
    ADDITIONAL_HEAT_UpdateOnlyExternal_Realestate};
constexpr Variant kAWRealestate{true, ADDITIONAL_HEAT_ControlDHW_Realestate, ADDITIONAL_HEAT_UpdateOnly_Realestate,
    ADDITIONAL_HEAT_UpdateOnlyExternal_Realestate};

// The timers whose intervals come from settings in minutes.
struct SettingTimer {
    uint8_t timer;
    uint32_t (*seconds)();
};
const SettingTimer kCommonTimers[] = {
    {TIMER_ADDITIONAL_BLOCK_HIGH_T2, [] { return C_hmsTos(0, variable.ADDITIONAL_E10_T2_DELAY_TIME_AFTER_BLOCK, 0); }},
    {TIMER_ADDITIONAL_TEMP_LIMIT, [] { return C_hmsTos(0, 15, 0); }},
    {TIMER_ADDITIONAL_START, [] { return C_hmsTos(0, variable.ADDITIONAL_DELAY_TIME, 0); }},
    {TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY,
        [] { return C_hmsTos(0, variable.ADDITIONAL_DELAY_TIME_AFTER_DEFROST, 0); }},
};
uint32_t ValveDelaySeconds() { return C_hmsTos(0, variable.ADDITIONAL_VALVE_DELAY_TIME, 0); }

void StopWithInterval(uint8_t timer, uint32_t seconds)
{
    TIMER_Stop(timer);
    TIMER_SetInterval(timer, seconds);
}

// A relay output, inverted when its setting asks for it.
uint8_t RelayOutput(uint8_t relay, uint8_t invert) { return (relay != 0) != (invert != 0) ? 1 : 0; }

void WriteRelayOutputs()
{
    variable.HW_IOB37702_DO10 = RelayOutput(variable.ADDITIONAL_E71_E1_E1, variable.ADDITIONAL_E71_E1_E1_INVERT);
    variable.HW_IOB37702_DO12 = RelayOutput(variable.ADDITIONAL_E41_E1_E1, variable.ADDITIONAL_E41_E1_E1_INVERT);
}

// The fixed-temperature plants' contactor stages, on the same two relays.
void WriteContactorOutputs()
{
    variable.HW_IOB37702_DO10 = RelayOutput(variable.HW_CONTACTOR_1, variable.ADDITIONAL_E71_E1_E1_INVERT);
    variable.HW_IOB37702_DO12 = RelayOutput(variable.HW_CONTACTOR_2, variable.ADDITIONAL_E41_E1_E1_INVERT);
}

void ResetValveSignal()
{
    variable.ADDITIONAL_VALVE_SIGNAL = variable.ADDITIONAL_VALVE_SIGNAL_INVERT != 0 ? kFullValveSignal : 0;
}

int16_t SetpointBelow(int16_t setpoint)
{
    return static_cast<int16_t>(setpoint - variable.HEATING_ADDITIONAL_SETPOINT_OFFSET);
}

void UpdatePhaseCurrents()
{
    if (variable.FWR_CONNECTED == 0) {
        return;
    }
    variable.FWR_L1_A = ADDITIONAL_HEAT_ConvertPhaseCurrent(variable.HW_FWR_L1, variable.FWR_CORRECTION_L1_A);
    variable.FWR_L2_A = ADDITIONAL_HEAT_ConvertPhaseCurrent(variable.HW_FWR_L2, variable.FWR_CORRECTION_L2_A);
    variable.FWR_L3_A = ADDITIONAL_HEAT_ConvertPhaseCurrent(variable.HW_FWR_L3, variable.FWR_CORRECTION_L3_A);
}

void DebounceCompressor()
{
    const uint8_t reading = COMPRESSOR_AnyRunningForHeating() ? 1 : 0;
    if (ADDITIONAL_HEAT_CompressorReading != ADDITIONAL_HEAT_CompressorRunning) {
        ADDITIONAL_HEAT_CompressorRunning = reading;
    }
    ADDITIONAL_HEAT_CompressorReading = reading;
}

// While additional heat is not allowed, changed settings take effect at once.
void ReapplyIntervals()
{
    if (variable.ADDITIONAL_ALLOW != 0 && variable.ADDITIONAL_BLOCKED == 0) {
        return;
    }
    for (const SettingTimer& setting : kCommonTimers) {
        if (setting.timer != TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY) {
            TIMER_SetInterval(setting.timer, setting.seconds());
        }
    }
    if (ADDITIONAL_HEAT_ValveSynchronizing == 0) {
        TIMER_SetInterval(TIMER_ADDITIONAL_SYNCH_VALVE, variable.ADDITIONAL_VALVE_RUNNING_TIME);
    }
}

void UpdateActivated()
{
    if (variable.ADDITIONAL_ALLOW == 0) {
        ADDITIONAL_HEAT_Activated = 0;
    } else if (variable.XDHW_REQUEST == 0 && ADDITIONAL_HEAT_CompressorRunning == 0
               && variable.HEATING_E21_REQUEST == 0 && variable.POOL_E21_REQUEST == 0) {
        ADDITIONAL_HEAT_Activated = TIMER_IsRunning(TIMER_DHW_TO_HEATING) ? 1 : 0;
    }
}

// The limitation on the units' flow temperatures E21.T8 and E22.T8.
void LimitOnUnitFlows()
{
    ADDITIONAL_HEAT_LimitSignal(variable.SENSORS_E21_T8_TEMP, variable.SENSORS_E22_T8_TEMP, ADDITIONAL_HEAT_T8Max,
                                variable.ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP,
                                variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP);
}

void FinishAirWaterPass(Variant variant)
{
    if (variant.air_water) {
        ADDITIONAL_HEAT_UpdateRestartBlock();
        ADDITIONAL_HEAT_LimitSignalDHW();
    }
}

// Steps 4 to 11 of the electric pass, which the fixed-temperature pass shares.
void RunElectricChain(Variant variant)
{
    ADDITIONAL_HEAT_CountElectricBoards();
    ADDITIONAL_HEAT_DistributeElectric();
    ADDITIONAL_HEAT_RunCommon();
    variant.control_dhw();
    ADDITIONAL_HEAT_TimerControl();
    ADDITIONAL_HEAT_UpdateAllow();
    variant.update_only();
    ADDITIONAL_HEAT_CalcSignalPID();
    ADDITIONAL_HEAT_UpdateAlarm();
    ADDITIONAL_HEAT_CalcSignalNormal();
    ADDITIONAL_HEAT_CalcSignalXDHW();
    ADDITIONAL_HEAT_SelectSignal();
    if (variant.air_water) {
        ADDITIONAL_HEAT_LimitDuringDefrost();
    }
    LimitOnUnitFlows();
    FinishAirWaterPass(variant);
}

void RunElectric(Variant variant)
{
    ADDITIONAL_HEAT_PrepareRun();
    if (variable.MAN_OP != 0) {
        ADDITIONAL_HEAT_ManualOperation();
        return;
    }
    ResetValveSignal();
    variable.HW_ADDITIONAL_VALVE_CLOSE = 1;
    RunElectricChain(variant);
}

// The exercise run drives the mixing valve itself.
void ExerciseValve()
{
    const bool open = variable.EXERCISE_STATE == kExerciseValveOpen;
    variable.HW_ADDITIONAL_VALVE_OPEN = open ? 1 : 0;
    variable.HW_ADDITIONAL_VALVE_CLOSE = open ? 0 : 1;
    variable.ADDITIONAL_VALVE_SIGNAL = 0;
}

// After the unit sensors, the flow E11.T1 against the heating curve's maximum.
void LimitFlowTemperature()
{
    if (ADDITIONAL_HEAT_T8Limited != 0) {
        return;
    }
    const uint8_t max_temp = variable.ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP;
    const uint8_t start_temp = variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP;
    if (variable.CONFIGURATION == CONFIGURATION_AW_EXTERNAL) {
        ADDITIONAL_HEAT_LimitSignal(variable.SENSORS_E11_T1_TEMP, 0, variable.HEATING_CURVE_MAX_LOCAL, max_temp,
                                    start_temp);
    } else {
        ADDITIONAL_HEAT_LimitSignalCurveMax(variable.SENSORS_E11_T1_TEMP, 0, max_temp, start_temp);
    }
}

void RegulateExternal(Variant variant)
{
    variable.HEATING_ADDITIONAL_SETPOINT = SetpointBelow(variable.HEATING_SETPOINT);
    ADDITIONAL_HEAT_SynchronizeValve();
    ADDITIONAL_HEAT_RunCommon();
    variant.control_dhw();
    ADDITIONAL_HEAT_TimerControl();
    ADDITIONAL_HEAT_UpdateAllowExternal();
    variant.update_only_external();
    ADDITIONAL_HEAT_ControlExternal();
    if (variable.ADDITIONAL_VALVE_ALLOW == 0 || ADDITIONAL_HEAT_ValveSynchronizing != 0) {
        PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, 0);
        variable.ADDITIONAL_SIGNAL_PID = 0;
    } else {
        ADDITIONAL_HEAT_CalcSignalPID();
    }
    ADDITIONAL_HEAT_CalcSignalNormal();
    ADDITIONAL_HEAT_SelectSignal();
    if (variant.air_water) {
        variable.ADDITIONAL_SIGNAL_LIMITATION = variable.ADDITIONAL_SIGNAL;
        ADDITIONAL_HEAT_LimitDuringDefrost();
    }
    LimitOnUnitFlows();
    LimitFlowTemperature();
    FinishAirWaterPass(variant);
    const uint16_t percent = variable.ADDITIONAL_SIGNAL_LIMITATION / 10;
    variable.ADDITIONAL_VALVE_SIGNAL =
        variable.ADDITIONAL_VALVE_SIGNAL_INVERT != 0 ? static_cast<uint16_t>(kFullValveSignal - percent) : percent;
}

void RunExternal(Variant variant)
{
    ADDITIONAL_HEAT_FlowTemp = variable.SENSORS_E11_T1_TEMP;
    ADDITIONAL_HEAT_StartTemp = variable.HEATING_E21_START_TEMP;
    ADDITIONAL_HEAT_T8Max = variable.COMPRESSOR_E21_T8_MAX_TEMP;
    if (variable.ADDITIONAL_ALLOW == 0 || variable.ADDITIONAL_BLOCKED != 0) {
        TIMER_SetInterval(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY, ValveDelaySeconds());
    }
    if (variable.MAN_OP != 0) {
        ADDITIONAL_HEAT_ManualOperation();
    } else if (variable.CONTROLLER_STATE == kExerciseState) {
        ExerciseValve();
    } else {
        RegulateExternal(variant);
    }
    WriteRelayOutputs();
}

// The mixing valve mixes the accumulator's water into the flow by the flow sensor's own reading.
// While that reads broken, what stands in for it is the unit's charge water, the accumulator's and
// not the flow's: the valve holds where it stands, and the regulation goes on from the last whole
// reading when the sensor reads again, with no jump that a loose wire would ratchet open. A wire
// that has the sensor counted as broken still gives the valve its whole readings: held shut or
// standing for hours, it would leave the house cold.
void FollowFlowSensor()
{
    const std::optional<int16_t> flow = SENSORS_FlowOwnReading();
    if (!flow) {
        PID_Hold(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL);
        return;
    }
    ADDITIONAL_HEAT_FixedTempFlow = *flow;
    PID_Release(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL);
}

void RunFixedTemp(Variant variant)
{
    FollowFlowSensor();
    ADDITIONAL_HEAT_FlowTemp = variable.SENSORS_E41_T3_TEMP;
    ADDITIONAL_HEAT_StartTemp = variable.DHW_E21_T3_START_TEMP;
    ADDITIONAL_HEAT_T8Max = variable.DHW_E21_T3_STOP_TEMP;
    ResetValveSignal();
    if (variable.MAN_OP != 0) {
        ADDITIONAL_HEAT_ManualOperation();
        // Manual operation has no hand setting for the contactor stages, and nothing would regulate
        // them or open them on an accumulator too hot: they open with the other heaters.
        variable.HW_CONTACTOR_1 = 0;
        variable.HW_CONTACTOR_2 = 0;
        WriteContactorOutputs();
        return;
    }
    RunElectricChain(variant);
    if (!variant.air_water) {
        ADDITIONAL_HEAT_UpdateAllow();
    }
    // Whatever the additional heat drives here heats the accumulator, regulated on its sensor
    // alone: with that sensor broken, whose stale value would have it heat until the water boils,
    // it gives nothing.
    if (variable.SENSORS_E41_T3_STATUS == 0) {
        variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    }
    ADDITIONAL_HEAT_ControlContactors();
    ADDITIONAL_HEAT_FixedTempSignal =
        static_cast<uint16_t>(PID_GetOutput(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL) * 10);
    // A valve the one-second step is opening finishes that second before the step closes it: never
    // both motor relays on at once.
    if (ADDITIONAL_HEAT_FixedTempSignal == 0 && variable.HW_ADDITIONAL_VALVE_OPEN == 0) {
        variable.HW_ADDITIONAL_VALVE_CLOSE = 1;
    }
    WriteContactorOutputs();
    variable.HEATING_E21_REQUEST = variable.DHW_E21_REQUEST;
    variable.HEATING_ADDITIONAL_SETPOINT = SetpointBelow(variable.XDHW_STOP_TEMP);
}

}  // namespace

bool ADDITIONAL_HEAT_AccumulatorFallsShort()
{
    const std::optional<int16_t> flow = SENSORS_FlowOwnReading();
    return flow && *flow < variable.HEATING_SETPOINT - kFlowShortfall
        && ADDITIONAL_HEAT_FixedTempSignal >= variable.ADDITIONAL_PID_MAX * 10;
}

bool ADDITIONAL_HEAT_UnitConnected(uint8_t unit)
{
    const auto& boards = ADDITIONAL_HEAT_Unit[unit].boards;
    return unit == 0 || std::any_of(std::begin(boards), std::end(boards),
                                    [](const uint8_t* board) { return board != nullptr && *board != 0; });
}

void ADDITIONAL_HEAT_InitCommon()
{
    DATETIME_AddTickHandler(ADDITIONAL_HEAT_MeanTemperatureTick);
    DATETIME_AddTickHandler(ADDITIONAL_HEAT_ValveTick);
    DATETIME_AddTickHandler(ADDITIONAL_HEAT_RampTick);
    ADDITIONAL_HEAT_RegisterCommonAlerts();
    for (const SettingTimer& setting : kCommonTimers) {
        StopWithInterval(setting.timer, setting.seconds());
    }
    // Held until a pass releases it: its error memory starts at 0, and a first computation before
    // then would take the whole error for one step and ask for full power at once.
    PID_Register(ADDITIONAL_HEAT_PID_CHANNEL, &flow_pid);
    PID_Hold(ADDITIONAL_HEAT_PID_CHANNEL);
    ADDITIONAL_HEAT_T8Limited = 0;
    ADDITIONAL_HEAT_EffectLimited = 0;
    variable.ADDITIONAL_ALARM = 0;
    ADDITIONAL_HEAT_Activated = 0;
    variable.ADDITIONAL_VALVE_MEASUREMENT = 0;
    ADDITIONAL_HEAT_ValvePosition = 0;
    ADDITIONAL_HEAT_DefrostHold = 0;
    ADDITIONAL_HEAT_XdhwSuppression = 0;
    ADDITIONAL_HEAT_AccumulatorTooHot = 0;
    ADDITIONAL_HEAT_RampGenerator.active = 0;
    ADDITIONAL_HEAT_RampGenerator.up = 0;
    ADDITIONAL_HEAT_RampGenerator.down = 0;
    ADDITIONAL_HEAT_ValveSynchronizing = 0;
    ADDITIONAL_HEAT_DefrostHoldSignal = 0;
    ADDITIONAL_HEAT_FlowTemp = 0;
    ADDITIONAL_HEAT_StartTemp = 0;
    ADDITIONAL_HEAT_T8Max = 0;
    MEAN_TEMPERATURE_Restart(ADDITIONAL_HEAT_Mean);
    variable.HW_ADDITIONAL_VALVE_OPEN = 0;
    variable.HW_ADDITIONAL_VALVE_CLOSE = 1;
}

void ADDITIONAL_HEAT_ExitCommon()
{
    DATETIME_RemoveTickHandler(ADDITIONAL_HEAT_MeanTemperatureTick);
    DATETIME_RemoveTickHandler(ADDITIONAL_HEAT_ValveTick);
    DATETIME_RemoveTickHandler(ADDITIONAL_HEAT_RampTick);
    ADDITIONAL_HEAT_UnregisterCommonAlerts();
    for (const SettingTimer& setting : kCommonTimers) {
        TIMER_Stop(setting.timer);
    }
    PID_Unregister(ADDITIONAL_HEAT_PID_CHANNEL);
    ADDITIONAL_HEAT_Activated = 0;
    variable.ADDITIONAL_SIGNAL_PID = 0;
    variable.ADDITIONAL_E10_T2_BLOCKED = 0;
    variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_SIGNAL_NORMAL = 0;
    variable.ADDITIONAL_SIGNAL = 0;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    variable.ADDITIONAL_BLOCKED = 0;
    variable.ADDITIONAL_E41_E1_E1 = 0;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_2 = 0;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_3 = 0;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_4 = 0;
    ADDITIONAL_HEAT_DefrostHoldSignal = 0;
    // The base board's relays open too (the burner, the immersion heater, the contactor stages, the
    // mixing valve's motor): the bus goes on carrying the outputs while the controller is switched off.
    variable.ADDITIONAL_E71_E1_E1 = 0;
    variable.HW_CONTACTOR_1 = 0;
    variable.HW_CONTACTOR_2 = 0;
    variable.HW_ADDITIONAL_VALVE_OPEN = 0;
    variable.HW_ADDITIONAL_VALVE_CLOSE = 0;
    WriteRelayOutputs();
}

void ADDITIONAL_HEAT_Init_Electric()
{
    ADDITIONAL_HEAT_InitCommon();
    ADDITIONAL_HEAT_InitElectricAlerts();
}

void ADDITIONAL_HEAT_Exit_Electric()
{
    ADDITIONAL_HEAT_ExitCommon();
    ADDITIONAL_HEAT_ExitElectricAlerts();
    ADDITIONAL_HEAT_UnregisterOverheatAlert();
}

void ADDITIONAL_HEAT_Init_External()
{
    ADDITIONAL_HEAT_InitCommon();
    ADDITIONAL_HEAT_RegisterExternalAlerts();
    StopWithInterval(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY, ValveDelaySeconds());
    StopWithInterval(TIMER_ADDITIONAL_SYNCH_VALVE, variable.ADDITIONAL_VALVE_RUNNING_TIME);
    variable.ADDITIONAL_VALVE_ALLOW = 0;
    variable.HW_ADDITIONAL_VALVE_CLOSE = 0;
    variable.HW_ADDITIONAL_VALVE_OPEN = 0;
    variable.ADDITIONAL_E71_E1_E1 = 0;
    ADDITIONAL_HEAT_ValvePosition = 0;
}

void ADDITIONAL_HEAT_Exit_External()
{
    ADDITIONAL_HEAT_ExitCommon();
    ADDITIONAL_HEAT_UnregisterExternalAlerts();
    ADDITIONAL_HEAT_UnregisterOverheatAlert();
    TIMER_Stop(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
    variable.ADDITIONAL_VALVE_MEASUREMENT = 0;
    ADDITIONAL_HEAT_ValvePosition = 0;
}

void ADDITIONAL_HEAT_Init_FixedTemp()
{
    variable.HEATING_ADDITIONAL_SETPOINT = SetpointBelow(variable.XDHW_STOP_TEMP);
    variable.HEATING_ADDITIONAL_SETPOINT_OFFSET = kFixedTempSetpointOffset;
    ADDITIONAL_HEAT_InitCommon();
    ADDITIONAL_HEAT_InitElectricAlerts();
    ADDITIONAL_HEAT_FixedTempFlow = variable.SENSORS_E11_T1_TEMP;
    ADDITIONAL_HEAT_ValveLastMeasured = ADDITIONAL_HEAT_ValveReadingNow(0);
    ADDITIONAL_HEAT_ValveClosingRun = variable.ADDITIONAL_VALVE_RUNNING_TIME;
    PID_Register(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL, &tank_pid);
}

void ADDITIONAL_HEAT_Exit_FixedTemp()
{
    ADDITIONAL_HEAT_ExitCommon();
    ADDITIONAL_HEAT_ExitElectricAlerts();
    ADDITIONAL_HEAT_UnregisterOverheatAlert();
    PID_Unregister(ADDITIONAL_HEAT_FIXED_TEMP_PID_CHANNEL);
}

void ADDITIONAL_HEAT_Run_LWElectric() { RunElectric(kLW); }
void ADDITIONAL_HEAT_Run_AWElectric() { RunElectric(kAW); }
void ADDITIONAL_HEAT_Run_LWRealestateElectric() { RunElectric(kLWRealestate); }
void ADDITIONAL_HEAT_Run_AWRealestateElectric() { RunElectric(kAWRealestate); }
void ADDITIONAL_HEAT_Run_LWExternal() { RunExternal(kLW); }
void ADDITIONAL_HEAT_Run_AWExternal() { RunExternal(kAW); }
void ADDITIONAL_HEAT_Run_LWRealestateExternal() { RunExternal(kLWRealestate); }
void ADDITIONAL_HEAT_Run_AWRealestateExternal() { RunExternal(kAWRealestate); }
void ADDITIONAL_HEAT_Run_LWFixedTemp() { RunFixedTemp(kLW); }
void ADDITIONAL_HEAT_Run_AWFixedTemp() { RunFixedTemp(kAW); }
void ADDITIONAL_HEAT_Run_LWRealestateFixedTemp() { RunFixedTemp(kLWRealestate); }
void ADDITIONAL_HEAT_Run_AWRealestateFixedTemp() { RunFixedTemp(kAWRealestate); }

void ADDITIONAL_HEAT_RunCommon()
{
    DebounceCompressor();
    UpdatePhaseCurrents();
    ReapplyIntervals();
    ADDITIONAL_HEAT_RampOnlyAndPool();
    ADDITIONAL_HEAT_CheckE10T2Block();
    ADDITIONAL_HEAT_CheckTimeProgramBlock();
    ADDITIONAL_HEAT_UpdateBlocked();
    UpdateActivated();
    ADDITIONAL_HEAT_SelectT8Max();
}

void ADDITIONAL_HEAT_PrepareRun()
{
    ADDITIONAL_HEAT_FlowTemp = variable.SENSORS_E11_T1_TEMP;
    ADDITIONAL_HEAT_StartTemp = variable.HEATING_E21_START_TEMP;
    WriteRelayOutputs();
}

// Units E22..E24 in turn: a unit whose valve stands as E21's lowers the maximum to its own; when
// the valves differ, E21 on hot water takes E21's maximum, and otherwise the value stays.
void ADDITIONAL_HEAT_SelectT8Max()
{
    const AdditionalHeatUnit& first = ADDITIONAL_HEAT_Unit[0];
    if (!ADDITIONAL_HEAT_UnitConnected(1)) {
        ADDITIONAL_HEAT_T8Max = *first.t8_max;
    }
    for (uint8_t unit = 1; unit < ADDITIONAL_HEAT_UNIT_COUNT; ++unit) {
        const AdditionalHeatUnit& other = ADDITIONAL_HEAT_Unit[unit];
        if (!ADDITIONAL_HEAT_UnitConnected(unit)) {
            continue;
        }
        if (*first.valve == *other.valve) {
            // E22 compares with E21's own maximum, the units after it with the value so far.
            const int16_t so_far = unit == 1 ? *first.t8_max : ADDITIONAL_HEAT_T8Max;
            ADDITIONAL_HEAT_T8Max = std::min(so_far, *other.t8_max);
        } else if (*first.valve != 0) {
            ADDITIONAL_HEAT_T8Max = *first.t8_max;
        }
    }
}

void ADDITIONAL_HEAT_ManualOperation()
{
    PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, 0);
    PID_Hold(ADDITIONAL_HEAT_PID_CHANNEL);
    variable.ADDITIONAL_SIGNAL_PID = 0;
    for (const uint8_t timer : {TIMER_ADDITIONAL_BLOCK_HIGH_T2, TIMER_ADDITIONAL_TEMP_LIMIT,
             TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY, TIMER_ADDITIONAL_START}) {
        TIMER_Stop(timer);
    }
    variable.ADDITIONAL_E10_T2_BLOCKED = 0;
    variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_SIGNAL_NORMAL = 0;
    variable.ADDITIONAL_SIGNAL = 0;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    variable.ADDITIONAL_VALVE_ALLOW = 0;
}

// The power guard's current transformer: a voltage over the count's 5 V range, read on three
// straight segments; a correction that would make the current negative gives 0.
uint16_t ADDITIONAL_HEAT_ConvertPhaseCurrent(uint16_t raw, int8_t correction)
{
    const float volts = static_cast<float>(raw) * 5.0f / 1023.0f;
    if (volts < 0.04f) {
        return 0;
    }
    const float offset = static_cast<float>(correction) * 0.1f;
    float amperes = offset + 11.75f * volts - 2.4055f;
    if (volts <= 0.31f) {
        amperes = offset + 0.483f + 14.683f * volts;
    } else if (volts <= 2.7f) {
        amperes = offset + 1.8166f + 10.416f * volts;
    }
    const float tenths = amperes * 10.0f + 0.5f;
    return tenths <= 0.0f ? 0 : static_cast<uint16_t>(std::min(tenths, 65535.0f));
}
