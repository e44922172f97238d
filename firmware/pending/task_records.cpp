// Scaffolding: task records with every entry absent, until the named module replaces them.
#include "pending/task_records.h"

const TaskDescriptor ALARM_MODE_task{};                        // alarm-mode module
const TaskDescriptor BIVALENCE_STOP_task{};                    // holiday and bivalence-stop module
const TaskDescriptor EXERCISE_task{};                          // exercise-run module
const TaskDescriptor FREEZEGUARD_task{};                       // freeze-guard module
const TaskDescriptor ROOM_task{};                              // room-setpoint module
const TaskDescriptor HOLIDAY_task{};                           // holiday and bivalence-stop module
const TaskDescriptor MAN_OP_task{};                            // manual-operation module
const TaskDescriptor POOL_task{};                              // pool module
const TaskDescriptor SCREED_DRYING_task{};                     // screed-drying module
const TaskDescriptor MV_task{};                                // extra-board module
const TaskDescriptor DHW_task{};                               // hot-water module
const TaskDescriptor DHW_task_Realestate{};                    // hot-water module
const TaskDescriptor HEATING_SEASON_task{};                    // heating-season module
const TaskDescriptor HEATING_SEASON_task_Realestate{};         // heating-season module
const TaskDescriptor SENSORS_tasks[5]{};                       // sensor module
const TaskDescriptor HEATING_task_Modulated{};                 // heating-demand module
const TaskDescriptor HEATING_task{};                           // heating-demand module
const TaskDescriptor HEATING_task_Realestate{};                // heating-demand module
const TaskDescriptor CIRCULATION_Task_LW{};                    // circulation-pump module
const TaskDescriptor CIRCULATION_Task_AW{};                    // circulation-pump module
const TaskDescriptor COOLING_FAN_task{};                       // cooling-fan module
const TaskDescriptor ENVELOPE_task_LW{};                       // working-area module
const TaskDescriptor ENVELOPE_task_LWFixedTemp{};              // working-area module
const TaskDescriptor ENVELOPE_task_AW{};                       // working-area module
const TaskDescriptor ENVELOPE_task_LWRealestate{};             // working-area module
const TaskDescriptor ENVELOPE_task_AWRealestate{};             // working-area module
const TaskDescriptor CONTROLLERSTATE_MODULATED_task{};         // single-unit state-machine module
const TaskDescriptor CONTROLLERSTATE_task{};                   // controller state-machine module
const TaskDescriptor COMPRESSOR_MODULATED_task{};              // modulated-compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_LW{};               // fixed-speed compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp{};      // fixed-speed compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate{};     // fixed-speed compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_AW{};               // fixed-speed compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp{};      // fixed-speed compressor module
const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate{};     // fixed-speed compressor module
const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task{};         // modulated additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_LWElectric{};        // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_AWElectric{};        // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateElectric{};  // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateElectric{};  // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_LWExternal{};        // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_AWExternal{};        // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_LWRealestateExternal{};  // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_AWRealestateExternal{};  // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_LWFixedTemp{};       // additional-heat module
const TaskDescriptor ADDITIONAL_HEAT_task_AWFixedTemp{};       // additional-heat module
const TaskDescriptor DEFROST_Task{};                           // defrost module
const TaskDescriptor HEATING_CABLE_task{};                     // heating-cable module
const TaskDescriptor CRANKCASE_HEATER_task{};                  // crankcase-heater module
const TaskDescriptor FOURWAYVALVE_task{};                      // four-way-valve module
const TaskDescriptor D_VALVE_task_LW{};                        // diverting-valve module
const TaskDescriptor D_VALVE_task_AW{};                        // diverting-valve module
const TaskDescriptor D_VALVE_task_FixedTemp{};                 // diverting-valve module
const TaskDescriptor STATISTICS_TaskElectrAddHz{};             // statistics module
const TaskDescriptor STATISTICS_TaskElectrAdd{};               // statistics module
const TaskDescriptor STATISTICS_TaskOP{};                      // statistics module
const TaskDescriptor STATISTICS_TaskContactor{};               // statistics module
