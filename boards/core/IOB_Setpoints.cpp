// Room setpoint and influence, heating curve and flow setpoint.
#include "IOB_Setpoints.h"

#include <algorithm>
#include <cstdint>

#include "IOB_Inputs.h"

using namespace IOB2741;

namespace {

// Works out the flow setpoint in tenths of a degree from the outdoor temperature and corrects it
// by the room's needs. IOB_HeatingCurve writes the curve's value to T1_SETPOINT; IOB_FlowSetpoint
// then adds the room influence to that same register and limits it. The curve therefore has to run
// again before each flow setpoint, or the influence is added to an already corrected value.
constexpr int CURVE_LEFT_X = 200;  // the curve's left end: +20.0 degrees outdoors
constexpr int SEGMENT = 50;        // 5.0 degrees between points
// The points the curve's registers hold: twelve offsets and the two ends.
constexpr int16_t FEWEST_POINTS = 2;
// With 12 points the last segment reads offset register 213 - 11 = 202, the first one; more points
// would run into CURVE_RIGHT_Y at 201.
constexpr int16_t MOST_POINTS = 12;

bool HolidaySetpointInForce(IOB_Regulator& r)
{
    // A holiday setpoint equal to the base does not count, which leaves the choice to the time
    // program.
    return r.R(HOLIDAY_ON) != 0 && r.R(HOLIDAY_ACTIVE) != 0 && r.R(HOLIDAY_SETPOINT) != r.R(ROOM_SETPOINT_BASE);
}

bool RoomSourceKnown(const IOB_Regulator& r)
{
    return r.RoomSource != 0 && r.RoomSource != IOB_Regulator::NO_ROOM_SOURCE;
}

// The first match wins: external setpoint (0 turns it off), holiday, then the base outside a
// lowered period or during party time, and last the programmed setpoint.
int16_t BaseRoomSetpoint(IOB_Regulator& r)
{
    if (r.R(EXTERN_SETPOINT) != 0 && r.H(EXTERNAL_INPUT) != 0) {
        return r.R(EXTERN_SETPOINT);
    }
    if (HolidaySetpointInForce(r)) {
        return r.R(HOLIDAY_SETPOINT);
    }
    const bool party = r.R(PARTY_MODE_ALLOWED) != 0 && r.R(PARTY_MODE_TIME) > 0;
    if (r.R(TIMEPROGRAM_STATE) == 0 || party) {
        return r.R(ROOM_SETPOINT_BASE);
    }
    return r.R(PROGRAMMED_SETPOINT);
}

void ApplySystemType(IOB_Regulator& r)
{
    const int16_t type = r.R(HEATING_SYSTEM_TYPE);
    if (type == r.SystemTypeSeen) {
        return;
    }
    const bool first = r.SystemTypeSeen == IOB_Regulator::NO_SYSTEM_TYPE;
    r.SystemTypeSeen = static_cast<uint8_t>(type);
    // The first type seen after the start is only noted, so the stored curve parameters survive a
    // restart; a later change overwrites them.
    if (first) {
        return;
    }
    const bool underfloor = type != 0;
    r.R(CURVE_RIGHT_Y) = underfloor ? 350 : 600;
    r.R(HEATING_CURVE_MAX) = underfloor ? 450 : 800;
}

// The flow temperature at `distance` tenths below the left end, with a point's offset.
int64_t CurvePoint(float slope, float base, int distance, int16_t offset)
{
    return IOB_Truncate(slope * static_cast<float>(distance) + base + static_cast<float>(offset));
}

// The value at `outdoor` on the line from g at `top` to h `width` tenths further down.
int16_t Interpolate(int64_t g, int64_t h, int top, int outdoor, int width)
{
    return static_cast<int16_t>((h - g) * (top - outdoor) / width + g);
}

int16_t CurveValue(IOB_Regulator& r)
{
    const int outdoor = r.R(OUTDOOR_TEMP);
    const int rightEnd = r.R(CURVE_RIGHT_X);
    if (outdoor > CURVE_LEFT_X) {
        return r.R(CURVE_LEFT_Y);
    }
    // Below the right end, or on a curve without width, the right end's value.
    if (outdoor < rightEnd || rightEnd == CURVE_LEFT_X) {
        return r.R(CURVE_RIGHT_Y);
    }
    const int points = std::clamp(r.R(CURVE_POINTS), FEWEST_POINTS, MOST_POINTS);
    const float rise = static_cast<float>(r.R(CURVE_RIGHT_Y) - r.R(CURVE_LEFT_Y));
    // The returns above leave rightEnd below 200, so the divisor is positive.
    const float slope = rise / static_cast<float>(CURVE_LEFT_X - rightEnd);
    // The added half makes the truncation in CurvePoint round positive values to the nearest
    // tenth.
    const float base = static_cast<float>(r.R(CURVE_LEFT_Y)) + 0.5f;
    for (int i = 0; i <= points - 3; ++i) {
        const int top = CURVE_LEFT_X - SEGMENT * i;
        // With ends 200 and 600, a right end of -200, 9 points and no offsets, outdoor 75 falls
        // between 100 and 50: g is 300, h is 350 and the result 325.
        if (outdoor <= top && outdoor >= top - SEGMENT) {
            const int64_t g = CurvePoint(slope, base, SEGMENT * i, r.R(CURVE_LAST_OFFSET - i));
            const int64_t h = CurvePoint(slope, base, SEGMENT * (i + 1), r.R(CURVE_LAST_OFFSET - 1 - i));
            return Interpolate(g, h, top, outdoor, SEGMENT);
        }
    }
    // The last segment runs from the last point down to the right end, which lies below it.
    const int i = points - 2;
    const int top = CURVE_LEFT_X - SEGMENT * i;
    const int64_t g = CurvePoint(slope, base, SEGMENT * i, r.R(CURVE_LAST_OFFSET - i));
    const int64_t h = CurvePoint(slope, base, CURVE_LEFT_X - rightEnd, r.R(CURVE_LAST_OFFSET - 1 - i));
    return Interpolate(g, h, top, outdoor, top - rightEnd);
}

}  // namespace

void IOB_RoomSetpoint(IOB_Regulator& r)
{
    // Held within 10.0 to 35.0 degrees, whatever the knob adds.
    r.RoomSetpoint = std::clamp(BaseRoomSetpoint(r) + r.R(ROOM_SETPOINT_SHIFT), 100, 350);
    r.R(ROOM_SETPOINT) = static_cast<int16_t>(r.RoomSetpoint);
}

void IOB_RoomInfluence(IOB_Regulator& r)
{
    const int factor = r.R(ROOM_INFLUENCE_FACTOR);
    const int base = r.R(ROOM_SETPOINT_BASE);
    int influence = 0;
    if (HolidaySetpointInForce(r) || r.R(TIMEPROGRAM_STATE) != 0) {
        influence = factor * (r.RoomSetpoint - base) / 10;
    }
    if (RoomSourceKnown(r)) {
        // The room's deviation counts for at most 3.0 degrees: with factor 30, a room 1.5 degrees
        // too cold adds 30 * 15 / 10 = 45, or 4.5 degrees of flow.
        const int distance = std::clamp(r.RoomSetpoint - r.R(ROOM_TEMP), -30, 30);
        influence += factor * distance / 10;
    }
    r.R(ROOMSENSOR_INFLUENCE) = static_cast<int16_t>(influence);
}

void IOB_HeatingCurve(IOB_Regulator& r)
{
    ApplySystemType(r);
    r.R(T1_SETPOINT) = CurveValue(r);
}

void IOB_FlowSetpoint(IOB_Regulator& r)
{
    // Each of these three calls uses the result of the one before: the knob shift enters the room
    // setpoint, which enters the influence.
    IOB_SelectRoomSensorShunt(r);
    IOB_RoomSetpoint(r);
    IOB_RoomInfluence(r);
    int setpoint = static_cast<int16_t>(r.R(T1_SETPOINT) + r.R(ROOMSENSOR_INFLUENCE));
    setpoint = std::min<int>(setpoint, r.R(HEATING_CURVE_MAX));
    setpoint = std::max<int>(setpoint, r.R(HEATING_CURVE_MIN));
    // The later limit wins: the minimum beats the maximum, and 3.0 degrees above the freeze
    // guard's start beats both.
    setpoint = std::max(setpoint, r.R(SHUNT_FREEZEGUARD_START_TEMP) + 30);
    r.R(T1_SETPOINT) = static_cast<int16_t>(setpoint);
}

int16_t IOB_CurvePoints(int16_t rightEnd)
{
    constexpr int FEWEST_SEGMENTS = 6;
    const int span = CURVE_LEFT_X - rightEnd;
    // Rounds up to whole segments: a right end of -200 spans 400, giving 8 segments and 9 points,
    // while 0 would need 4 and gets 6, so 7 points.
    const int segments = std::max(FEWEST_SEGMENTS, (span + SEGMENT - 1) / SEGMENT);
    return static_cast<int16_t>(segments + 1);
}
