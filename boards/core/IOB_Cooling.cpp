// Cooling decision, cooling setpoint, dew point and cooling freeze guard.
#include "IOB_Cooling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "IOB_Inputs.h"

using namespace IOB2741;

namespace {

constexpr int32_t FULL_HUMIDITY = 1000;        // per mille
constexpr int32_t DRIEST_HUMIDITY = 11;        // below it the dew point is taken as 60.0 degrees
constexpr int16_t DRY_DEW_POINT = 600;
// Magnus formula: 17.27 and 237.7 degrees, expanded.
constexpr double MAGNUS_A_B = 4105.079;        // 17.27 x 237.7
constexpr double MAGNUS_B = 237.7;
constexpr double MAGNUS_B_SQUARED = 56501.29;  // 237.7 x 237.7

// Cooling is blocked unless the mode includes it and cooling is asked for.
uint8_t BlockedByMode(IOB_Regulator& r, bool cooling)
{
    // Only modes above 1 pass. The cooling circuit hands in `cooling` as true and so does not need
    // COOLING_ACTIVE from the controller.
    return (cooling || r.R(COOLING_ACTIVE) != 0) && r.R(MIXING_VALVE_MODE) > 1 ? 0 : 1;
}

// When no case applies, as on a cold day out of season with no latch or override, the earlier
// block stands. The latch keeps cooling possible below the limit until UpdateChangeover ends it.
void UpdateBlock(IOB_Regulator& r, bool cooling, int limit, bool delayOver)
{
    const bool season = r.R(HEATING_SEASON) != 0;
    const bool evenInSeason = r.R(COOLING_WHEN_HEATING_SEASON) != 0;
    if (evenInSeason || (r.R(OUTDOOR_TEMP) > limit && !season && delayOver) || r.ChangeoverLatch != 0) {
        r.CoolingBlocked = BlockedByMode(r, cooling);
    } else if (season) {
        r.CoolingBlocked = 1;
    }
}

// The change-over delay restarts while it is cold outside or in the heating season; cooling
// that has run latches until it has stopped for the whole delay.
void UpdateChangeover(IOB_Regulator& r, int limit, int32_t delay)
{
    int32_t& changeover = r.MinuteTimer[IOB_Regulator::CHANGEOVER_DELAY];
    const bool season = r.R(HEATING_SEASON) != 0;
    const bool cold = r.R(OUTDOOR_TEMP) < limit;
    const bool coolingLocally = r.R(COOLING_ACTIVE_LOCAL) != 0;
    // The delay starts here, when the cold arrives during cooling, and not when cooling stops.
    // With a setting of 2, cooling may run on for 120 minutes; the branch below then blocks it.
    if (cold && coolingLocally && !season && r.ChangeoverLatch == 0) {
        r.ChangeoverLatch = 1;
        changeover = delay;
    } else if (r.ChangeoverLatch != 0 && IOB_RunOut(changeover)) {
        r.CoolingBlocked = 1;
    }
    // Cooling that was blocked just above still counts as running here, so the latch drops in the
    // next step at the earliest.
    if (r.ChangeoverLatch != 0 && !coolingLocally && IOB_RunOut(changeover)) {
        r.ChangeoverLatch = 0;
    }
    if (season || (cold && r.ChangeoverLatch == 0)) {
        changeover = delay;
        r.ChangeoverLatch = 0;
    }
    changeover = std::min(changeover, delay);
}

void UpdateAllowance(IOB_Regulator& r, bool cooling)
{
    const bool season = r.R(HEATING_SEASON) != 0;
    const bool evenInSeason = r.R(COOLING_WHEN_HEATING_SEASON) != 0;
    // Read after UpdateChangeover, which may just have reloaded the timer.
    const bool delayOver = IOB_RunOut(r.MinuteTimer[IOB_Regulator::CHANGEOVER_DELAY]);
    const bool allowed = r.R(SCREED_DRYING) == 0 && r.R(DISABLE_COOLING) == 0 && (!season || evenInSeason) &&
                         (delayOver || evenInSeason || r.ChangeoverLatch != 0) && r.CoolingBlocked == 0 &&
                         (cooling || r.R(MIXING_VALVE_MODE) != 0);
    if (allowed) {
        r.CoolingAllowed = 1;
    } else if ((season && !evenInSeason) || (delayOver && r.CoolingBlocked == 1)) {
        // Not reached while the change-over delay still counts out of season, so the earlier
        // allowance stands until then.
        r.CoolingAllowed = 0;
    }
}

// Cooling follows the allowance, or where it follows the room, the room temperature around
// the raised room setpoint.
void UpdateCoolingActive(IOB_Regulator& r)
{
    int16_t& active = r.R(COOLING_ACTIVE_LOCAL);
    if (r.R(COOLING_ROOMSENSOR_TYPE) == 0) {
        active = r.CoolingAllowed;
        return;
    }
    const int setpoint = r.R(ROOM_SETPOINT_BASE) + r.R(ROOM_SETPOINT_SHIFT) + r.R(COOLING_INCREASE_ROOM_SETPOINT);
    // The band around the setpoint prevents rapid switching: 200 + 0 + 20 with an influence of 10
    // starts cooling above 225 and stops it at 215 or below; in between it stays as it was.
    const int half = r.R(COOLING_GT45_INFLUENCE) / 2;
    const int room = r.R(ROOM_TEMP);
    if (r.CoolingAllowed != 0 && setpoint + half < room) {
        active = 1;
    } else if (r.CoolingAllowed == 0 || setpoint - half >= room) {
        active = 0;
    }
}

}  // namespace

// The order matters: UpdateChangeover may block again what UpdateBlock has just released, and
// UpdateAllowance needs that result. COOLING_ACTIVE_LOCAL, written last, feeds the next step's
// change-over.
void IOB_CoolingDemand(IOB_Regulator& r, bool cooling)
{
    const int limit = r.R(COOLING_OUTDOOR_TEMPERATURE_LIMIT) * 10;
    const int32_t delay = r.R(COOLING_DELAY_HEATING) * 60;
    UpdateBlock(r, cooling, limit, IOB_RunOut(r.MinuteTimer[IOB_Regulator::CHANGEOVER_DELAY]));
    UpdateChangeover(r, limit, delay);
    UpdateAllowance(r, cooling);
    UpdateCoolingActive(r);
    r.R(TIMER_HEATING_COOLING_DELAY) = static_cast<int16_t>(r.MinuteTimer[IOB_Regulator::CHANGEOVER_DELAY]);
}

void IOB_CoolingSetpoint(IOB_Regulator& r)
{
    IOB_DewPointSensorAlarm(r);
    // Without a working dew point sensor the fixed minimum applies.
    if (r.R(DEW_POINT_SENSOR_ACTIVATED) == 0 || r.R(DEW_POINT_SENSOR_ALARM) != 0) {
        r.R(COOLING_SETPOINT) = r.R(COOLING_SETPOINT_MIN);
        return;
    }
    // Humidity comes in percent and is wanted per mille. A dew point of 120 with a zone of 20
    // gives 140, which a minimum of 150 raises to 150.
    const int16_t dewPoint = IOB_DewPoint(r, r.R(COOLING_T5_10V), r.R(COOLING_10V_RELATIVE_HUMIDITY) * 10);
    const auto setpoint = static_cast<int16_t>(dewPoint + r.R(COOLING_UNDER_SWING_ZONE));
    r.R(COOLING_SETPOINT) = std::max(setpoint, r.R(COOLING_DEW_POINT_SENSOR_SETPOINT_MIN));
}

int16_t IOB_DewPoint(IOB_Regulator& r, int16_t temperature, int32_t humidity)
{
    int16_t& dewPoint = r.R(COOLING_DEWPOINT_SENSOR);
    humidity = std::min(humidity, FULL_HUMIDITY);
    if (humidity == FULL_HUMIDITY) {
        dewPoint = temperature;
    } else if (humidity < DRIEST_HUMIDITY) {
        // Catches zero and negative humidity too, for which the logarithm has no value.
        dewPoint = DRY_DEW_POINT;
    } else {
        const double t = temperature * 0.1;
        const double l = std::log(static_cast<double>(humidity) / FULL_HUMIDITY);
        // At 25.0 degrees and 500 per mille, l is about -0.693, and 59344 / 4287 gives 13.84
        // degrees, stored as 138.
        const double denominator = MAGNUS_A_B - MAGNUS_B * l - t * l;
        // Far below any sensor's range (about -115 degrees) the formula has no value; the
        // temperature, which a dew point never exceeds, stands in.
        const double numerator = MAGNUS_B_SQUARED * l + MAGNUS_A_B * t + MAGNUS_B * t * l;
        const double degrees = denominator > 0 ? numerator / denominator : t;
        constexpr int32_t LOWEST = std::numeric_limits<int16_t>::min();
        constexpr int32_t HIGHEST = std::numeric_limits<int16_t>::max();
        dewPoint = static_cast<int16_t>(std::clamp(IOB_Truncate(degrees * 10), LOWEST, HIGHEST));
    }
    return dewPoint;
}

void IOB_CoolingFreezeGuard(IOB_Regulator& r)
{
    int16_t& guard = r.R(COOLING_FREEZEGUARD);
    // IOB_CoolingControl decides the demand before calling this, so a circuit that has just
    // stopped cooling drops the guard in the same step.
    if (r.R(COOLING_ACTIVE_LOCAL) == 0 || r.R(E31_T2_ACKNOWLEDGED) == 0) {
        guard = 0;
        return;
    }
    const int limit = r.R(COOLING_FREEZEGUARD_START) * 10;
    const int16_t brine = r.R(E31_T2_TEMP);
    // A start setting of 3 sets the guard below 30 and clears it above 50; in between it holds. A
    // sensor alarm counts as too cold.
    if (brine < limit || r.R(E31_T2_SENSOR_ALARM) != 0) {
        guard = 1;
    } else if (brine > limit + 20) {
        guard = 0;
    }
}
