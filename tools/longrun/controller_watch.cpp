// Alerts, defrosts, the weekly peak, controller states, exercise runs and the working frequency
// as the controller shows them.
#include "controller_watch.h"

#include <QString>

#include <algorithm>

#include "control/exercise.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "hostcore/codepage.h"

namespace {

std::string AlertText(uint16_t alert)
{
    const char* text = TEXT_GetString(ALERT_info[alert].TextTag);
    return QString::fromStdU16String(CODEPAGE_ToWideString(text, TEXT_GetCurrentCodePage())).toStdString();
}

}  // namespace

void ControllerWatch::Sample(double second)
{
    const double seconds = second - last_second;
    last_second = second;
    WatchAlerts(second);
    WatchDefrosts(second);
    WatchPeak(seconds);
    WatchExercise();
    if (variable.CONTROLLER_STATE < CONTROLLER_STATE_COUNT) {
        figures.state_seconds[variable.CONTROLLER_STATE] += seconds;
    }
    figures.highest_working_frequency =
        std::max(figures.highest_working_frequency, variable.COMPRESSOR_REAL_FREQUENCY);
}

void ControllerWatch::WatchAlerts(double second)
{
    for (uint16_t alert = 0; alert < ALERT_MAX_COUNT; ++alert) {
        const bool now = ALERT_info[alert].Active != 0;
        std::optional<size_t>& entry = raised[alert];
        if (now && !entry) {
            entry = figures.alerts.size();
            figures.alerts.push_back({second, alert, AlertText(alert), std::nullopt});
        } else if (!now && entry) {
            figures.alerts[*entry].cleared = second;
            entry.reset();
        }
    }
}

// A battery phase that ended with the coil above its stop temperature ended by temperature; one
// that ended with the unit's low-condenser alert active, by the condenser; any other by time.
void ControllerWatch::WatchDefrosts(double second)
{
    for (uint8_t unit = 0; unit < DEFROST_UNIT_COUNT; ++unit) {
        const DefrostUnit& defrost = DEFROST_Unit[unit];
        DefrostCounts& counts = figures.defrosts[unit];
        const bool now = *defrost.battery != 0;
        if (now && !battery[unit]) {
            if (last_defrost[unit]) {
                counts.intervals.Add(second - *last_defrost[unit]);
            }
            last_defrost[unit] = second;
        } else if (!now && battery[unit]) {
            ++counts.count;
            if (VARIABLE_Get(defrost.coilOutTemp) > VARIABLE_Get(defrost.t11StopTemp)) {
                ++counts.by_temperature;
            } else if (ALERT_IsActive(defrost.condenserAlert)) {
                ++counts.by_condenser;
            } else {
                ++counts.by_time;
            }
        }
        battery[unit] = now;
    }
}

// Each day the peak program asks for heat gets a row: how long it asked, the tank's sensor at its
// hottest, how long it stood at the peak's temperature, and whether the program ended without
// failing.
void ControllerWatch::WatchPeak(double seconds)
{
    const bool requested = variable.XDHW_WEEKPROGRAM_REQUEST != 0;
    if (requested) {
        if (figures.peaks.empty() || figures.peaks.back().weekday != variable.DATE_DAY_OF_WEEK) {
            figures.peaks.push_back({variable.DATE_DAY_OF_WEEK});
        }
        PeakDay& day = figures.peaks.back();
        const double tank = variable.SENSORS_E41_T3_TEMP / 10.0;
        day.target = variable.XDHW_WEEKPROGRAM_STOP_TEMP / 10.0;
        day.requested += seconds;
        day.hottest = std::max(day.hottest, tank);
        day.held += tank >= day.target ? seconds : 0.0;
    } else if (peak_requested) {
        figures.peaks.back().reached = variable.XDHW_WEEKPROGRAM_FAILED == 0;
    }
    peak_requested = requested;
}

void ControllerWatch::WatchExercise()
{
    const uint8_t state = variable.EXERCISE_STATE;
    figures.exercise_runs += state == EXERCISE_FINISHED && exercise_state != EXERCISE_FINISHED;
    exercise_state = state;
}
