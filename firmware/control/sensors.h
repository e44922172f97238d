// The sensor readings: board converter counts and board values become corrected, range-checked
// temperatures with their status variables and alerts, substitutes stand in for broken sensors,
// optional sensors are detected when fitted, and the outdoor and room temperatures are attenuated.
#pragma once

#include <cstdint>
#include <optional>

#include "core/task.h"

// The sensor tasks, by kind of plant.
constexpr int SENSORS_TASK_MODULATED = 0;
constexpr int SENSORS_TASK_LW = 1;
constexpr int SENSORS_TASK_AW = 2;
constexpr int SENSORS_TASK_LW_REALESTATE = 3;
constexpr int SENSORS_TASK_AW_REALESTATE = 4;
extern const TaskDescriptor SENSORS_tasks[5];

// 0xDEAD: in a raw input or a board value, no value from the board; in a display temperature,
// a broken sensor (-8531 read as a signed temperature, shown "--,-").
constexpr uint16_t SENSORS_ABSENT = 0xDEAD;
constexpr int16_t SENSORS_BROKEN = static_cast<int16_t>(SENSORS_ABSENT);
// 0xBEEF: a board value not received since the module started.
constexpr uint16_t SENSORS_NOT_RECEIVED = 0xBEEF;

// The temperature a converter count stands for, in tenths of a degree. A count beyond the
// table (an absent or corrupt board value) is no temperature: SENSORS_BROKEN, below every range.
int16_t SENSORS_TableTemperature(uint16_t count);

// ---- Task entries.

void SENSORS_InitCommon();
void SENSORS_Init_Realestate();
void SENSORS_Init_LW();
void SENSORS_Init_AW();
void SENSORS_Init_LWRealestate();
void SENSORS_Init_AWRealestate();
void SENSORS_ExitCommon();
void SENSORS_Exit_Realestate();
void SENSORS_Exit_LW();
void SENSORS_Exit_AW();
void SENSORS_Exit_LWRealestate();
void SENSORS_Exit_AWRealestate();
void SENSORS_RunCommon();
void SENSORS_Run_Realestate();
void SENSORS_Run_LW();
void SENSORS_Run_AW();
void SENSORS_Run_LWRealestate();
void SENSORS_Run_AWRealestate();
void SENSORS_Run_Modulated();
// Once a second: the attenuated outdoor and room temperatures follow their sensors, and the units'
// heating runs since they last charged hot water are counted.
void SENSORS_AttenuationTick();

// ---- Readers of the base board and the units, each callable on its own.

void SENSORS_ReadE11T1();
// The flow sensor is broken (its failure or short-circuit alert is active): a unit's T8 stands in
// for it, if any is usable. The sensor's last reading was out of its range and the unit whose T8
// that reading took charges hot water, stands still or is still pushing out a charge's water, or no
// unit could stand in now: the value tells nothing of the flow.
bool SENSORS_FlowStandsIn();
bool SENSORS_FlowStandInIsNoFlow();
// The flow sensor shows broken, whatever stands in for it: its own last reading was out of its
// range, or a loose wire has it counted as broken.
bool SENSORS_FlowReadsBroken();
// The flow sensor's own reading, corrected, while it lies within its range, even while a loose
// wire has the sensor counted as broken: a mixing valve goes on regulating on the seconds the wire
// makes contact, where the heating's units keep to the stand-in.
std::optional<int16_t> SENSORS_FlowOwnReading();
// Unit x's T8 (0 for E21) read out of its range: its value is T9 plus the rise the controller
// assumes of a unit at work. That estimate keeps the unit running; it overstates T8 at a start,
// while the run pushes out the water that stood in the unit, and near a hot-water charge's end,
// where T9 stands close to T8's maximum. No alert judging T8's maximum takes it for T8.
bool SENSORS_CarrierOutStandsIn(uint8_t unit);
// Unit x's T10 or T11 (0 for E21) read out of its range: its value stands in from the other
// collector sensor, with the drop the controller assumes of a running compressor (an air/water
// unit's T10, its condenser, from its T9). The real drop builds up after a start and dies away
// after a stop; no low-brine or low-condenser alert judges the estimate.
bool SENSORS_CollectorInStandsIn(uint8_t unit);
bool SENSORS_CollectorOutStandsIn(uint8_t unit);
// Neither T8 nor T9 of unit x (0 for E21) is usable, or the board that reads them has fallen
// silent: nothing measures the water the unit and its heater warm, and both stop.
bool SENSORS_HeatCarrierUnmeasured(uint8_t unit);
// Unmeasured, or measured on a board held as on a loose connection (T8's, or T9's for a T8 that
// stands in from T9): its readings serve the heater while the board is heard, but the unit must
// not start again on them after each drop-out. The unit stays in alarm.
bool SENSORS_HeatCarrierUnreliable(uint8_t unit);
// Unit x's heat carrier is measured, and has been for a minute since the last second neither T8
// nor T9 was usable: a loose wire breaks again within a minute, and a heater that ramped up between
// its breaks would close a stage for the seconds before the next break opened it again.
bool SENSORS_HeatCarrierSettled(uint8_t unit);
// The tank's sensor E41.T3 reads whole, and has for a minute since the last second it did not.
bool SENSORS_TankSensorSettled();
// Every unit's heat carrier and the tank's sensor count as settled: the controller powers up afresh.
void SENSORS_SettleReadings();
void SENSORS_ReadE10T2();
void SENSORS_SubstituteE10T2_LW();
void SENSORS_SubstituteE10T2_AW();
void SENSORS_ReadE21T6();
void SENSORS_ReadE22T6();
void SENSORS_ReadE23T6();
void SENSORS_ReadE24T6();
void SENSORS_ReadE21T8();
void SENSORS_ReadE22T8();
void SENSORS_ReadE23T8();
void SENSORS_ReadE24T8();
void SENSORS_ReadE21T9();
void SENSORS_ReadE22T9();
void SENSORS_ReadE23T9();
void SENSORS_ReadE24T9();
void SENSORS_ReadE21T10_LW();
void SENSORS_ReadE22T10_LW();
void SENSORS_ReadE23T10_LW();
void SENSORS_ReadE24T10_LW();
void SENSORS_ReadE21T10_AW();
void SENSORS_ReadE22T10_AW();
void SENSORS_ReadE23T10_AW();
void SENSORS_ReadE24T10_AW();
void SENSORS_ReadE21T11();
void SENSORS_ReadE22T11();
void SENSORS_ReadE23T11();
void SENSORS_ReadE24T11();
void SENSORS_SubstituteE21T11_LW();
void SENSORS_SubstituteE22T11_LW();
void SENSORS_SubstituteE23T11_LW();
void SENSORS_SubstituteE24T11_LW();
void SENSORS_SubstituteE21T11_AW();
void SENSORS_SubstituteE22T11_AW();
void SENSORS_SubstituteE23T11_AW();
void SENSORS_SubstituteE24T11_AW();
void SENSORS_ReadE21T12();
void SENSORS_ReadE22T12();
void SENSORS_ReadE23T12();
void SENSORS_ReadE24T12();
void SENSORS_ReadCabinetTemp();

// ---- Optional sensors, detected when fitted, and the extra boards' circuit sensors.

void SENSORS_ReadE41T3();
void SENSORS_ReadE41T3_Realestate();
void SENSORS_ReadE42T3();
void SENSORS_ReadE41C111T3();
void SENSORS_ReadE11T5();
void SENSORS_ReadE41T1();
void SENSORS_ReadBufferTanks();
void SENSORS_ReadE81T81();
void SENSORS_ReadE81T82();
void SENSORS_DetectE31T32();
void SENSORS_CheckCircuitFlowSensors();
void SENSORS_CheckDewPointSensors();
void SENSORS_CheckCircuitHighFlow();
void SENSORS_CheckCircuitRoomSensors();

// ---- Module state, kept from program start: the inits leave it alone.

// How an attenuated temperature follows its sensor. It starts from the sensor task's first valid
// reading: until then the temperature and status hold what the power-up left in them, not a
// reading, and nothing follows them.
struct SENSORS_Attenuation {
    uint8_t first_pass;        // the sensor task's next valid reading is taken at once
    float seconds_per_step;    // seconds between two steps of a tenth of a degree
    uint16_t countdown;        // seconds to the next step
};
constexpr SENSORS_Attenuation SENSORS_ATTENUATION_START{1, 0.0f, 0};
extern SENSORS_Attenuation SENSORS_OutdoorAttenuation;  // E10.T2
extern SENSORS_Attenuation SENSORS_RoomAttenuation;     // E11.T5

// Whether the last value of E81.T81 and of E41.T1 that was not absent lay in its range.
extern uint8_t SENSORS_E81_T81_LastPlausible;
extern uint8_t SENSORS_E41_T1_LastPlausible;
// The acknowledgement of E31.T32 and of E41.T1 as the previous pass left it.
extern uint8_t SENSORS_E31_T32_PreviousAcknowledged;
extern uint8_t SENSORS_E41_T1_PreviousAcknowledged;

// A buffer-tank board delivers its value into the display temperature, where the reader then
// shows the corrected value: the value received and the value shown are held apart, so that the
// correction is applied once to each value received.
struct SENSORS_BoardReading {
    int16_t received;  // the board's last value
    int32_t shown;     // what the reader last left in the display temperature, or SENSORS_NOTHING_SHOWN
};
constexpr int32_t SENSORS_NOTHING_SHOWN = INT32_MIN;
constexpr SENSORS_BoardReading SENSORS_BOARD_READING_START{0, SENSORS_NOTHING_SHOWN};
// E71.T71, E71.T72, E72.T71, E72.T72.
extern SENSORS_BoardReading SENSORS_BufferTankReadings[4];
