// The small optional board's own regulator: its record (countdowns, valve estimate, latches)
// over the board's register file, the countdowns' steps and the functions reachable by number.
#pragma once

#include <cstdint>

#include "IOB_Registers.h"

// The last and the one-before-last control error of the valve controller.
struct IOB_PidState {
    float e1 = 0;
    float e2 = 0;
};

// Valve states of the three-point actuator.
enum IOB_ValveState : uint8_t {
    IOB_VALVE_HOLD,
    IOB_VALVE_OPENING,
    IOB_VALVE_CLOSING,
    IOB_VALVE_HELD_OPEN,    // at 100 %
    IOB_VALVE_HELD_CLOSED,  // at 0 %
};

struct IOB_Regulator {
    // Minute countdowns.
    static constexpr int CHANGEOVER_DELAY = 0;  // heating to cooling
    static constexpr int DEFROST_DELAY = 1;
    static constexpr int RESYNC_WAIT = 2;       // to the next valve resynchronisation
    static constexpr int SEASON_START = 3;
    static constexpr int SEASON_STOP = 4;
    // Second countdowns.
    static constexpr int SAMPLE = 0;            // the valve controller's 2 s sampling
    static constexpr int RESYNC_RUN = 1;
    static constexpr int NEUTRALZONE_HOLD = 2;
    static constexpr int NEUTRALZONE_PULSE_INTERVAL = 3;
    static constexpr int FREEZEGUARD_DELAY = 4;
    static constexpr int DEW_POINT_ALARM_DELAY = 5;
    static constexpr int T2_ALARM_DELAY = 6;
    static constexpr int ATTENUATION_GATE = 8;
    // Tenth-second countdowns.
    static constexpr int STEP_PAUSE = 0;
    static constexpr int NEUTRALZONE_PULSE = 1;

    static constexpr int32_t RESYNC_INTERVAL_MINUTES = 1440;
    static constexpr uint8_t NO_SYSTEM_TYPE = 250;
    static constexpr uint8_t NO_ROOM_SOURCE = 255;

    // A countdown at 0 or below has run out and stays there.
    int32_t MinuteTimer[5]{};
    int32_t SecondTimer[9]{};
    int32_t TenthTimer[2]{};

    IOB_RegisterFile* Board = nullptr;
    float ValvePosition = 0;  // percent the valve is estimated open
    IOB_PidState PidState;
    uint8_t Synchronised = 0;  // 0 makes the actuator run a resynchronisation first
    float PidOutput = 0;       // percent the controller demands
    int16_t SavedDemand = 0;   // kept across a resynchronisation
    IOB_ValveState ValveState = IOB_VALVE_HOLD;
    uint8_t StepLatch = 0;
    uint8_t ResyncLatch = 0;
    int32_t LastFlow = 500;
    uint8_t FirstPulse = 1;
    uint8_t FreezeActive = 0;
    uint8_t SystemTypeSeen = NO_SYSTEM_TYPE;
    uint16_t KnobFilter = 0;
    uint8_t CoolingBlocked = 1;
    uint8_t CoolingAllowed = 0;
    uint8_t DewPointLatch = 0;
    uint8_t T2Latch = 0;
    uint8_t RoomSource = NO_ROOM_SOURCE;
    int32_t RoomSetpoint = 200;
    uint8_t ChangeoverLatch = 0;
    float StepInterval = 0;      // seconds per tenth-degree step of the attenuated room temperature
    uint32_t StepCountdown = 0;

    // Register n of the board: hardware (H) or system (R).
    int16_t& H(uint16_t n) { return Board->IOB_HWVAR[n]; }
    int16_t& R(uint16_t n) { return Board->IOB_SYSVAR[n]; }
};

// Whether a countdown has run out.
inline bool IOB_RunOut(int32_t countdown)
{
    return countdown <= 0;
}

// A computed value truncated toward zero into 32 bits; beyond the range it is held at the ends
// and a value that is no number gives 0, so that bus-written registers never make a
// conversion undefined.
int32_t IOB_Truncate(double value);

// Puts the record into its starting state over `board`'s registers.
void IOB_RegulatorInit(IOB_Regulator& regulator, IOB_RegisterFile& board);

// One step of each countdown of a kind; those at 0 or below stay.
void IOB_TenthTick(IOB_Regulator& regulator);
void IOB_SecondTick(IOB_Regulator& regulator);
void IOB_MinuteTick(IOB_Regulator& regulator);

// Functions by number: 0 cooling demand, 1 cooling setpoint, 2 dew-point sensor alarm,
// 3 cooling freeze guard, 4 brine sensor alarm, 8 valve stop, 9 flow setpoint, 10 room sensor
// of the cooling board. 5..7 are the board's outputs (IOB_ExecuteFunction); others do nothing.
void IOB_RunFunction(IOB_Regulator& regulator, uint8_t function);
