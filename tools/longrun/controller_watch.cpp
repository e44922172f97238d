// Alerts, defrosts, exercise runs and the working frequency as the controller shows them.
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
    WatchAlerts(second);
    WatchDefrosts();
    WatchExercise();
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

// A battery phase that ended with the coil above its stop temperature ended by temperature.
void ControllerWatch::WatchDefrosts()
{
    for (uint8_t unit = 0; unit < DEFROST_UNIT_COUNT; ++unit) {
        const DefrostUnit& defrost = DEFROST_Unit[unit];
        const bool now = *defrost.battery != 0;
        if (!now && battery[unit]) {
            ++figures.defrosts.count;
            const bool warm = VARIABLE_Get(defrost.coilOutTemp) > VARIABLE_Get(defrost.t11StopTemp);
            ++(warm ? figures.defrosts.by_temperature : figures.defrosts.by_time);
        }
        battery[unit] = now;
    }
}

void ControllerWatch::WatchExercise()
{
    const uint8_t state = variable.EXERCISE_STATE;
    figures.exercise_runs += state == EXERCISE_FINISHED && exercise_state != EXERCISE_FINISHED;
    exercise_state = state;
}
