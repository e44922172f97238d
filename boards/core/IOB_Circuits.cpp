// The heating circuit's and the cooling circuit's steps.
#include "IOB_Circuits.h"

#include "IOB_Cooling.h"
#include "IOB_Inputs.h"
#include "IOB_Setpoints.h"
#include "IOB_Valve.h"

using namespace IOB2741;

namespace {

constexpr int16_t MODE_HEATING = 1;
constexpr int16_t MODE_HEATING_AND_COOLING = 2;
constexpr int16_t MODE_COOLING = 3;
constexpr int16_t BRAND_WITH_PARALLEL_OFFSET = 4;  // this brand shifts the curve and has no neutral zone
// Carries on from the calendar's modes 0 to 2; the calendar leaves the program state unchanged for
// it.
constexpr int16_t PROGRAM_MODE_OFF = 3;
constexpr int16_t EXERCISE_HEATING_VALVE = 23;
constexpr int16_t EXERCISE_COOLING_VALVE = 22;

void StopWithoutStep(IOB_Regulator& r)
{
    IOB_ValveStop(r);
    r.StepLatch = 0;
}

// Under manual operation the valve follows the controller's manual outputs; true then.
bool FollowManualOperation(IOB_Regulator& r)
{
    if (r.R(MAN_OP_ACTIVE) != 0) {
        r.H(VALVE_OPEN) = r.R(MAN_OP_VALVE_OPEN);
        r.H(VALVE_CLOSE) = r.R(MAN_OP_VALVE_CLOSE);
        return true;
    }
    // Cleared while manual operation is off, so a command left from the last time cannot move the
    // valve when it is switched on again.
    r.R(MAN_OP_VALVE_OPEN) = 0;
    r.R(MAN_OP_VALVE_CLOSE) = 0;
    return false;
}

// The first matching case decides: cooling, then the reasons to stop, then the neutral zone, then
// heating. MODE_COOLING never heats: without active cooling it falls through to the stop.
void DriveHeatingValveByMode(IOB_Regulator& r)
{
    const int16_t mode = r.R(MIXING_VALVE_MODE);
    const bool cools = mode == MODE_HEATING_AND_COOLING || mode == MODE_COOLING;
    if (cools && r.R(COOLING_ACTIVE) != 0 && r.R(COOLING_ACTIVE_LOCAL) != 0) {
        r.R(T1_SETPOINT) = r.R(COOLING_SETPOINT);
        if (IOB_ExternalBlock(r, false)) {
            IOB_ValveStop(r);
        } else {
            IOB_CoolingValvePid(r);
        }
    } else if ((mode != MODE_HEATING && mode != MODE_HEATING_AND_COOLING) || r.R(PROGRAM_MODE) == PROGRAM_MODE_OFF ||
               IOB_ExternalBlock(r, false)) {
        IOB_ValveStop(r);
    } else if (r.R(USE_NEUTRALZONE) != 0 && r.R(BRAND_PARAMETER) != BRAND_WITH_PARALLEL_OFFSET) {
        IOB_NeutralZoneControl(r);
    } else if (r.R(COOLING_ACTIVE) != 0 && r.R(COOLING_ACTIVE_LOCAL) == 0) {
        // Cooling runs for the controller but not for this circuit, so the heating PID is kept
        // out.
        StopWithoutStep(r);
    } else {
        IOB_HeatingValvePid(r);
    }
}

// The heating circuit's freeze guard: below its start temperature for the delay it holds the
// valve open until the flow is back above its stop temperature. True while it holds.
bool HeatingFreezeGuard(IOB_Regulator& r)
{
    const int16_t flow = r.R(FLOW_TEMP);
    int32_t& delay = r.SecondTimer[IOB_Regulator::FREEZEGUARD_DELAY];
    if (flow >= r.R(SHUNT_FREEZEGUARD_START_TEMP)) {
        // The delay is reloaded at each reading at or above the start temperature, so only an
        // unbroken cold spell opens the valve. With start 50 and stop 100, an open valve is still
        // held at 70 and released at 100.
        delay = r.R(SHUNT_FREEZEGUARD_DELAY) * 60;
        if (r.FreezeActive != 0 && flow >= r.R(SHUNT_FREEZEGUARD_STOP_TEMP)) {
            r.FreezeActive = 0;
            r.R(FREEZEGUARD_ACTIVE) = 0;
        }
    } else if (IOB_RunOut(delay)) {
        r.FreezeActive = 1;
        r.R(FREEZEGUARD_ACTIVE) = 1;
    }
    if (r.FreezeActive != 0) {
        IOB_ValveFullyOpen(r);
    }
    return r.FreezeActive != 0;
}

}  // namespace

// The mode's choice comes first and the checks after it override it, so their order is their
// priority. Setpoints and the cooling decision must be ready before DriveHeatingValveByMode reads
// them.
void IOB_ShuntControl(IOB_Regulator& r)
{
    IOB_ReadSensorsShunt(r);
    IOB_HeatingCurve(r);
    if (r.R(BRAND_PARAMETER) == BRAND_WITH_PARALLEL_OFFSET) {
        r.R(T1_SETPOINT) = static_cast<int16_t>(r.R(T1_SETPOINT) + r.R(CURVE_PARALLEL_OFFSET));
    }
    // Reloaded throughout the defrost, so the delay counts from its end.
    if (r.R(DEFROST_RUNNING) != 0 && r.R(DEFROST_DELAY_TIME) > 0) {
        r.MinuteTimer[IOB_Regulator::DEFROST_DELAY] = r.R(DEFROST_DELAY_TIME);
    }
    IOB_FlowSetpoint(r);
    IOB_CoolingDemand(r, false);
    IOB_CoolingSetpoint(r);
    IOB_HighTempGuard(r);
    DriveHeatingValveByMode(r);

    if (r.R(Ex_T1_ALARM) != 0 || r.R(HIGHTEMP_BLOCK_ACTIVE) != 0) {
        IOB_ValveStop(r);
        return;
    }
    // Placed after the alarm and the high-temperature block, so manual operation cannot override
    // those, but it does bypass the checks below.
    if (FollowManualOperation(r)) {
        return;
    }
    if (r.R(SCREED_DRYING) != 0) {
        IOB_ValveFullyOpen(r);
        return;
    }
    // Tested before the freeze guard, which relies on the flow temperature.
    if (!IOB_FlowSensorValid(r)) {
        IOB_ValveStop(r);
        return;
    }
    if (HeatingFreezeGuard(r)) {
        return;
    }
    if (r.R(HEATING_SEASON) == 0 && r.R(COOLING_ACTIVE_LOCAL) == 0) {
        IOB_ValveStop(r);
    }
    // Comes last so that the exercise also runs outside the season; a step for anything but this
    // valve keeps it stopped.
    if (r.R(EXERCISE_STEP) > 0) {
        if (r.R(EXERCISE_STEP) == EXERCISE_HEATING_VALVE) {
            IOB_ValveFullyOpen(r);
        } else {
            IOB_ValveStop(r);
        }
    }
}

void IOB_CoolingControl(IOB_Regulator& r, uint8_t address)
{
    constexpr uint8_t PRIMARY_ADDRESS = 0;
    IOB_ReadSensorsCooling(r);
    IOB_SelectRoomSensorCooling(r);
    IOB_RoomSetpoint(r);
    IOB_RoomInfluence(r);
    IOB_CoolingDemand(r, true);
    IOB_CoolingSetpoint(r);
    r.R(T1_SETPOINT) = r.R(COOLING_SETPOINT);
    IOB_BrineSensorAlarm(r);
    // Other addresses leave COOLING_FREEZEGUARD as they find it, though the valve decision below
    // still obeys it.
    if (address == PRIMARY_ADDRESS) {
        IOB_CoolingFreezeGuard(r);
    }

    if (FollowManualOperation(r)) {
        return;
    }
    if (!IOB_FlowSensorValid(r)) {
        IOB_ValveStop(r);
    }
    if (IOB_ExternalBlock(r, true)) {
        // IOB_CoolingDemand decides this again in the next step, but with room control a room
        // inside the band then stays without cooling.
        r.R(COOLING_ACTIVE_LOCAL) = 0;
        IOB_ValveStop(r);
        return;
    }
    if (r.R(EXERCISE_STEP) > 0) {
        if (r.R(EXERCISE_STEP) == EXERCISE_COOLING_VALVE) {
            IOB_ValveFullyOpen(r);
            return;
        }
        IOB_ValveStop(r);
    }
    if (r.R(COOLING_ACTIVE_LOCAL) == 0 || r.R(COOLING_FREEZEGUARD) != 0) {
        StopWithoutStep(r);
    } else {
        IOB_CoolingValvePid(r);
    }
}
