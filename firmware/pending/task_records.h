// Scaffolding: the task records of the control modules not built yet; each module replaces
// its records with its own in its header.
#pragma once

#include "core/task.h"

// Global tasks.
extern const TaskDescriptor ALARM_MODE_task;
// The extern matters because a const object at namespace scope has internal linkage by default in
// C++. task_records.cpp includes this header before it defines the records, so the definitions
// there take external linkage and other files can link to them.
extern const TaskDescriptor BIVALENCE_STOP_task;
extern const TaskDescriptor EXERCISE_task;
extern const TaskDescriptor FREEZEGUARD_task;
extern const TaskDescriptor ROOM_task;
extern const TaskDescriptor HOLIDAY_task;
extern const TaskDescriptor MAN_OP_task;
extern const TaskDescriptor POOL_task;
extern const TaskDescriptor SCREED_DRYING_task;
extern const TaskDescriptor MV_task;

// Tasks of the configured lists.
extern const TaskDescriptor DHW_task;
// A module that brings its own record has to take over both the declaration here and the
// definition in task_records.cpp. Two external definitions of the same name break the
// one-definition rule and normally stop the link.
extern const TaskDescriptor DHW_task_Realestate;
extern const TaskDescriptor HEATING_SEASON_task;
extern const TaskDescriptor HEATING_SEASON_task_Realestate;
// Sensors: modulated, L/W, A/W, L/W real estate, A/W real estate.
constexpr int SENSORS_TASK_MODULATED = 0;
// These constants are positions in SENSORS_tasks, so their order has to match the order of the
// array's elements. Renumbering one without moving its element would select another variant's
// record.
constexpr int SENSORS_TASK_LW = 1;
constexpr int SENSORS_TASK_AW = 2;
constexpr int SENSORS_TASK_LW_REALESTATE = 3;
// The highest index is one less than the array bound, 4 against 5. A further variant needs a
// larger bound here and in task_records.cpp, otherwise its index reads past the end.
constexpr int SENSORS_TASK_AW_REALESTATE = 4;
// The empty initialiser in task_records.cpp value-initialises the five elements, so each index
// above names an existing record.
extern const TaskDescriptor SENSORS_tasks[5];
extern const TaskDescriptor HEATING_task_Modulated;
extern const TaskDescriptor HEATING_task;
extern const TaskDescriptor HEATING_task_Realestate;
extern const TaskDescriptor CIRCULATION_Task_LW;
extern const TaskDescriptor CIRCULATION_Task_AW;
extern const TaskDescriptor COOLING_FAN_task;
extern const TaskDescriptor ENVELOPE_task_LW;
extern const TaskDescriptor ENVELOPE_task_LWFixedTemp;
extern const TaskDescriptor ENVELOPE_task_AW;
extern const TaskDescriptor ENVELOPE_task_LWRealestate;
extern const TaskDescriptor ENVELOPE_task_AWRealestate;
extern const TaskDescriptor CONTROLLERSTATE_MODULATED_task;
extern const TaskDescriptor CONTROLLERSTATE_task;
extern const TaskDescriptor COMPRESSOR_MODULATED_task;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AW;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp;
extern const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate;
extern const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal;
extern const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp;
extern const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp;
extern const TaskDescriptor DEFROST_Task;
extern const TaskDescriptor HEATING_CABLE_task;
extern const TaskDescriptor CRANKCASE_HEATER_task;
extern const TaskDescriptor FOURWAYVALVE_task;
extern const TaskDescriptor D_VALVE_task_LW;
extern const TaskDescriptor D_VALVE_task_AW;
extern const TaskDescriptor D_VALVE_task_FixedTemp;
extern const TaskDescriptor STATISTICS_TaskElectrAddHz;
extern const TaskDescriptor STATISTICS_TaskElectrAdd;
extern const TaskDescriptor STATISTICS_TaskOP;
extern const TaskDescriptor STATISTICS_TaskContactor;
