// The circulation pumps: the heating circuit pump E11.G1, the heat-carrier pump G2 and brine pump
// (or, on air/water units, fan) G3 of each unit E21..E24, the hot-water circulation pump E41.G6,
// the charge and buffer pumps G7A and G7B of the real-estate plants and the pumps G71 of the two
// extra circuits E71 and E72. Each pump output is a byte variable, 1 = on.
#pragma once

#include <cstdint>

#include "core/sysvar/packed_ptr.h"
#include "core/task.h"

// Configurations 0, 1, 2, 3, 7, 8 (L/W) and 4, 5, 6, 9, 10 (A/W).
extern const TaskDescriptor CIRCULATION_Task_LW;
extern const TaskDescriptor CIRCULATION_Task_AW;

// A temperature sensor as the pumps read it: its status (1 = usable) and its temperature.
struct CirculationSensor {
    const uint8_t* status;
    PackedPtr<const int16_t> temperature;  // tenths of a degree
};

// What the pumps of one heat-pump unit go by.
struct CirculationUnit {
    const uint8_t* compressor;        // COMPRESSOR_E2n_E1
    uint8_t* previous_compressor;     // the compressor output the last G2 pass saw
    uint8_t* g2;                      // CIRCULATION_E2n_G2_DIGITAL
    uint8_t* g3;                      // CIRCULATION_E2n_G3_DIGITAL
    uint8_t* g2_blocked;              // G2 stopped for a high flow temperature
    CirculationSensor t8, t9, t10;    // SENSORS_E2n_T8, _T9, _T10
    uint8_t g2_run_on_timer;          // TIMER_CIRCULATION_E2n_G2_TEMP_BLOCK
    uint8_t start_delay_timer;        // TIMER_COMPRESSOR_E2n_START_DELAY
    uint8_t brine_timer;              // TIMER_ENVELOPE_BRINE_E2n_G3
    const uint8_t* defrost_fan;       // DEFROST_E2n_FAN
    const uint8_t* defrost_battery;   // DEFROST_E2n_BATTERY
    const uint8_t* heater_triacs;     // ADDITIONAL_E73_En_TRIACS, the unit's heater board
    const uint8_t* heater_relays;     // ADDITIONAL_E73_En_RELAYS
    PackedPtr<const uint16_t> heater_signal;  // ADDITIONAL_ELECTRIC_SIGNAL_n, the power signal of that board
};

constexpr uint8_t CIRCULATION_UNIT_COUNT = 4;
extern const CirculationUnit CIRCULATION_Unit[CIRCULATION_UNIT_COUNT];

// The module's own state, all clear at program start and kept over init and exit: the optimised
// G1 in its pause, and per unit the last compressor output seen and the G2 high-temperature block.
extern uint8_t CIRCULATION_G1Pause;
extern uint8_t CIRCULATION_PreviousCompressor[CIRCULATION_UNIT_COUNT];
extern uint8_t CIRCULATION_G2Blocked[CIRCULATION_UNIT_COUNT];

// ---- Task entries.

// The G1 timer stopped at 40 minutes; each G2 run-on timer set (1 minute in the real-estate
// configurations, 5 otherwise) and made done, so that no pump runs on after a change.
void CIRCULATION_Init();
// Every pump off and the module's timers stopped; the exits of both records are the same.
void CIRCULATION_Exit_LW();
void CIRCULATION_Exit_AW();
// G1, every G2, G6, G7A, G7B and both G71 off, the G1 and run-on timers stopped (G3 untouched).
void CIRCULATION_ClearOutputs();
// The L/W run, and the first step of the A/W run: manual operation or the exercise run alone
// when the controller is in them, the pump rules otherwise.
void CIRCULATION_Run();
// CIRCULATION_Run, then the A/W rule for G3 and the inversion of G71.
void CIRCULATION_Run_AW();

// ---- Steps, each callable on its own.

// Manual operation: G2 on for a running compressor or heater board, L/W G3 for a running
// compressor; nothing is switched off.
void CIRCULATION_ManualOperation();
// The exercise run: the pumps off but the one the current step exercises.
void CIRCULATION_Exercise();
// E11.G1: on in the heating season or while cooling, in the optimised mode with a 10-minute pause
// every 10 minutes after 40 minutes without a heating request; on throughout screed drying.
void CIRCULATION_ControlG1();
// The heat-carrier pumps: with the compressor or the additional heat, while T1 is broken, in the
// heating season when set to run continually, and for the run-on after a compressor stop (and, on
// A/W units, in cold weather); stopped while the unit's flow temperatures are too high.
void CIRCULATION_ControlG2();
// The L/W brine pumps, with the compressor and its start delay and at the other requests.
void CIRCULATION_ControlG3();
// The A/W fans G3: with the compressor or the defrost fan, never in the battery phase.
void CIRCULATION_ControlG3_AW();
// E41.G6 in the hot-water circulation's four daily windows.
void CIRCULATION_ControlG6();
// E41.G7A, charging the tank; E41.G7B, charging the buffer cylinder.
void CIRCULATION_ControlG7A();
void CIRCULATION_ControlG7B();
// The extra circuits' pumps G71, by temperature or by difference.
void CIRCULATION_ControlG71();
// An inverted G71 output turned over; not in manual operation, where the output is set by hand.
void CIRCULATION_InvertG71();
