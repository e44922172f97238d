// The heating season from the attenuated outdoor temperature: on at once below the immediate
// limit, otherwise after the start delay below the delayed limit and off after the stop delay
// above it; a delay that sees the temperature cross back is stopped and starts again from zero.
// Screed drying makes a season of its own.
#include "control/heating_season.h"

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint8_t HEATING_SEASON_first_decision_second = HEATING_SEASON_DECIDED;

const TaskDescriptor HEATING_SEASON_task{HEATING_SEASON_Init, HEATING_SEASON_Run, HEATING_SEASON_Exit};
const TaskDescriptor HEATING_SEASON_task_Realestate{
    HEATING_SEASON_Init, HEATING_SEASON_Run_Realestate, HEATING_SEASON_Exit};

namespace {

constexpr uint8_t kFirstDecisionDelaySeconds = 5;

// Whether the start delay may count while the season is off: the primary cooling circuit must
// not be cooling (or, in the plain configurations, only after its own change-over delay).
using CoolingPermits = bool (*)();

bool CoolingBoardConnected() { return variable.IOB2741_MAIN_COOLING_CONNECTED != 0; }

bool PermitsAfterChangeOver()
{
    return !CoolingBoardConnected() ||
           (variable.MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING != 0 && variable.MV_COOLING_ACTIVE == 0);
}

bool PermitsWhenNotCooling() { return !CoolingBoardConnected() || variable.MV_COOLING_ACTIVE == 0; }

void StopDelays()
{
    TIMER_Stop(TIMER_HEATING_SEASON_START_DELAY);
    TIMER_Stop(TIMER_HEATING_SEASON_STOP_DELAY);
}

// The season decided without the delays, which are stopped.
void SetSeason(bool active)
{
    variable.HEATING_SEASON_ACTIVE = active;
    StopDelays();
}

bool OutdoorSensorValid() { return variable.SENSORS_E10_T2_STATUS != 0; }

bool FixedMode()
{
    const uint8_t mode = variable.HEATING_SEASON_MODE;
    return mode == HEATING_SEASON_ALWAYS || mode == HEATING_SEASON_NEVER;
}

// Until its second comes the season is off; in that second the automatic mode follows the outdoor
// temperature as measured, while the fixed modes decide as on every pass after: a season "never"
// taken by the weather for that second would start the heating at every power-up. False once the
// first decision is taken, and in its second for a fixed mode.
bool FirstDecisionPending()
{
    if (HEATING_SEASON_first_decision_second >= HEATING_SEASON_DECIDED) {
        return false;
    }
    if (variable.DATE_SEC != HEATING_SEASON_first_decision_second) {
        variable.HEATING_SEASON_ACTIVE = 0;
        return true;
    }
    HEATING_SEASON_first_decision_second = HEATING_SEASON_DECIDED;
    if (FixedMode()) {
        return false;
    }
    variable.HEATING_SEASON_ACTIVE =
        !OutdoorSensorValid() || variable.SENSORS_E10_T2_TEMP < variable.HEATING_SEASON_DELAYED_TEMP * 10;
    return true;
}

void RunAutomatic(CoolingPermits cooling_permits)
{
    TIMER_SetInterval(TIMER_HEATING_SEASON_START_DELAY, C_hmsTos(variable.HEATING_SEASON_START_DELAY_TIME, 0, 0));
    TIMER_SetInterval(TIMER_HEATING_SEASON_STOP_DELAY, C_hmsTos(variable.HEATING_SEASON_STOP_DELAY_TIME, 0, 0));
    const int16_t outdoor = variable.SENSORS_E10_T2_ATTENUATED_TEMP;
    const int32_t delayed = variable.HEATING_SEASON_DELAYED_TEMP * 10;
    const int32_t immediate = variable.HEATING_SEASON_IMMEDIATE_TEMP * 10;
    const bool active = variable.HEATING_SEASON_ACTIVE != 0;
    if (outdoor < delayed && !active && cooling_permits()) {
        TIMER_Resume(TIMER_HEATING_SEASON_START_DELAY);
        TIMER_Stop(TIMER_HEATING_SEASON_STOP_DELAY);
    } else {
        TIMER_Stop(TIMER_HEATING_SEASON_START_DELAY);
    }
    if (outdoor > delayed && active) {
        TIMER_Resume(TIMER_HEATING_SEASON_STOP_DELAY);
        TIMER_Stop(TIMER_HEATING_SEASON_START_DELAY);
    } else {
        TIMER_Stop(TIMER_HEATING_SEASON_STOP_DELAY);
    }
    if (TIMER_IsDone(TIMER_HEATING_SEASON_START_DELAY) || outdoor <= immediate) {
        variable.HEATING_SEASON_ACTIVE = 1;
    } else if (TIMER_IsDone(TIMER_HEATING_SEASON_STOP_DELAY)) {
        variable.HEATING_SEASON_ACTIVE = 0;
    }
}

void RunByOutdoorTemperature(CoolingPermits cooling_permits)
{
    if (FirstDecisionPending()) {
        return;
    }
    const uint8_t mode = variable.HEATING_SEASON_MODE;
    if (!OutdoorSensorValid() || mode == HEATING_SEASON_ALWAYS) {
        SetSeason(true);
    } else if (mode == HEATING_SEASON_NEVER) {
        SetSeason(false);
    } else if (mode == HEATING_SEASON_AUTOMATIC) {
        RunAutomatic(cooling_permits);
    }
}

constexpr const uint8_t* kCircuitSeasons[] = {&variable.HEATING_SEASON_E12_ACTIVE,
    &variable.HEATING_SEASON_E13_ACTIVE, &variable.HEATING_SEASON_E14_ACTIVE, &variable.HEATING_SEASON_E15_ACTIVE,
    &variable.HEATING_SEASON_E16_ACTIVE, &variable.HEATING_SEASON_E17_ACTIVE, &variable.HEATING_SEASON_E18_ACTIVE};

bool AnyCircuitInSeason()
{
    for (const uint8_t* season : kCircuitSeasons) {
        if (*season == 1) {
            return true;
        }
    }
    return false;
}

// Screed drying heats regardless of the weather, in every configuration: its program asks for
// its flow in any season, and outside one the controller would stand idle.
bool ScreedDryingDecides()
{
    if (variable.SCREED_DRYING_ACTIVATED == 0) {
        return false;
    }
    SetSeason(true);
    return true;
}

}  // namespace

void HEATING_SEASON_Init()
{
    StopDelays();
    variable.HEATING_SEASON_ACTIVE = 0;
    HEATING_SEASON_first_decision_second =
        static_cast<uint8_t>((variable.DATE_SEC + kFirstDecisionDelaySeconds) % HEATING_SEASON_DECIDED);
}

void HEATING_SEASON_Exit() { StopDelays(); }

void HEATING_SEASON_Run()
{
    if (!ScreedDryingDecides()) {
        RunByOutdoorTemperature(PermitsAfterChangeOver);
    }
}

// With the flow setpoint taken from the mixing circuits their seasons decide.
void HEATING_SEASON_Run_Realestate()
{
    if (ScreedDryingDecides()) {
        return;
    }
    if (variable.HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT != 0) {
        SetSeason(AnyCircuitInSeason());
    } else {
        RunByOutdoorTemperature(PermitsWhenNotCooling);
    }
}
