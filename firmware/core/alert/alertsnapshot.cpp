// The plant snapshot of an alert's activation, read from the system variables.
#include "core/alert/alertsnapshot.h"

#include <cstring>

#include "core/sysvar/sysvar.h"

namespace {

// The variables of one unit's snapshot block, by ID.
struct UnitVariables {
    // TakeUnit reads these by position, so index 0 has to stay T6 and index 5 T12; a swapped pair
    // would still compile and file one sensor's reading under another.
    uint16_t temperatures[6];  // T6, T8, T9, T10, T11, T12 as displayed
    uint16_t compressor;
    // The index in this array is the bit number in the stored byte, so reordering it changes the
    // meaning of entries already logged.
    uint16_t outputs[8];       // bit 0 to 7 of the outputs byte
};

// Row 0 to 3 are units E21 to E24 and land in Unit[0] to Unit[3] of the snapshot. The braces fill
// UnitVariables in declaration order, so its fields and these rows must be changed together.
constexpr UnitVariables kUnits[4] = {
    {{ID_SENSORS_E21_T6_DISPLAY_TEMP, ID_SENSORS_E21_T8_DISPLAY_TEMP, ID_SENSORS_E21_T9_DISPLAY_TEMP,
      ID_SENSORS_E21_T10_DISPLAY_TEMP, ID_SENSORS_E21_T11_DISPLAY_TEMP, ID_SENSORS_E21_T12_DISPLAY_TEMP},
     ID_COMPRESSOR_E21_E1,
     {ID_CIRCULATION_E21_G2_DIGITAL, ID_CIRCULATION_E21_G3_DIGITAL, ID_COMPRESSOR_E21_RLP, ID_COMPRESSOR_E21_RHP,
      ID_FOURWAY_VALVE_E21_Q31, ID_D_VALVE_E21_Q21, ID_CRANKCASE_HEATER_E21_E111, ID_HEATING_CABLE_E21_E112}},
    {{ID_SENSORS_E22_T6_DISPLAY_TEMP, ID_SENSORS_E22_T8_DISPLAY_TEMP, ID_SENSORS_E22_T9_DISPLAY_TEMP,
      ID_SENSORS_E22_T10_DISPLAY_TEMP, ID_SENSORS_E22_T11_DISPLAY_TEMP, ID_SENSORS_E22_T12_DISPLAY_TEMP},
     ID_COMPRESSOR_E22_E1,
     {ID_CIRCULATION_E22_G2_DIGITAL, ID_CIRCULATION_E22_G3_DIGITAL, ID_COMPRESSOR_E22_RLP, ID_COMPRESSOR_E22_RHP,
      ID_FOURWAY_VALVE_E22_Q31, ID_D_VALVE_E22_Q21, ID_CRANKCASE_HEATER_E22_E111, ID_HEATING_CABLE_E22_E112}},
    {{ID_SENSORS_E23_T6_DISPLAY_TEMP, ID_SENSORS_E23_T8_DISPLAY_TEMP, ID_SENSORS_E23_T9_DISPLAY_TEMP,
      ID_SENSORS_E23_T10_DISPLAY_TEMP, ID_SENSORS_E23_T11_DISPLAY_TEMP, ID_SENSORS_E23_T12_DISPLAY_TEMP},
     ID_COMPRESSOR_E23_E1,
     {ID_CIRCULATION_E23_G2_DIGITAL, ID_CIRCULATION_E23_G3_DIGITAL, ID_COMPRESSOR_E23_RLP, ID_COMPRESSOR_E23_RHP,
      ID_FOURWAY_VALVE_E23_Q31, ID_D_VALVE_E23_Q21, ID_CRANKCASE_HEATER_E23_E111, ID_HEATING_CABLE_E23_E112}},
    {{ID_SENSORS_E24_T6_DISPLAY_TEMP, ID_SENSORS_E24_T8_DISPLAY_TEMP, ID_SENSORS_E24_T9_DISPLAY_TEMP,
      ID_SENSORS_E24_T10_DISPLAY_TEMP, ID_SENSORS_E24_T11_DISPLAY_TEMP, ID_SENSORS_E24_T12_DISPLAY_TEMP},
     ID_COMPRESSOR_E24_E1,
     {ID_CIRCULATION_E24_G2_DIGITAL, ID_CIRCULATION_E24_G3_DIGITAL, ID_COMPRESSOR_E24_RLP, ID_COMPRESSOR_E24_RHP,
      ID_FOURWAY_VALVE_E24_Q31, ID_D_VALVE_E24_Q21, ID_CRANKCASE_HEATER_E24_E111, ID_HEATING_CABLE_E24_E112}},
};

// The ID serves as an offset from SYSVAR_base. Copying the bytes with memcpy works at any offset,
// where a cast to an int16_t pointer would need an aligned address.
int16_t Temperature(uint16_t id)
{
    int16_t value;
    std::memcpy(&value, SYSVAR_base + id, sizeof value);
    return value;
}

uint8_t Byte(uint16_t id)
{
    return SYSVAR_base[id];
}

AlertUnitSnapshot TakeUnit(const UnitVariables& unit)
{
    // Zeroed first because the loop below only ORs bits into Outputs and never clears one.
    AlertUnitSnapshot snapshot{};
    snapshot.T6 = Temperature(unit.temperatures[0]);
    snapshot.T8 = Temperature(unit.temperatures[1]);
    snapshot.T9 = Temperature(unit.temperatures[2]);
    snapshot.T10 = Temperature(unit.temperatures[3]);
    snapshot.T11 = Temperature(unit.temperatures[4]);
    snapshot.T12 = Temperature(unit.temperatures[5]);
    snapshot.Compressor = Byte(unit.compressor);
    for (int bit = 0; bit < 8; ++bit) {
        // Only the lowest bit of each variable counts. With G3 (index 1) and RHP (index 3) on and
        // the rest off, the byte becomes 0x02 | 0x08 = 0x0A.
        snapshot.Outputs = static_cast<uint8_t>(snapshot.Outputs | ((Byte(unit.outputs[bit]) & 1) << bit));
    }
    return snapshot;
}

}  // namespace

// ClearTime keeps whatever the caller put there, so the caller has to set it before the record is
// stored.
void ALERT_TakeSnapshot(AlertExtendedInfo& info)
{
    // The division drops the last digit to fit the limitation into seven bits: with G1 on and a
    // limitation of 75, 75 / 10 = 7, shifted to 14, plus bit 0 gives 15.
    info.G1AndLimitation = static_cast<uint8_t>((variable.CIRCULATION_E11_G1_DIGITAL & 1) |
                                                ((variable.ADDITIONAL_SIGNAL_LIMITATION / 10) << 1));
    info.T1 = variable.SENSORS_E11_T1_DISPLAY_TEMP;
    info.HeatingSetpoint = variable.HEATING_SETPOINT;
    info.T2 = variable.SENSORS_E10_T2_DISPLAY_TEMP;
    // The sum starts from the T3 variable without DISPLAY, while DhwT3 takes the display one, so
    // the difference between the two fields need not equal the offset.
    info.DhwT3WithOffset =
        static_cast<int16_t>(variable.SENSORS_E41_T3_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET);
    info.DhwT3 = variable.SENSORS_E41_T3_DISPLAY_TEMP;
    info.DhwSetpoint = variable.DHW_CALCULATED_SETPOINT_TEMP;
    info.DhwE42T3 = variable.SENSORS_E42_T3_DISPLAY_TEMP;
    info.T5 = variable.SENSORS_E11_T5_DISPLAY_TEMP;
    info.RoomSetpoint = variable.ROOM_SETPOINT_TEMP;
    for (int unit = 0; unit < 4; ++unit) {
        info.Unit[unit] = TakeUnit(kUnits[unit]);
    }
}
