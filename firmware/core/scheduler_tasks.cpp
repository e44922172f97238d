// The scheduler's task lists: the global tasks and the list of every board configuration,
// in the order the tasks step.
#include "control/additional_heat/additional_heat.h"
#include "control/additional_heat_modulated.h"
#include "control/alarm_mode.h"
#include "control/circulation.h"
#include "control/compressor_fixed.h"
#include "control/compressor_modulated.h"
#include "control/controller_state.h"
#include "control/controller_state_modulated.h"
#include "control/cooling_fan.h"
#include "control/crankcase_heater.h"
#include "control/defrost.h"
#include "control/dhw.h"
#include "control/diverting_valve.h"
#include "control/envelope.h"
#include "control/exercise.h"
#include "control/extra_boards.h"
#include "control/four_way_valve.h"
#include "control/freeze_guard.h"
#include "control/heating.h"
#include "control/heating_cable.h"
#include "control/heating_season.h"
#include "control/holiday.h"
#include "control/manual_operation.h"
#include "control/pool.h"
#include "control/room.h"
#include "control/screed_drying.h"
#include "control/sensors.h"
#include "control/statistics.h"
#include "control/vsh.h"
#include "core/communication/communication.h"
#include "core/communication/communication_output.h"
#include "core/external_input.h"
#include "core/pid.h"
#include "core/scheduler.h"

namespace {

// A task list whose length is part of its type. An initialiser with more entries than Count does
// not compile; one with fewer leaves null pointers at the end, which the scheduler skips but still
// spends a step on. The order of entries counts three times: tasks are initialised first to last,
// run one per pass in that order, and exited last to first.
template <uint8_t Count>
struct ListOf {
    const TaskDescriptor* tasks[Count];
};

// Each list names one of these sensor variants as its third entry, ahead of its heating task. Only
// the address of the array element is needed here, so the lists can be compile-time constants.
constexpr const TaskDescriptor* kSensorsModulated = &SENSORS_tasks[SENSORS_TASK_MODULATED];
constexpr const TaskDescriptor* kSensorsLW = &SENSORS_tasks[SENSORS_TASK_LW];
constexpr const TaskDescriptor* kSensorsAW = &SENSORS_tasks[SENSORS_TASK_AW];
constexpr const TaskDescriptor* kSensorsLWRealestate = &SENSORS_tasks[SENSORS_TASK_LW_REALESTATE];
constexpr const TaskDescriptor* kSensorsAWRealestate = &SENSORS_tasks[SENSORS_TASK_AW_REALESTATE];

// 0: L/W inverter.
constexpr ListOf<12> kList0{{&DHW_task, &HEATING_SEASON_task, kSensorsModulated, &HEATING_task_Modulated,
    &CIRCULATION_Task_LW, &COOLING_FAN_task, &ENVELOPE_task_LW, &CONTROLLERSTATE_MODULATED_task,
    &COMPRESSOR_MODULATED_task, &ADDITIONAL_HEAT_MODULATED_task, &D_VALVE_task_LW, &STATISTICS_TaskElectrAddHz}};
// 1: L/W electric additional heat.
constexpr ListOf<11> kList1{{&DHW_task, &HEATING_SEASON_task, kSensorsLW, &HEATING_task, &ENVELOPE_task_LW,
    &CONTROLLERSTATE_task, &COMPRESSOR_FIXED_task_LW, &ADDITIONAL_HEAT_task_LWElectric, &CIRCULATION_Task_LW,
    &D_VALVE_task_LW, &STATISTICS_TaskElectrAdd}};
// 2: L/W external additional heat.
constexpr ListOf<11> kList2{{&DHW_task, &HEATING_SEASON_task, kSensorsLW, &HEATING_task, &ENVELOPE_task_LW,
    &CONTROLLERSTATE_task, &COMPRESSOR_FIXED_task_LW, &ADDITIONAL_HEAT_task_LWExternal, &CIRCULATION_Task_LW,
    &D_VALVE_task_LW, &STATISTICS_TaskOP}};
// 3: L/W fixed temperature.
constexpr ListOf<11> kList3{{&DHW_task, &HEATING_SEASON_task, kSensorsLW, &HEATING_task, &ENVELOPE_task_LWFixedTemp,
    &CONTROLLERSTATE_task, &COMPRESSOR_FIXED_task_LWFixedTemp, &ADDITIONAL_HEAT_task_LWFixedTemp,
    &CIRCULATION_Task_LW, &D_VALVE_task_FixedTemp, &STATISTICS_TaskContactor}};
// 4: A/W electric additional heat.
constexpr ListOf<15> kList4{{&DHW_task, &HEATING_SEASON_task, kSensorsAW, &HEATING_task, &ENVELOPE_task_AW,
    &CONTROLLERSTATE_task, &DEFROST_Task, &COMPRESSOR_FIXED_task_AW, &HEATING_CABLE_task, &CRANKCASE_HEATER_task,
    &CIRCULATION_Task_AW, &FOURWAYVALVE_task, &ADDITIONAL_HEAT_task_AWElectric, &D_VALVE_task_AW,
    &STATISTICS_TaskElectrAdd}};
// 5: A/W external additional heat; cable and crankcase heater before the compressor.
constexpr ListOf<15> kList5{{&DHW_task, &HEATING_SEASON_task, kSensorsAW, &HEATING_task, &ENVELOPE_task_AW,
    &CONTROLLERSTATE_task, &DEFROST_Task, &HEATING_CABLE_task, &CRANKCASE_HEATER_task, &COMPRESSOR_FIXED_task_AW,
    &CIRCULATION_Task_AW, &FOURWAYVALVE_task, &ADDITIONAL_HEAT_task_AWExternal, &D_VALVE_task_AW,
    &STATISTICS_TaskOP}};
// 6: A/W fixed temperature; the additional heat right after the compressor.
constexpr ListOf<15> kList6{{&DHW_task, &HEATING_SEASON_task, kSensorsAW, &HEATING_task, &ENVELOPE_task_AW,
    &CONTROLLERSTATE_task, &DEFROST_Task, &COMPRESSOR_FIXED_task_AWFixedTemp, &ADDITIONAL_HEAT_task_AWFixedTemp,
    &HEATING_CABLE_task, &CRANKCASE_HEATER_task, &CIRCULATION_Task_AW, &FOURWAYVALVE_task, &D_VALVE_task_FixedTemp,
    &STATISTICS_TaskContactor}};
// 7: L/W real estate, electric additional heat.
constexpr ListOf<11> kList7{{&DHW_task_Realestate, &HEATING_SEASON_task_Realestate, kSensorsLWRealestate,
    &HEATING_task_Realestate, &ENVELOPE_task_LWRealestate, &CONTROLLERSTATE_task, &COMPRESSOR_FIXED_task_LWRealestate,
    &ADDITIONAL_HEAT_task_LWRealestateElectric, &CIRCULATION_Task_LW, &D_VALVE_task_LW, &STATISTICS_TaskOP}};
// 8: L/W real estate, external additional heat.
constexpr ListOf<11> kList8{{&DHW_task_Realestate, &HEATING_SEASON_task_Realestate, kSensorsLWRealestate,
    &HEATING_task_Realestate, &ENVELOPE_task_LWRealestate, &CONTROLLERSTATE_task, &COMPRESSOR_FIXED_task_LWRealestate,
    &ADDITIONAL_HEAT_task_LWRealestateExternal, &CIRCULATION_Task_LW, &D_VALVE_task_LW, &STATISTICS_TaskOP}};
// 9: A/W real estate, electric additional heat.
constexpr ListOf<15> kList9{{&DHW_task_Realestate, &HEATING_SEASON_task_Realestate, kSensorsAWRealestate,
    &HEATING_task_Realestate, &ENVELOPE_task_AWRealestate, &CONTROLLERSTATE_task, &DEFROST_Task,
    &COMPRESSOR_FIXED_task_AWRealestate, &HEATING_CABLE_task, &CRANKCASE_HEATER_task, &CIRCULATION_Task_AW,
    &FOURWAYVALVE_task, &ADDITIONAL_HEAT_task_AWRealestateElectric, &D_VALVE_task_AW, &STATISTICS_TaskElectrAdd}};
// 10: A/W real estate, external additional heat.
constexpr ListOf<15> kList10{{&DHW_task_Realestate, &HEATING_SEASON_task_Realestate, kSensorsAWRealestate,
    &HEATING_task_Realestate, &ENVELOPE_task_AWRealestate, &CONTROLLERSTATE_task, &DEFROST_Task,
    &COMPRESSOR_FIXED_task_AWRealestate, &HEATING_CABLE_task, &CRANKCASE_HEATER_task, &CIRCULATION_Task_AW,
    &FOURWAYVALVE_task, &ADDITIONAL_HEAT_task_AWRealestateExternal, &D_VALVE_task_AW, &STATISTICS_TaskElectrAdd}};

// Deduces the count from the list's type, so the two cannot drift apart: kList4 gives 15. The
// result points into the list instead of copying it, so the list must outlive it, as the
// namespace-scope constants above do.
template <uint8_t Count>
constexpr TaskList Listed(const ListOf<Count>& list)
{
    return {Count, list.tasks};
}

// The run entry is null because the scheduler calls the frame at init and exit, not in its run
// steps.
constexpr TaskDescriptor kPidChannels{PID_Init, nullptr, PID_Exit};
constexpr TaskDescriptor kSetpointHysteresis{VSH_Init, nullptr, VSH_Exit};
// Kept out of the frame because its order differs: a configuration change exits it after the old
// tasks and initialises it after the new ones. Its run entry is no regular step; the scheduler
// calls it once the tasks have been exited on a lost run condition or a power-down.
constexpr TaskDescriptor kCommunication{COMMUNICATION_Init, COMMUNICATION_SendEveryOutput, COMMUNICATION_Exit};
// Init walks this forward and exit walks it backward, so the PID channels are set up first of all
// and taken down last of all.
constexpr const TaskDescriptor* kFrame[SCHEDULER_FRAME_COUNT] = {&kPidChannels, &kSetpointHysteresis};

}  // namespace

// CONFIGURATION is the index, so the entry at position n must be kList n; a swap would compile and
// run another configuration's tasks. The lookup has no range check of its own and relies on the
// scheduler testing the configuration first.
const TaskList SCHEDULER_task_lists[CONFIGURATION_COUNT] = {Listed(kList0), Listed(kList1),
    Listed(kList2), Listed(kList3), Listed(kList4), Listed(kList5), Listed(kList6), Listed(kList7), Listed(kList8),
    Listed(kList9), Listed(kList10)};

// These step after the configured list, one per pass, and one more pass then resets both positions
// without running a task. With configuration 4 a full round takes 15 + 11 + 1 = 27 passes, with
// configuration 1 it takes 23, so a longer list makes every task run less often.
const TaskDescriptor* const SCHEDULER_global_tasks[SCHEDULER_GLOBAL_TASK_COUNT] = {&ALARM_MODE_task,
    &BIVALENCE_STOP_task, &EXERCISE_task, &EXTERNAL_INPUT_task, &FREEZEGUARD_task, &ROOM_task, &HOLIDAY_task,
    &MAN_OP_task, &POOL_task, &SCREED_DRYING_task, &MV_task};

// The fields are filled by position, and globals and frame have the same type: swapping them would
// compile, and the scheduler would then read eleven entries from the two-entry frame. The extern
// declaration in the header gives this constant external linkage, which a const object at
// namespace scope would otherwise lack.
const SchedulerTaskSet SCHEDULER_firmware_tasks = {
    SCHEDULER_task_lists, SCHEDULER_global_tasks, kFrame, &kCommunication};
