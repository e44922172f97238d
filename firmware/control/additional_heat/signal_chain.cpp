// Additional heat: the power demand, in tenths of a percent of full power, from PID channel 1
// through the normal signal and the selected signal to the limited signal: the hold around
// defrosts, the ramps of additional heat alone, extra hot water and the pool, the flow-temperature
// limitation as the flow nears its maximum, and the power limits beside a compressor.
#include <algorithm>
#include <iterator>

#include "control/additional_heat/additional_heat.h"
#include "core/alert/alert.h"
#include "core/configuration.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

// Builds the power demand for additional heat in stages that pass values on through shared
// variables. The regulator output or a ramp output becomes the normal signal, selection then
// merges in the signals of additional heat alone and the pool, and the limitation stage writes the
// final value. Control also runs backwards: the flow, power and defrost flags set further down the
// chain hold or preset the PID and freeze or restart the ramp. The normal signal is rewritten on
// each calculation, so its overrides must run after that calculation and before the selection.
uint8_t ADDITIONAL_HEAT_T8Limited = 0;
// Latched when a power limit cuts the signal. It stays set until the PID signal has dropped a
// margin below the limit, and meanwhile it stops the ramp from stepping.
uint8_t ADDITIONAL_HEAT_EffectLimited = 0;
uint8_t ADDITIONAL_HEAT_DefrostHold = 0;
// The ceiling for the PID signal while the defrost hold is on. It starts as the limited signal at
// the moment the hold begins and can only move down until the release.
uint16_t ADDITIONAL_HEAT_DefrostHoldSignal = 0;
// Defrost state of each unit as the last pass saw it, which lets the end of a defrost be
// recognised.
uint8_t ADDITIONAL_HEAT_PrevDefrost[ADDITIONAL_HEAT_UNIT_COUNT] = {};
uint16_t ADDITIONAL_HEAT_XdhwSignal = 0;
// Each limitation has its own record, so the slope, entry signal and previous temperature of one
// never mix with those of the other. The limited signal and the T8 flag are shared by both.
ADDITIONAL_HEAT_Limitation ADDITIONAL_HEAT_PlainLimitation{};
ADDITIONAL_HEAT_Limitation ADDITIONAL_HEAT_CurveMaxLimitation{};
ADDITIONAL_HEAT_Ramp ADDITIONAL_HEAT_RampGenerator{};

namespace {

constexpr uint16_t kFullSignal = 1000;         // tenths of a percent
constexpr int32_t kEffectReleaseMargin = 30;  // the PID must fall 3.0 % below a power limit
constexpr uint8_t kOperatingStateXdhw = 2;    // TILLSKOTT_DRIFTTILLSTAND: extra hot water alone

bool Set(uint8_t flag) { return flag != 0; }
bool Electric() { return CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC); }
bool External() { return CONFIGURATION_IsIn(CONFIGURATIONS_EXTERNAL); }
bool FixedTemperature() { return CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE); }

// Negative results become 0 instead of wrapping to a large demand. The upper bound is that of the
// type, not full power, so values above 1000 pass.
uint16_t ToSignal(int32_t value) { return static_cast<uint16_t>(std::clamp<int32_t>(value, 0, UINT16_MAX)); }

void HoldPid(uint8_t hold)
{
    if (hold != 0) {
        PID_Hold(ADDITIONAL_HEAT_PID_CHANNEL);
    } else {
        PID_Release(ADDITIONAL_HEAT_PID_CHANNEL);
    }
}

// The PID works in whole percent and the signals in tenths, so an output of 45 becomes 450.
uint16_t PidSignal() { return ToSignal(PID_GetOutput(ADDITIONAL_HEAT_PID_CHANNEL) * 10); }

// The hold left behind here is also a marker: CalcSignalPID looks for a held channel to know that
// it must release it before regulating again.
void ResetPid()
{
    PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, 0);
    PID_Hold(ADDITIONAL_HEAT_PID_CHANNEL);
}

// A running compressor with the valve set counts as making hot water instead, see LimitSignalDHW.
bool UnitHeats(const AdditionalHeatUnit& unit) { return Set(*unit.compressor) && !Set(*unit.valve); }

void HoldSignal()
{
    // Only the first call captures the signal. Later passes of the same defrost must not overwrite
    // it, or the ceiling would drift with the signal it is meant to bound.
    if (!Set(ADDITIONAL_HEAT_DefrostHold)) {
        ADDITIONAL_HEAT_DefrostHoldSignal = variable.ADDITIONAL_SIGNAL_LIMITATION;
        ADDITIONAL_HEAT_DefrostHold = 1;
    }
}

void ReleaseHold()
{
    ADDITIONAL_HEAT_DefrostHold = 0;
    ADDITIONAL_HEAT_DefrostHoldSignal = 0;
}

void DefrostingUnit(uint8_t defrosting)
{
    const bool another_heats = std::any_of(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit),
                                           [&](const AdditionalHeatUnit& unit) {
                                               return &unit != &ADDITIONAL_HEAT_Unit[defrosting] && UnitHeats(unit);
                                           });
    // A delay of 0 switches the hold off during the defrost as well, not just after it. Another
    // unit that is heating also makes the hold unnecessary.
    if (variable.ADDITIONAL_DELAY_TIME_AFTER_DEFROST == 0 || another_heats) {
        ReleaseHold();
    } else {
        HoldSignal();
    }
}

// After a defrost the hold lasts its delay on every unit whose compressor runs.
void AfterDefrosts()
{
    bool any_running = false;
    for (uint8_t unit = 0; unit < ADDITIONAL_HEAT_UNIT_COUNT; ++unit) {
        if (!Set(*ADDITIONAL_HEAT_Unit[unit].compressor)) {
            continue;
        }
        any_running = true;
        // True only in the first pass after a defrost, since the caller then stores the new state.
        // Later passes leave the hold alone until the timer is done.
        if (Set(ADDITIONAL_HEAT_PrevDefrost[unit]) && variable.ADDITIONAL_DELAY_TIME_AFTER_DEFROST != 0) {
            TIMER_Resume(TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY);
            HoldSignal();
        } else if (TIMER_IsDone(TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY)) {
            ReleaseHold();
            TIMER_Reset(TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY);
        }
    }
    // With every compressor stopped the hold ends at once, whatever is left of the delay.
    if (!any_running) {
        TIMER_Stop(TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY);
        ReleaseHold();
    }
}

// The limitation applies to the electric kind outside extra hot water, and to the external kind
// with E21's valve on heating; never to the fixed-temperature kind.
bool LimitationApplies()
{
    return (!Set(variable.XDHW_REQUEST) && Electric()) || (External() && !Set(variable.D_VALVE_E21_Q21));
}

// The power limits beside and without a compressor, and during hot water.
void LimitEffect()
{
    const uint32_t with_compressor = ADDITIONAL_HEAT_EffectLimit(variable.ADDITIONAL_EFFECT_LIMITATION_COMPRESSOR);
    const uint32_t alone = ADDITIONAL_HEAT_EffectLimit(variable.ADDITIONAL_EFFECT_LIMITATION_NO_COMPRESSOR);
    const uint32_t hot_water = ADDITIONAL_HEAT_EffectLimit(variable.ADDITIONAL_EFFECT_LIMITATION_DHW);
    const bool xdhw = Set(variable.XDHW_REQUEST);
    const bool compressor = Set(ADDITIONAL_HEAT_CompressorRunning);
    uint32_t limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
    // This hot-water cap is a plain minimum. It does not set the latch or touch the PID, and it
    // applies even while the flow limitation is active.
    if ((xdhw || Set(variable.DHW_E21_REQUEST)) && Set(variable.COMPRESSOR_E21_E1)) {
        limitation = std::min(limitation, hot_water);
    }
    variable.ADDITIONAL_SIGNAL_LIMITATION = ToSignal(static_cast<int32_t>(limitation));
    // While the flow limitation rules the signal, the power latch is neither set nor released.
    if (Set(ADDITIONAL_HEAT_T8Limited)) {
        return;
    }
    uint32_t limit = 0;
    // Beside a compressor the first limit applies, except for additional heat alone without extra
    // hot water. The second covers additional heat alone, and extra hot water without a
    // compressor. A signal equal to its limit does not trip either.
    if (limitation > with_compressor && compressor && (!Set(variable.ADDITIONAL_ONLY) || xdhw)) {
        limit = with_compressor;
    } else if (limitation > alone && (Set(variable.ADDITIONAL_ONLY) || (xdhw && !compressor))) {
        limit = alone;
    } else {
        if (Set(ADDITIONAL_HEAT_EffectLimited)) {
            const uint32_t held = compressor ? with_compressor : alone;
            // With a limit of 666 the latch opens once the PID signal is 636 or less; until then
            // the output stays at 666. The gap prevents toggling around the limit. The arithmetic
            // is signed because a limit under 30 would wrap if unsigned.
            if (static_cast<int32_t>(variable.ADDITIONAL_SIGNAL_PID) <= static_cast<int32_t>(held) - kEffectReleaseMargin) {
                ADDITIONAL_HEAT_EffectLimited = 0;
            } else {
                variable.ADDITIONAL_SIGNAL_LIMITATION = ToSignal(static_cast<int32_t>(held));
            }
        }
        return;
    }
    variable.ADDITIONAL_SIGNAL_LIMITATION = ToSignal(static_cast<int32_t>(limit));
    ADDITIONAL_HEAT_EffectLimited = 1;
    // Pulls the regulator back to the limit so that it does not go on from a higher value. The PID
    // takes whole percent: a limit of 666 presets 66, which reads back as 660 and is still above
    // the release point of 636.
    PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, static_cast<int16_t>(std::min<uint32_t>(limit / 10, INT16_MAX)));
}

// How a limitation takes the signal down inside its zone.
struct LimitationRule {
    ADDITIONAL_HEAT_Limitation& record;
    bool off_without_width;  // a zone width of 0 switches the limitation off
    bool only_falls;         // inside the zone the limitation never rises
};

// The warmer of the two temperatures decides. With a maximum of 600 and settings of 20 and 50, the
// zone runs from 530 to 580: below it the signal passes, inside it the signal falls along a line,
// and from 580 it is 0.
void Limit(const LimitationRule& rule, int16_t temp_a, int16_t temp_b, int32_t maximum, uint8_t max_temp_setting,
           uint8_t start_temp_setting)
{
    ADDITIONAL_HEAT_Limitation& record = rule.record;
    const int32_t m = std::max(temp_a, temp_b);
    const int32_t upper = maximum - max_temp_setting;
    const int32_t lower = upper - start_temp_setting;
    const uint16_t signal = variable.ADDITIONAL_SIGNAL;
    if (!LimitationApplies()) {
        variable.ADDITIONAL_SIGNAL_LIMITATION = signal;
        ADDITIONAL_HEAT_T8Limited = 0;
        // Makes the first pass below the zone, once the limitation applies again, leave the signal
        // and flags as they were.
        record.skip_once = 1;
    } else if (start_temp_setting == 0 && rule.off_without_width) {
        // No limitation: the signal passes as it is.
        variable.ADDITIONAL_SIGNAL_LIMITATION = signal;
        ADDITIONAL_HEAT_T8Limited = 0;
    } else if (m < lower) {
        if (Set(record.skip_once)) {
            record.skip_once = 0;
        } else {
            // Arms the capture of a new slope. Since this happens only below the zone, one visit
            // to the zone keeps one slope even if the demand changes meanwhile.
            record.entry_pending = 1;
            variable.ADDITIONAL_SIGNAL_LIMITATION = signal;
            ADDITIONAL_HEAT_T8Limited = 0;
        }
    } else {
        if (Set(record.entry_pending)) {
            // A width of 0 gets this far under the curve rule and would divide by zero. Both
            // bounds then coincide, so the signal is cut to 0 below anyway.
            const uint32_t width = std::max<uint8_t>(start_temp_setting, 1);
            // Rounded to the nearest whole step: a signal of 800 over a width of 50 gives 16 per
            // unit of temperature, so 20 units into the zone the limited signal is 800 - 320 =
            // 480.
            record.slope = static_cast<uint16_t>((signal * 10u / width + 5) / 10);
            record.entry_signal = signal;
            record.entry_pending = 0;
        }
        const uint16_t current = variable.ADDITIONAL_SIGNAL_LIMITATION;
        // A signal already at 0 is recalculated only when the temperature is falling and back
        // inside the zone. Under the rule that only falls, the comparison below still keeps it at
        // 0 until the zone has been left downwards.
        if (current > 0 || (record.previous_temp > m && m <= upper)) {
            int32_t reduction = record.slope * (m - lower);
            if (rule.only_falls) {
                reduction = std::min<int32_t>(reduction, record.entry_signal);
            }
            const uint16_t limited = ToSignal(record.entry_signal - reduction);
            if (!rule.only_falls || limited < current) {
                variable.ADDITIONAL_SIGNAL_LIMITATION = limited;
            }
        }
        // The rounded slope may not reach 0 by itself: 820 over 50 also gives 16, which would
        // leave 20 at the upper bound.
        if (m >= upper) {
            variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
        }
        ADDITIONAL_HEAT_T8Limited = 1;
    }
    // Must follow the zone handling, because it works on the limited signal and the T8 flag set
    // there. The external kind has no power limits.
    if (!External()) {
        LimitEffect();
    }
    record.previous_temp = static_cast<int16_t>(m);
}

// Leaves the count and accumulator alone, so calling it on every pass continues the ramp instead
// of restarting it.
void RampTo(uint8_t minutes, bool up)
{
    ADDITIONAL_HEAT_Ramp& ramp = ADDITIONAL_HEAT_RampGenerator;
    ramp.minutes = minutes;
    ramp.active = 1;
    ramp.up = up ? 1 : 0;
    ramp.down = up ? 0 : 1;
}

// The output is not cleared here; the next RampTick does that, unless a limitation or hold is
// freezing the ramp.
void StopRamp()
{
    ADDITIONAL_HEAT_Ramp& ramp = ADDITIONAL_HEAT_RampGenerator;
    ramp.active = 0;
    ramp.up = 0;
    ramp.down = 0;
}

// The ramp stands still while a limitation or the defrost hold holds the signal, and while the
// flow limitation holds it outside extra hot water.
bool RampHeld()
{
    const bool xdhw_active = TIMER_IsRunning(TIMER_XDHW) || Set(variable.XDHW_WEEKPROGRAM_REQUEST);
    return Set(ADDITIONAL_HEAT_EffectLimited) || Set(ADDITIONAL_HEAT_DefrostHold)
           || (Set(ADDITIONAL_HEAT_T8Limited) && !xdhw_active);
}

// Each call counts as one second of the ramp time. The accumulator carries ten times the signal,
// so that slow ramps keep a useful step size.
void StepRamp(ADDITIONAL_HEAT_Ramp& ramp)
{
    const uint32_t seconds = ramp.minutes * 60u;
    // At count 0 the step field still holds the starting level, 0 after a reset, and is replaced
    // by the increment. Ten minutes from 0 gives 10000 / 600 = 16 per second, which reaches 960
    // after 600 steps; the next call then sets the full 1000.
    if (ramp.count == 0 && seconds != 0) {
        ramp.step = static_cast<uint16_t>(std::max(kFullSignal - ramp.step, 0) * 10 / seconds);
    }
    const bool up = Set(ramp.up) && !Set(ramp.down);
    const bool down = Set(ramp.down) && !Set(ramp.up);
    if (ramp.count >= seconds) {
        // A ramp time of 0 reaches its end at once.
        if (Set(ramp.up)) {
            ramp.output = kFullSignal;
        } else if (Set(ramp.down)) {
            ramp.output = 0;
        }
        return;
    }
    if (up) {
        ramp.accumulator = ToSignal(ramp.accumulator + ramp.step);
    } else if (down) {
        ramp.accumulator = ToSignal(static_cast<int32_t>(ramp.accumulator) - ramp.step);
    } else {
        return;
    }
    ramp.output = static_cast<uint16_t>((ramp.accumulator + 5) / 10);
    ++ramp.count;
}

}  // namespace

// Converts a power setting to a signal: 600 out of a total of 900 gives 666. A total power of 0
// gives a limit of 0 and avoids the division.
uint16_t ADDITIONAL_HEAT_EffectLimit(uint16_t power)
{
    const uint16_t full = variable.ADDITIONAL_TOTAL_POWER_PER_UNIT;
    return full == 0 ? 0 : static_cast<uint16_t>(std::min<uint32_t>(power * 1000u / full, UINT16_MAX));
}

void ADDITIONAL_HEAT_CalcSignalPID()
{
    // Screed drying regulates on the heating setpoint without the offset, and skips both the allow
    // flag and the defrost and flow holds. A high flow alert keeps the PID reset; once it clears,
    // the channel is found held and starts again from 0.
    if (Set(variable.SCREED_DRYING_ACTIVATED)) {
        if (ALERT_IsActive(aID_HIGH_Tf_ERROR)) {
            ResetPid();
        } else if (PID_IsHeld(ADDITIONAL_HEAT_PID_CHANNEL) != 0) {
            variable.HEATING_ADDITIONAL_SETPOINT = variable.HEATING_SETPOINT;
            PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, 0);
            PID_Release(ADDITIONAL_HEAT_PID_CHANNEL);
        }
        variable.ADDITIONAL_SIGNAL_PID = PidSignal();
        variable.HEATING_ADDITIONAL_SETPOINT = variable.HEATING_SETPOINT;
        return;
    }
    variable.HEATING_ADDITIONAL_SETPOINT =
        static_cast<int16_t>(variable.HEATING_SETPOINT - variable.HEATING_ADDITIONAL_SETPOINT_OFFSET);
    // The external kind keeps regulating during extra hot water and additional heat alone. For the
    // others the PID signal is 0 there, since those modes take their signal from the ramp.
    const bool regulating = Set(variable.ADDITIONAL_ALLOW) && (!Set(variable.XDHW_REQUEST) || External())
                            && (!Set(variable.ADDITIONAL_ONLY) || External());
    if (!regulating) {
        variable.ADDITIONAL_SIGNAL_PID = 0;
        ResetPid();
        return;
    }
    // A pass that finds the PID held does not read its output, so the previous signal stands.
    // While a flag persists, the channel is released here and held again just below, which keeps
    // the signal frozen.
    if (PID_IsHeld(ADDITIONAL_HEAT_PID_CHANNEL) != 0) {
        PID_Release(ADDITIONAL_HEAT_PID_CHANNEL);
    } else {
        variable.ADDITIONAL_SIGNAL_PID = PidSignal();
    }
    HoldPid(ADDITIONAL_HEAT_DefrostHold | ADDITIONAL_HEAT_T8Limited);
    if (Set(ADDITIONAL_HEAT_DefrostHold)) {
        // The hold follows decreases only.
        if (variable.ADDITIONAL_SIGNAL_PID > ADDITIONAL_HEAT_DefrostHoldSignal) {
            variable.ADDITIONAL_SIGNAL_PID = ADDITIONAL_HEAT_DefrostHoldSignal;
        } else {
            ADDITIONAL_HEAT_DefrostHoldSignal = variable.ADDITIONAL_SIGNAL_PID;
        }
    }
}

// Overwrites what the extra hot water and hot water steps put into the normal signal, so they have
// to run later in the pass.
void ADDITIONAL_HEAT_CalcSignalNormal()
{
    if (Set(variable.ADDITIONAL_ALLOW)) {
        variable.ADDITIONAL_SIGNAL_NORMAL = variable.ADDITIONAL_SIGNAL_PID;
    } else {
        variable.ADDITIONAL_SIGNAL_NORMAL = 0;
        ADDITIONAL_HEAT_XdhwSignal = 0;
    }
}

void ADDITIONAL_HEAT_CalcSignalXDHW()
{
    const bool xdhw = Set(variable.XDHW_REQUEST);
    // An electric plant may make extra hot water even when additional heat is not allowed.
    if (!Set(variable.ADDITIONAL_ALLOW) && !(xdhw && Electric())) {
        ADDITIONAL_HEAT_XdhwSignal = 0;
        return;
    }
    if (variable.TILLSKOTT_DRIFTTILLSTAND == kOperatingStateXdhw && xdhw) {
        variable.ADDITIONAL_SIGNAL_NORMAL = ADDITIONAL_HEAT_XdhwSignal;
    }
}

void ADDITIONAL_HEAT_SelectSignal()
{
    uint16_t signal = variable.ADDITIONAL_SIGNAL_NORMAL;
    const bool electric = Electric();
    // The contactors of the fixed-temperature plants take the signal of additional heat alone too:
    // alone, the regulator's signal is 0, and a blocked unit would leave the house without heat.
    if (electric || (FixedTemperature() && Set(variable.ADDITIONAL_ONLY))) {
        // The external block is tested first and so wins over the signal of additional heat alone.
        if (Set(variable.ADDITIONAL_EXTERN_BLOCKED)) {
            signal = 0;
        } else if (Set(variable.ADDITIONAL_ONLY)) {
            signal = variable.ADDITIONAL_SIGNAL_ONLY;
        }
    }
    if (electric) {
        const uint16_t pool = variable.ADDITIONAL_SIGNAL_POOL;
        // The larger demand wins and the two are not added: 400 for heating and 300 for the pool
        // give 400.
        signal = std::max(signal, pool);
    }
    variable.ADDITIONAL_SIGNAL = signal;
}

void ADDITIONAL_HEAT_LimitDuringDefrost()
{
    const auto defrosting = std::find_if(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit),
                                         [](const AdditionalHeatUnit& unit) { return Set(*unit.defrost_cycle); });
    if (defrosting != std::end(ADDITIONAL_HEAT_Unit)) {
        DefrostingUnit(static_cast<uint8_t>(defrosting - std::begin(ADDITIONAL_HEAT_Unit)));
    } else {
        AfterDefrosts();
    }
    // Must come last: AfterDefrosts needs the old states, and storing the new ones earlier would
    // hide the end of a defrost.
    for (uint8_t unit = 0; unit < ADDITIONAL_HEAT_UNIT_COUNT; ++unit) {
        ADDITIONAL_HEAT_PrevDefrost[unit] = *ADDITIONAL_HEAT_Unit[unit].defrost_cycle;
    }
}

void ADDITIONAL_HEAT_LimitSignal(int16_t temp_a, int16_t temp_b, int16_t maximum, uint8_t max_temp_setting,
                                 uint8_t start_temp_setting)
{
    // A zone width of 0 turns this limitation off, and inside the zone the signal may rise again
    // as the flow cools.
    Limit({ADDITIONAL_HEAT_PlainLimitation, true, false}, temp_a, temp_b, maximum, max_temp_setting,
          start_temp_setting);
}

// Against the heating curve's maximum, and the flow maximum too while the zone has a width.
void ADDITIONAL_HEAT_LimitSignalCurveMax(int16_t temp_a, int16_t temp_b, uint8_t max_temp_setting,
                                         uint8_t start_temp_setting)
{
    const int16_t curve_max = variable.HEATING_CURVE_MAX_LOCAL;
    const int16_t maximum = start_temp_setting == 0 ? curve_max : std::min(curve_max, ADDITIONAL_HEAT_T8Max);
    // Here a width of 0 still cuts the signal at the upper bound, and inside the zone the signal
    // only goes down.
    Limit({ADDITIONAL_HEAT_CurveMaxLimitation, false, true}, temp_a, temp_b, maximum, max_temp_setting,
          start_temp_setting);
}

// While allowed, with a unit making hot water at an outdoor temperature inside the working area,
// the normal signal takes the hot-water power setting; the next pass computes it anew.
void ADDITIONAL_HEAT_LimitSignalDHW()
{
    const bool unit_makes_hot_water =
        std::any_of(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit),
                    [](const AdditionalHeatUnit& unit) { return Set(*unit.compressor) && Set(*unit.valve); });
    // The outdoor reading is compared with ten times the setting, so a setting of 20 admits
    // readings up to and including 200.
    if (Set(variable.ADDITIONAL_ALLOW) && unit_makes_hot_water
        && variable.SENSORS_E10_T2_TEMP <= variable.ENVELOPE_MAX_TEMP * 10) {
        variable.ADDITIONAL_SIGNAL_NORMAL = variable.ADDITIONAL_EFFECT_LIMITATION_DHW;
    }
}

void ADDITIONAL_HEAT_RampOnlyAndPool()
{
    // One ramp serves all three uses, so the order of the branches is their priority. The value
    // published is the one left by the last RampTick, and a newly started ramp shows up only after
    // the next tick.
    const uint16_t output = ADDITIONAL_HEAT_RampGenerator.output;
    if (Set(variable.ADDITIONAL_ONLY)) {
        const bool demand = Set(variable.XDHW_REQUEST) || Set(variable.DHW_E21_REQUEST)
                            || Set(variable.HEATING_E21_REQUEST) || Set(variable.POOL_E21_REQUEST)
                            || Set(variable.FREEZEGUARD);
        if (demand) {
            RampTo(variable.ADDITIONAL_ONLY_RAMP_TIME, true);
            variable.ADDITIONAL_SIGNAL_ONLY = output;
        } else {
            variable.ADDITIONAL_SIGNAL_ONLY = 0;
            StopRamp();
        }
    } else if (Set(variable.XDHW_REQUEST) && !Set(variable.COMPRESSOR_E21_E1) && !Set(variable.ADDITIONAL_ALARM)) {
        RampTo(variable.ADDITIONAL_ONLY_RAMP_TIME, true);
        ADDITIONAL_HEAT_XdhwSignal = output;
    } else if (Set(variable.ADDITIONAL_POOL_ALLOW) && !Set(variable.ADDITIONAL_BLOCKED)) {
        // At exactly the setpoint the ramp already goes down. Up and down have separate times.
        const bool below = variable.SENSORS_E81_T82_TEMP < variable.POOL_SETPOINT_TEMP;
        RampTo(below ? variable.ADDITIONAL_POOL_RAMP_UP_TIME : variable.ADDITIONAL_POOL_RAMP_DOWN_TIME, below);
        variable.ADDITIONAL_SIGNAL_POOL = output;
    } else {
        variable.ADDITIONAL_SIGNAL_POOL = 0;
        ADDITIONAL_HEAT_XdhwSignal = 0;
        variable.ADDITIONAL_SIGNAL_ONLY = 0;
        StopRamp();
    }
}

void ADDITIONAL_HEAT_RampTick()
{
    ADDITIONAL_HEAT_Ramp& ramp = ADDITIONAL_HEAT_RampGenerator;
    const uint16_t limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
    // An output of 0 is left alone, so a power limit that cut some other signal does not start the
    // ramp.
    if (Set(ADDITIONAL_HEAT_EffectLimited) && ramp.output != 0) {
        // The ramp restarts from the limited value.
        ramp.output = static_cast<uint16_t>(limitation + 1);
        ramp.count = 0;
        ramp.step = limitation;
        ramp.accumulator = limitation;
    }
    // A ramp that may not step is either frozen or reset. The power latch and defrost hold freeze
    // it, as does the flow limitation outside extra hot water. An alarm alone is not among the
    // reasons in RampHeld, so it sends the ramp back to 0.
    const bool stopped = Set(ADDITIONAL_HEAT_T8Limited) || Set(ADDITIONAL_HEAT_EffectLimited)
                         || Set(ADDITIONAL_HEAT_DefrostHold) || Set(variable.ADDITIONAL_ALARM);
    if (Set(ramp.active) && !stopped) {
        StepRamp(ramp);
    } else if (!RampHeld()) {
        ramp.output = 0;
        ramp.count = 0;
        ramp.step = 0;
        ramp.accumulator = 0;
        ramp.up = 0;
    }
}
