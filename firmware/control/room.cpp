// The room setpoint, its influence on the heating setpoint and the room unit's LED and buzzer.
#include "control/room.h"

#include <algorithm>

#include "core/alert/alertsignal.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

const TaskDescriptor ROOM_task{ROOM_Init, ROOM_Run, ROOM_Exit};

const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> ROOM_programs[2] = {
    {{&variable.ROOM_PROGRAM_1_MON, &variable.ROOM_PROGRAM_1_TUE, &variable.ROOM_PROGRAM_1_WED,
        &variable.ROOM_PROGRAM_1_THU, &variable.ROOM_PROGRAM_1_FRI, &variable.ROOM_PROGRAM_1_SAT,
        &variable.ROOM_PROGRAM_1_SUN}},
    {{&variable.ROOM_PROGRAM_2_MON, &variable.ROOM_PROGRAM_2_TUE, &variable.ROOM_PROGRAM_2_WED,
        &variable.ROOM_PROGRAM_2_THU, &variable.ROOM_PROGRAM_2_FRI, &variable.ROOM_PROGRAM_2_SAT,
        &variable.ROOM_PROGRAM_2_SUN}},
};

uint8_t ROOM_party_hours_previous = 0;

namespace {

// The knob's travel in converter counts: its ends give half the dial range either way.
constexpr int32_t kKnobLowest = 150;
constexpr int32_t kKnobHighest = 874;
constexpr int32_t kKnobCentre = 512;

constexpr int32_t kSetpointLowest = 100;
constexpr int32_t kSetpointHighest = 350;
// The measured room temperature counts at most 3.0 K from the setpoint.
constexpr int32_t kRoomDifferenceLimit = 30;

enum : uint8_t { PROGRAM_AUTOMATIC = 0, PROGRAM_OFF = 1, PROGRAM_ON = 2 };
enum : uint8_t { TIMEPROGRAM_NONE = 0, TIMEPROGRAM_USER_1 = 1, TIMEPROGRAM_USER_2 = 2 };

enum : uint8_t { LED_OFF = 0, LED_NORMAL = 1, LED_WARNING = 2, LED_AFTER_EXIT = 3, LED_ALARM = 4 };
enum : uint8_t { BUZZER_OFF = 0, BUZZER_PULSING = 2 };

bool ExternalSetpointActive()
{
    return variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 != 0 || variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2 != 0;
}

// A holiday counts only with a holiday temperature of its own.
bool HolidayApplies()
{
    return variable.HOLIDAY_REQUEST != 0 &&
           variable.ROOM_HOLIDAY_SETPOINT_BASE_TEMP != variable.ROOM_SETPOINT_BASE_TEMP;
}

int32_t RequestedSetpoint()
{
    const bool first = variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 != 0;
    const bool second = variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2 != 0;
    if (first && second) {
        return (variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1 + variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2) / 2;
    }
    if (first) {
        return variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1;
    }
    if (second) {
        return variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2;
    }
    if (HolidayApplies()) {
        return variable.ROOM_HOLIDAY_SETPOINT_BASE_TEMP;
    }
    if (variable.ROOM_TIMECONTROLLED != 0) {
        return variable.ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP;
    }
    return variable.ROOM_SETPOINT_BASE_TEMP;
}

const timeprogram_ref* SelectedProgram(uint8_t type)
{
    if (type == TIMEPROGRAM_USER_1 || type == TIMEPROGRAM_USER_2) {
        return ROOM_programs[type - TIMEPROGRAM_USER_1].data();
    }
    return TIMEPROGRAM_GetPreset(type);
}

struct Indication {
    uint8_t led;
    bool buzzer_allowed;
};

// Alarms sound the buzzer except on the Halvorn interface, where warnings do instead.
Indication AlertIndication()
{
    switch (ALERT_GetLEDStatus()) {
    case 2:
        return {LED_ALARM, !BRAND_Is(BRAND_HALVORN)};
    case 1:
        return {LED_WARNING, BRAND_Is(BRAND_HALVORN)};
    default:
        return {LED_NORMAL, false};
    }
}

}  // namespace

void ROOM_Init()
{
    variable.HW_ROOM_BUZZER_ON_TIME = 1;
    variable.HW_ROOM_LED_MODE = LED_NORMAL;
    variable.HW_ROOM_BUZZER_MODE = BUZZER_OFF;
}

void ROOM_Exit()
{
    variable.HW_ROOM_BUZZER_MODE = BUZZER_OFF;
    variable.HW_ROOM_LED_MODE = variable.ROOM_LED_BLOCKED != 0 ? LED_OFF : LED_AFTER_EXIT;
}

void ROOM_Run()
{
    ROOM_CalcSetpointOffset();
    ROOM_UpdateTimeControlled();
    ROOM_UpdatePartyMode();
    ROOM_CalcSetpoint();
    ROOM_CalcInfluence();
    ROOM_UpdateLedBuzzer();
}

// Readings beyond the knob's ends count as the ends; without the room unit there is no offset.
void ROOM_CalcSetpointOffset()
{
    if (variable.SLN317C_1_CONNECTED == 0) {
        variable.ROOM_SETPOINT_OFFSET = 0;
        return;
    }
    const int32_t position = std::clamp<int32_t>(variable.HW_ROOM_POT, kKnobLowest, kKnobHighest);
    const int32_t span = kKnobHighest - kKnobCentre;
    const int32_t offset = (position - kKnobCentre) * 5 * variable.ROOM_DIAL_RANGE / span;
    variable.ROOM_SETPOINT_OFFSET = static_cast<int16_t>(offset);
}

void ROOM_UpdateTimeControlled()
{
    switch (variable.ROOM_PROGRAM_MODE) {
    case PROGRAM_AUTOMATIC:
        variable.ROOM_TIMECONTROLLED = variable.ROOM_TIMEPROGRAM == TIMEPROGRAM_NONE
                                           ? 0
                                           : TIMEPROGRAM_IsActiveNow(SelectedProgram(variable.ROOM_TIMEPROGRAM));
        break;
    case PROGRAM_OFF:
        variable.ROOM_TIMECONTROLLED = 0;
        break;
    case PROGRAM_ON:
        variable.ROOM_TIMECONTROLLED = 1;
        break;
    default:
        break;
    }
}

// A new number of party hours starts the party timer; while it runs the hours count down and the
// setback is off for the first circuit (or for the house when it has no mixing circuits).
void ROOM_UpdatePartyMode()
{
    if (variable.PARTY_MODE_TIME != ROOM_party_hours_previous) {
        TIMER_SetInterval(TIMER_PARTY_MODE, C_hmsTos(variable.PARTY_MODE_TIME, 0, 0));
        TIMER_Start(TIMER_PARTY_MODE);
    }
    const bool running = TIMER_IsRunning(TIMER_PARTY_MODE);
    if (running) {
        const uint32_t hours_left = TIMER_GetTimeRemaining(TIMER_PARTY_MODE) / 3600 + 1;
        if (hours_left < variable.PARTY_MODE_TIME) {
            variable.PARTY_MODE_TIME = static_cast<uint8_t>(hours_left);
        }
    } else {
        variable.PARTY_MODE_TIME = 0;
    }
    ROOM_party_hours_previous = variable.PARTY_MODE_TIME;
    if (running && (variable.PARTY_MODE_CIRCUIT_1 != 0 || variable.IOB2741_CONNECTED_BITMASK == 0)) {
        variable.ROOM_TIMECONTROLLED = 0;
    }
}

void ROOM_CalcSetpoint()
{
    const auto setpoint = static_cast<int16_t>(RequestedSetpoint() + variable.ROOM_SETPOINT_OFFSET);
    variable.ROOM_SETPOINT_TEMP =
        static_cast<int16_t>(std::clamp<int32_t>(setpoint, kSetpointLowest, kSetpointHighest));
}

// A setpoint other than the base one moves the heating by its distance from the base; a usable
// room sensor moves it by the room's distance from the setpoint, at most 3.0 K of it. Both scale
// with the influence factor in tenths.
void ROOM_CalcInfluence()
{
    const int32_t factor = variable.ROOM_INFLUENCE_CONST;
    int32_t influence = 0;
    if (ExternalSetpointActive() || HolidayApplies() || variable.ROOM_TIMECONTROLLED != 0) {
        const auto shift = static_cast<int16_t>(variable.ROOM_SETPOINT_TEMP - variable.ROOM_SETPOINT_BASE_TEMP);
        influence = factor * shift / 10;
    }
    if (variable.SENSORS_E11_T5_STATUS != 0) {
        const int32_t difference = std::clamp<int32_t>(
            variable.ROOM_SETPOINT_TEMP - variable.SENSORS_E11_T5_ATTENUATED_TEMP, -kRoomDifferenceLimit,
            kRoomDifferenceLimit);
        influence += factor * difference / 10;
    }
    variable.ROOM_INFLUENCE = static_cast<int16_t>(influence);
}

void ROOM_UpdateLedBuzzer()
{
    Indication indication{LED_OFF, false};
    if (variable.ROOM_LED_BLOCKED == 0) {
        indication = AlertIndication();
    }
    variable.HW_ROOM_LED_MODE = indication.led;
    if (indication.buzzer_allowed && variable.ROOM_BUZZER_BLOCKED == 0 && ALERT_IsBuzzerDue()) {
        variable.HW_ROOM_BUZZER_ON_TIME = 1;
        variable.HW_ROOM_BUZZER_OFF_TIME = static_cast<uint16_t>(variable.BUZZER_INTERVAL - 1);
        variable.HW_ROOM_BUZZER_MODE = BUZZER_PULSING;
    } else if (variable.MAN_OP == 0) {
        variable.HW_ROOM_BUZZER_MODE = BUZZER_OFF;
    }
}
