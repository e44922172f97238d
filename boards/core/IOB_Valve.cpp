// The mixing valve: PID step, actuator, stop and open, and the three controllers.
#include "IOB_Valve.h"

#include <algorithm>
#include <cmath>

using namespace IOB2741;

namespace {

// Must match the 2 loaded into the SAMPLE timer by the two PID controllers, because the integral
// and derivative terms are scaled by this time.
constexpr float SAMPLE_SECONDS = 2;
constexpr int32_t PULSE_INTERVAL_SECONDS = 20;
constexpr int16_t FULLY_OPEN_PER_MILLE = 1000;

enum NeutralZoneDecision { NEUTRAL_HOLD, NEUTRAL_OPEN, NEUTRAL_CLOSE };

// Both outputs are written together, so a change of direction never leaves the opposite output on.
void DriveValve(IOB_Regulator& r, bool open, bool close)
{
    r.H(VALVE_OPEN) = open ? 1 : 0;
    r.H(VALVE_CLOSE) = close ? 1 : 0;
}

// The demand's fraction is dropped before comparing, so a demand of 42.9 at position 42 holds
// instead of hunting. The exact comparisons with 100 and 0 work because the position moves in
// whole percents. The two end positions have states of their own so that RunSynchronised can keep
// the output on there.
IOB_ValveState StateFor(float demand, float position)
{
    const float target = std::trunc(demand);
    if (target > position) {
        return IOB_VALVE_OPENING;
    }
    if (target < position) {
        return IOB_VALVE_CLOSING;
    }
    if (position == 100) {
        return IOB_VALVE_HELD_OPEN;
    }
    return position == 0 ? IOB_VALVE_HELD_CLOSED : IOB_VALVE_HOLD;
}

void StepPosition(IOB_Regulator& r)
{
    if (r.ValveState == IOB_VALVE_OPENING) {
        r.ValvePosition = std::min(100.0f, r.ValvePosition + 1);
    } else if (r.ValveState == IOB_VALVE_CLOSING) {
        r.ValvePosition = std::max(0.0f, r.ValvePosition - 1);
    }
}

// Moves the estimate by time alone. StepLatch marks a pause under way; when the pause ends, the
// step follows the state worked out in this call, so a demand that reversed meanwhile moves the
// estimate the other way and one that was met leaves it as it is.
void RunSynchronised(IOB_Regulator& r, float demand)
{
    r.ValveState = StateFor(demand, r.ValvePosition);
    const bool moving = r.ValveState == IOB_VALVE_OPENING || r.ValveState == IOB_VALVE_CLOSING;
    int32_t& pause = r.TenthTimer[IOB_Regulator::STEP_PAUSE];
    if (r.StepLatch != 0) {
        if (IOB_RunOut(pause)) {
            StepPosition(r);
            r.StepLatch = 0;
        }
    } else if (moving) {
        // One percent of the running time, in tenths of a second: 120 s gives 12 tenths, so 1.2 s
        // for each percent and 120 s for the full stroke.
        pause = r.R(VALVE_RUNNING_TIME) / 10;
        r.StepLatch = 1;
    }
    const bool open = r.ValveState == IOB_VALVE_OPENING || r.ValveState == IOB_VALVE_HELD_OPEN;
    const bool close = r.ValveState == IOB_VALVE_CLOSING || r.ValveState == IOB_VALVE_HELD_CLOSED;
    DriveValve(r, open, close);
}

// Drives the valve closed for its running time; the position is then known to be 0.
void RunResynchronisation(IOB_Regulator& r)
{
    int32_t& run = r.SecondTimer[IOB_Regulator::RESYNC_RUN];
    // The latch loads the run time once per run; without it each call would restart the run and it
    // would not end. The step latch is cleared too, so that no half-finished step carries over
    // into synchronised running.
    if (r.ResyncLatch == 0) {
        run = r.R(VALVE_RUNNING_TIME);
        r.ResyncLatch = 1;
        r.ValvePosition = 0;
        r.ValveState = IOB_VALVE_HOLD;
        r.StepLatch = 0;
    }
    if (IOB_RunOut(run)) {
        r.Synchronised = 1;
        r.ResyncLatch = 0;
    }
    DriveValve(r, false, true);
}

// Demand capped as the flow nears the curve's maximum: none above the limit's start, less and
// less over the band below it.
float LimitForMaximumFlow(IOB_Regulator& r, float demand)
{
    // With a maximum of 550, a start of 30 and a width of 50 the limit is 520. A flow of 525 gives
    // 0, a flow of 505 gives (520 - 505) * 100 / 30 = 50 percent at most, and a flow of 470 or
    // less leaves the demand alone. The test for a start of 0 also keeps the division defined.
    const int flow = r.R(FLOW_TEMP);
    const int start = r.R(MAX_FLOW_LIMIT_START);
    const int limit = r.R(HEATING_CURVE_MAX) - start;
    if (flow > limit) {
        return 0;
    }
    if (flow > limit - r.R(MAX_FLOW_LIMIT_WIDTH) && start != 0) {
        return std::min(demand, static_cast<float>((limit - flow) * 100 / start));
    }
    return demand;
}

// Pulse length in tenths for a stroke time in minutes; no pulse without a stroke time.
int32_t PulseLength(IOB_Regulator& r, int16_t strokeMinutes)
{
    if (strokeMinutes <= 0) {
        return 0;
    }
    // The 200 is the pulse interval in tenths. A running time of 120 s and a stroke time of 20
    // minutes give 120 * 200 / 1200 = 20 tenths: 2 s in every 20 s, which adds up to the 120 s
    // after 60 pulses.
    return r.R(VALVE_RUNNING_TIME) * 200 / (strokeMinutes * 60);
}

// Compares the flow with a band around the setpoint: a setpoint of 350 and a zone of 40 open below
// 330 and close above 370. The limitation time and the defrost delay hold back opening only;
// closing is always allowed.
NeutralZoneDecision NeutralZoneDecide(IOB_Regulator& r)
{
    const int flow = r.R(FLOW_TEMP);
    const int setpoint = r.R(T1_SETPOINT);
    const int half = r.R(NEUTRALZONE) / 2;
    const bool limiting = r.R(NEUTRALZONE_LIMITATION) != 0;
    int32_t& hold = r.SecondTimer[IOB_Regulator::NEUTRALZONE_HOLD];
    const bool openHeld = (limiting && !IOB_RunOut(hold)) || !IOB_RunOut(r.MinuteTimer[IOB_Regulator::DEFROST_DELAY]);
    NeutralZoneDecision decision = NEUTRAL_HOLD;
    if (flow < setpoint - half && !openHeld) {
        decision = NEUTRAL_OPEN;
    } else if (flow > setpoint + half) {
        decision = NEUTRAL_CLOSE;
    }
    // While the flow still rises, opening waits for the limitation time.
    if (!limiting) {
        // Clearing the time here keeps a leftover wait from blocking opening when the limitation
        // is switched on later.
        hold = 0;
    } else if (decision == NEUTRAL_OPEN && flow > r.LastFlow) {
        decision = NEUTRAL_HOLD;
        if (IOB_RunOut(hold)) {
            hold = r.R(NEUTRALZONE_LIMITATION_TIME) * 60;
        }
    }
    // With a maximum of 550, a width of 50 and a start of 30, a flow above 470 no longer opens the
    // valve, and one above 500 closes it whatever was decided before.
    const int maximum = r.R(HEATING_CURVE_MAX) - r.R(MAX_FLOW_LIMIT_WIDTH);
    if (decision == NEUTRAL_OPEN && flow > maximum - r.R(MAX_FLOW_LIMIT_START)) {
        decision = NEUTRAL_HOLD;
    }
    // Stored on every call, not only when a pulse starts, so a rise is measured from one call to
    // the next.
    r.LastFlow = flow;
    return flow > maximum ? NEUTRAL_CLOSE : decision;
}

// The decision is worked out on every call but used only when the interval runs out. The position
// estimate lives in the PID_ACTUAL register itself, in per mille, and ValvePosition is left alone.
void NeutralZonePulse(IOB_Regulator& r, NeutralZoneDecision decision)
{
    int32_t& pulse = r.TenthTimer[IOB_Regulator::NEUTRALZONE_PULSE];
    int32_t& interval = r.SecondTimer[IOB_Regulator::NEUTRALZONE_PULSE_INTERVAL];
    int16_t& position = r.R(PID_ACTUAL);
    // The first call only starts the interval, so no pulse is given before the first 20 s have
    // passed.
    if (r.FirstPulse != 0) {
        interval = PULSE_INTERVAL_SECONDS;
        r.FirstPulse = 0;
    }
    if (IOB_RunOut(interval)) {
        int32_t length = 0;
        if (decision == NEUTRAL_OPEN) {
            length = PulseLength(r, r.R(VALVE_OPEN_TIME));
            // The estimate moves half the pulse length: a pulse of 20 tenths counts as 10 per
            // mille. It is held at 1000 here and at 0 when closing.
            position = static_cast<int16_t>(std::min<int32_t>(position + length / 2, FULLY_OPEN_PER_MILLE));
        } else if (decision == NEUTRAL_CLOSE) {
            length = PulseLength(r, r.R(VALVE_CLOSE_TIME));
            position = static_cast<int16_t>(std::max<int32_t>(position - length / 2, 0));
        }
        DriveValve(r, decision == NEUTRAL_OPEN, decision == NEUTRAL_CLOSE);
        pulse = length;
        interval = PULSE_INTERVAL_SECONDS;
    }
    if (IOB_RunOut(pulse)) {
        DriveValve(r, false, false);
    }
}

}  // namespace

float IOB_PidStep(IOB_PidState& state, float measurement, float setpoint, float P, float I, float D, float minimum,
                  float maximum, float previousOutput, float sampleTime)
{
    const float e = setpoint * 0.1f - measurement * 0.1f;
    const float Ti = I * 0.1f;
    const float Td = D * 0.1f;
    const float Kp = P * 0.1f;
    const float integral = Ti > 0 ? sampleTime * e / Ti : 0;
    const float derivative = sampleTime > 0 ? (e - 2 * state.e1 + state.e2) * Td / sampleTime : 0;
    const float range = maximum == minimum ? 100 : maximum - minimum;
    const float step = (e - state.e1 + integral + derivative) * Kp * 100 / range;
    const float percent = std::clamp(step + (previousOutput - minimum) * 100 / range, 0.0f, 100.0f);
    // The older error must be saved before the newer one overwrites it.
    state.e2 = state.e1;
    state.e1 = e;
    return minimum + percent * range / 100;
}

void IOB_ValveActuator(IOB_Regulator& r, float demand)
{
    if (r.Synchronised != 0) {
        RunSynchronised(r, demand);
    } else {
        RunResynchronisation(r);
    }
    // Percent become per mille in the registers: a position of 43 is reported as 430.
    r.R(PID_ACTUAL) = static_cast<int16_t>(IOB_Truncate(r.ValvePosition * 10));
    r.R(PID_SETPOINT) = static_cast<int16_t>(IOB_Truncate(demand * 10.0));
}

void IOB_ValveStop(IOB_Regulator& r)
{
    // The actuator still runs, so a resynchronisation already begun goes on; the lines after it
    // then override its outputs and its report.
    IOB_ValveActuator(r, 0);
    DriveValve(r, false, true);
    r.R(PID_ACTUAL) = 0;
    r.R(PID_SETPOINT) = 0;
    r.ValvePosition = 0;
    r.PidOutput = 0;
}

void IOB_ValveFullyOpen(IOB_Regulator& r)
{
    // Only the outputs and the reported values change. ValvePosition and PidOutput stay as they
    // were, and the next actuator call reports from them again.
    DriveValve(r, true, false);
    r.R(PID_ACTUAL) = FULLY_OPEN_PER_MILLE;
    r.R(PID_SETPOINT) = FULLY_OPEN_PER_MILLE;
}

void IOB_HeatingValvePid(IOB_Regulator& r)
{
    // The last output in whole percents, kept as the ceiling during the defrost delay: from 43.7
    // the output may fall but not rise above 43.
    const float before = std::trunc(r.PidOutput);
    int32_t& resyncWait = r.MinuteTimer[IOB_Regulator::RESYNC_WAIT];
    int32_t& sample = r.SecondTimer[IOB_Regulator::SAMPLE];
    const bool resyncsDaily = r.R(AIR_CALIBRATION) == 0 && r.R(CONNECTED_OUTPUT) == 0;
    if (r.Synchronised == 0) {
        resyncWait = IOB_Regulator::RESYNC_INTERVAL_MINUTES;
        r.PidOutput = 0;
    } else if (resyncsDaily && IOB_RunOut(resyncWait)) {
        resyncWait = IOB_Regulator::RESYNC_INTERVAL_MINUTES;
        r.Synchronised = 0;
        // The output is zeroed during the closing run, so its whole percents are kept here. An
        // output of 43.7 is saved as 43, and the first sample after the run continues from 43
        // instead of from 0.
        r.SavedDemand = static_cast<int16_t>(IOB_Truncate(r.PidOutput));
    } else if (IOB_RunOut(sample)) {
        sample = 2;
        if (r.SavedDemand > 0) {
            r.PidOutput = r.SavedDemand;
            r.SavedDemand = 0;
        }
        const float previous = r.PidOutput;
        r.PidOutput = IOB_PidStep(r.PidState, r.R(FLOW_TEMP), r.R(T1_SETPOINT), r.R(PID_P), r.R(PID_I), r.R(PID_D),
                                  r.R(PID_MIN), r.R(PID_MAX), previous, SAMPLE_SECONDS);
        // Calibrating on air: a settled controller at its setpoint is put in the middle.
        const bool settled = std::fabs(r.PidOutput - previous) < 0.2f && r.R(FLOW_TEMP) == r.R(T1_SETPOINT);
        if (r.R(CONNECTED_OUTPUT) == 0 && r.R(AIR_CALIBRATION) != 0 && settled) {
            r.PidOutput = 50;
            r.ValvePosition = 50;
        }
    }
    if (!IOB_RunOut(r.MinuteTimer[IOB_Regulator::DEFROST_DELAY])) {
        r.PidOutput = std::min(r.PidOutput, before);
    }
    // The limited value is stored back, so the next incremental step starts from what the valve
    // was really asked for.
    r.PidOutput = LimitForMaximumFlow(r, r.PidOutput);
    IOB_ValveActuator(r, r.PidOutput);
}

void IOB_NeutralZoneControl(IOB_Regulator& r)
{
    NeutralZonePulse(r, NeutralZoneDecide(r));
}

void IOB_CoolingValvePid(IOB_Regulator& r)
{
    int32_t& resyncWait = r.MinuteTimer[IOB_Regulator::RESYNC_WAIT];
    int32_t& sample = r.SecondTimer[IOB_Regulator::SAMPLE];
    if (r.Synchronised == 0) {
        r.PidOutput = 0;
    } else if (IOB_RunOut(resyncWait)) {
        resyncWait = IOB_Regulator::RESYNC_INTERVAL_MINUTES;
        r.Synchronised = 0;
    } else if (IOB_RunOut(sample)) {
        sample = 2;
        const int setpoint = r.R(COOLING_SETPOINT);
        // The measurement is mirrored about the setpoint to reverse the controller's direction: a
        // setpoint of 180 and a flow of 200 give 160, an error of +2.0 degrees, which opens the
        // valve.
        r.PidOutput = IOB_PidStep(r.PidState, static_cast<float>(2 * setpoint - r.R(FLOW_TEMP)), setpoint, r.R(PID_P),
                                  r.R(PID_I), r.R(PID_D), r.R(PID_MIN), r.R(PID_MAX), r.PidOutput, SAMPLE_SECONDS);
    }
    IOB_ValveActuator(r, r.PidOutput);
}
