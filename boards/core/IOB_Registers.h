// The register file of the small optional board (IOB2741) and the names of its registers:
// 30 hardware registers (inputs and outputs) and 400 system registers indexed by their bus
// register number, run-time values below 200 and the parameters from 200 on.
#pragma once

#include <cstdint>
#include <span>

struct IOB_RegisterFile {
    static constexpr int HW_COUNT = 30;
    static constexpr int SYSVAR_COUNT = 400;
    static constexpr int FIRST_PARAMETER = 200;
    static constexpr int PARAMETER_COUNT = SYSVAR_COUNT - FIRST_PARAMETER;

    int16_t IOB_HWVAR[HW_COUNT]{};
    int16_t IOB_SYSVAR[SYSVAR_COUNT]{};

    // The parameters, registers 200..399, as one block.
    std::span<int16_t, PARAMETER_COUNT> IOB_PARAM()
    {
        return std::span<int16_t, PARAMETER_COUNT>(IOB_SYSVAR + FIRST_PARAMETER, PARAMETER_COUNT);
    }
};

namespace IOB2741 {

// Hardware registers (IOB_HWVAR).
constexpr uint16_t AI_FLOW_T31 = 0;           // converter counts of the six analogue inputs Ai1..Ai6
constexpr uint16_t AI_BRINE_T32 = 1;          // on the extra heating circuit the room knob's input
constexpr uint16_t AI_ROOM_T5 = 2;
constexpr uint16_t AI_TM5 = 3;                // the three 0-10 V inputs
constexpr uint16_t AI_TM1 = 4;
constexpr uint16_t AI_EXTERNAL_SETPOINT = 5;
constexpr uint16_t ANALOG_INPUTS = 6;
constexpr uint16_t EXTERNAL_INPUT = 8;        // Di1
constexpr uint16_t RESYNC_INPUT = 9;          // Di2: shortens the wait for the valve's resynchronisation
constexpr uint16_t CHECKBOX_1 = 10;
constexpr uint16_t CHECKBOX_2 = 11;
constexpr uint16_t PUMP_G1 = 16;
constexpr uint16_t PUMP_G2 = 17;
constexpr uint16_t VALVE_CLOSE = 18;
constexpr uint16_t VALVE_OPEN = 19;
constexpr uint16_t VXV_COOLING = 20;
constexpr uint16_t LAST_RELAY = 21;
constexpr uint16_t SUMMARY_ALARM = 23;
constexpr uint16_t VALVE_SIGNAL = 28;         // the analogue valve output, percent

// Run-time system registers (IOB_SYSVAR 30..199); "in" ones come from the controller.
constexpr uint16_t SEASON_FROM_CONTROLLER = 30;  // in; the pool and heat-source boards' first sensor out
constexpr uint16_t TIMEPROGRAM_STATE = 31;       // 1 while the room program lowers the setpoint; their second sensor
constexpr uint16_t SENSOR_1_TEMP = 30;
constexpr uint16_t SENSOR_2_TEMP = 31;
constexpr uint16_t CONTROLLER_FLOW_TEMP = 32;    // in: E11.T1
constexpr uint16_t SCREED_DRYING = 33;
constexpr uint16_t MAN_OP_VALVE_OPEN = 34;
constexpr uint16_t EXERCISE_STEP = 35;
constexpr uint16_t MAN_OP_VXV_COOLING = 36;
constexpr uint16_t DEFROST_RUNNING = 37;
constexpr uint16_t OUTDOOR_TEMP = 38;
constexpr uint16_t BRAND = 39;
constexpr uint16_t MAN_OP_VALVE_CLOSE = 40;
constexpr uint16_t MAN_OP_PUMP_G1 = 41;
constexpr uint16_t MAN_OP_ACTIVE = 42;
constexpr uint16_t CAN_ROOM_TEMP = 43;
constexpr uint16_t CAN_ROOM_KNOB = 47;
constexpr uint16_t MAN_OP_PUMP_G2 = 48;
constexpr uint16_t MAN_OP_VALVE_SIGNAL = 49;
constexpr uint16_t PID_ACTUAL = 50;              // valve position, per mille
constexpr uint16_t PID_SETPOINT = 51;            // valve demand, per mille
constexpr uint16_t T1_SETPOINT = 52;
constexpr uint16_t CAN_ROOM_UNIT_CONNECTED = 53;
constexpr uint16_t ROOM_SETPOINT_SHIFT = 54;
constexpr uint16_t T5_ACTUAL = 55;
constexpr uint16_t DEW_POINT_SENSOR_ALARM = 56;
constexpr uint16_t E31_T2_SENSOR_ALARM = 57;
constexpr uint16_t COOLING_FREEZEGUARD = 59;
constexpr uint16_t COOLING_ACTIVE = 60;
constexpr uint16_t COOLING_SETPOINT = 62;
constexpr uint16_t ROOM_LED_MODE = 63;
constexpr uint16_t ROOM_KNOB_ALARM = 64;
constexpr uint16_t COOLING_10V_RELATIVE_HUMIDITY = 69;
constexpr uint16_t DAY_PROGRAMS = 70;            // 70..76: the active week program, Monday first
constexpr uint16_t DAYS_PER_PROGRAM = 7;
constexpr uint16_t COOLING_ACTIVE_LOCAL = 77;
constexpr uint16_t FLOW_TEMP = 78;               // T31 after correction
constexpr uint16_t ROOM_TEMP = 79;
constexpr uint16_t TM5_VOLTAGE = 80;             // the 0-10 V inputs in percent
constexpr uint16_t TM1_VOLTAGE = 81;
constexpr uint16_t EXTERNAL_SETPOINT_VOLTAGE = 82;
constexpr uint16_t COOLING_DEWPOINT_SENSOR = 83;
constexpr uint16_t COOLING_T5_10V = 84;
constexpr uint16_t E31_T2_TEMP = 85;
constexpr uint16_t CLOCK_YEAR = 86;              // 86..92: year, month, day, weekday, hour, minute, second
constexpr uint16_t CLOCK_MONTH = 87;
constexpr uint16_t CLOCK_DAY = 88;
constexpr uint16_t CLOCK_WEEKDAY = 89;           // 1 Monday .. 7 Sunday
constexpr uint16_t CLOCK_HOUR = 90;
constexpr uint16_t CLOCK_MINUTE = 91;
constexpr uint8_t CLOCK_BYTES = 7;
constexpr uint16_t TIMER_HEATING_COOLING_DELAY = 93;
constexpr uint16_t PARTY_MODE_TIME = 94;
constexpr uint16_t OUTDOOR_ATTENUATION = 95;
constexpr uint16_t CURVE_RIGHT_X = 96;           // outdoor temperature at the curve's right end
constexpr uint16_t ROOMSENSOR_INFLUENCE = 97;
constexpr uint16_t ATTENUATED_ROOM_TEMP = 98;
constexpr uint16_t TEST_MODE = 99;
constexpr uint16_t ACCESS_LEVEL = 100;
constexpr uint16_t Ex_T1_ALARM = 101;            // the high-temperature guard
constexpr uint16_t E31_T2_ACKNOWLEDGED = 102;
constexpr uint16_t T5_ACKNOWLEDGED = 103;
constexpr uint16_t FREEZEGUARD_ACTIVE = 104;
constexpr uint16_t CONDENSATIONGUARD_ACTIVE = 105;
constexpr uint16_t HIGHTEMP_BLOCK_ACTIVE = 106;
constexpr uint16_t ROOM_SETPOINT = 107;
constexpr uint16_t HOLIDAY_ACTIVE = 108;
constexpr uint16_t CURVE_POINTS = 109;
constexpr uint16_t HEATING_SEASON = 112;
constexpr uint16_t SYSTEM_ON = 113;
constexpr uint16_t EEPROM_STATUS = 114;
constexpr uint16_t SEASON_STOP_DELAY = 198;      // minutes left, pushed for the display
constexpr uint16_t SEASON_START_DELAY = 199;

// Parameters (IOB_SYSVAR 200..399), kept in the board's EEPROM image.
constexpr uint16_t CURVE_LEFT_Y = 200;           // flow temperature at +20.0 degrees outdoors
constexpr uint16_t CURVE_RIGHT_Y = 201;          // at the curve's right end
constexpr uint16_t CURVE_OFFSETS = 202;          // 202..213: point offsets, 213 at +20.0 degrees
constexpr uint16_t CURVE_LAST_OFFSET = 213;
constexpr uint16_t EXTERN_SETPOINT = 215;
constexpr uint16_t PARTY_MODE_ALLOWED = 216;
constexpr uint16_t PROGRAMMED_SETPOINT = 217;
constexpr uint16_t ROOM_INFLUENCE_FACTOR = 218;
constexpr uint16_t MIXING_VALVE_MODE = 219;
constexpr uint16_t HEATING_CURVE_MAX = 220;
constexpr uint16_t HEATING_CURVE_MIN = 221;
constexpr uint16_t PID_P = 222;
constexpr uint16_t PID_I = 223;
constexpr uint16_t PID_D = 224;
constexpr uint16_t USE_NEUTRALZONE = 225;
constexpr uint16_t VALVE_RUNNING_TIME = 226;     // seconds for a full stroke
constexpr uint16_t NEUTRALZONE = 227;
constexpr uint16_t NEUTRALZONE_LIMITATION = 228;
constexpr uint16_t NEUTRALZONE_LIMITATION_TIME = 229;
constexpr uint16_t DEFROST_DELAY_TIME = 230;
constexpr uint16_t MAX_FLOW_LIMIT_START = 231;
constexpr uint16_t MAX_FLOW_LIMIT_WIDTH = 232;
constexpr uint16_t VALVE_OPEN_TIME = 233;
constexpr uint16_t VALVE_CLOSE_TIME = 234;
constexpr uint16_t SHUNT_FREEZEGUARD_STOP_TEMP = 235;
constexpr uint16_t SHUNT_FREEZEGUARD_START_TEMP = 236;
constexpr uint16_t SHUNT_FREEZEGUARD_DELAY = 237;  // minutes
constexpr uint16_t BRAND_PARAMETER = 238;
constexpr uint16_t ROOM_SETPOINT_BASE = 239;
constexpr uint16_t HEATING_SYSTEM_TYPE = 240;
constexpr uint16_t ROOM_DIAL_RANGE = 241;
constexpr uint16_t HEATING_BLOCK_BY_EXT = 242;
constexpr uint16_t PID_MIN = 243;
constexpr uint16_t PID_MAX = 244;
constexpr uint16_t T31_CORRECTION = 245;
constexpr uint16_t T5_CORRECTION = 246;
constexpr uint16_t CURVE_PARALLEL_OFFSET = 247;
constexpr uint16_t PROGRAM_MODE = 248;
constexpr uint16_t RESET_REQUEST = 249;
constexpr uint16_t COOLING_GT45_INFLUENCE = 250;
constexpr uint16_t COOLING_INCREASE_ROOM_SETPOINT = 251;
constexpr uint16_t COOLING_SETPOINT_MIN = 252;
constexpr uint16_t COOLING_UNDER_SWING_ZONE = 253;
constexpr uint16_t COOLING_DELAY_HEATING = 254;    // hours
constexpr uint16_t COOLING_OUTDOOR_TEMPERATURE_LIMIT = 255;  // whole degrees
constexpr uint16_t COOLING_FREEZEGUARD_START = 256;          // whole degrees
constexpr uint16_t COOLING_DEW_POINT_SENSOR_SETPOINT_MIN = 257;
constexpr uint16_t DEW_POINT_SENSOR_ACTIVATED = 258;
constexpr uint16_t HOLIDAY_START = 260;          // 260..265: start year, month, day, stop year, month, day
constexpr uint16_t HOLIDAY_STOP = 263;
constexpr uint8_t HOLIDAY_DATE_BYTES = 6;
constexpr uint16_t HOLIDAY_SETPOINT = 266;
constexpr uint16_t TIMEPROGRAM = 267;            // 1, 2: program set 1 or 2; 3..6 the built-in programs
constexpr uint16_t PROGRAM_SET_1 = 268;          // 268..274, Monday first
constexpr uint16_t PROGRAM_SET_2 = 275;          // 275..281
constexpr uint16_t DISABLE_COOLING = 282;
constexpr uint16_t VALVE_INVERT = 283;
constexpr uint16_t HOLIDAY_ON = 284;
constexpr uint16_t HIGHTEMP_BLOCK_BY_EXT = 285;
constexpr uint16_t ROOM_SOURCE = 286;            // 0 none, 1 room unit, 2 board sensor with knob, 3 knob open, 4 0-10 V
constexpr uint16_t T32_CORRECTION = 288;
constexpr uint16_t COOLING_ROOMSENSOR_TYPE = 289;
constexpr uint16_t COOLING_FLOWSENSOR_TYPE = 290;
constexpr uint16_t COOLING_WHEN_HEATING_SEASON = 291;
constexpr uint16_t COOLING_BLOCK_BY_EXT = 292;
constexpr uint16_t CONDENSATIONGUARD_BY_EXT = 293;
constexpr uint16_t TM5_INVERT = 294;
constexpr uint16_t TM1_INVERT = 295;
constexpr uint16_t SEASON_MODE = 297;            // 0 always, 1 by outdoor temperature, 2 as the controller says
constexpr uint16_t SEASON_START_DELAY_TIME = 298;  // hours
constexpr uint16_t SEASON_STOP_DELAY_TIME = 299;
constexpr uint16_t SEASON_DELAYED_TEMP = 300;      // whole degrees
constexpr uint16_t SEASON_IMMEDIATE_TEMP = 301;
constexpr uint16_t AIR_CALIBRATION = 302;
constexpr uint16_t CONNECTED_OUTPUT = 303;
constexpr uint16_t TM5_MAX_VOLTAGE = 304;
constexpr uint16_t TM1_MAX_VOLTAGE = 305;
constexpr uint16_t TM5_MIN_VOLTAGE = 306;
constexpr uint16_t TM1_MIN_VOLTAGE = 307;
constexpr uint16_t ROOM_ATTENUATION = 308;

}  // namespace IOB2741
