// The external inputs mapped onto blocking and activation flags.
#include "core/external_input.h"

#include <cstdint>

#include "core/sysvar/sysvar.h"

namespace {

// Each run clears the mapped output flags and builds them again from two input signals and their
// settings, all held in SYSVAR_base. An active input applies its whole list of mappings and its
// room flag, while an inactive one applies only its heating-block mapping. Assign overwrites the
// output and Or adds to what is already there, so the result depends on the order of the inputs in
// the table.
enum class Combine : uint8_t { Assign, Or };

// An output flag and the setting that feeds it while the input is active.
struct Mapping {
    uint16_t output;
    uint16_t setting;
    Combine combine;
};

struct ExternalInput {
    uint16_t signal;
    uint16_t invert;
    // The size has to match the rows given: a row left out would be zero-filled and make Apply
    // write to index 0.
    Mapping active[9];
    // Active: the room's external setpoint is in force when one is set (non-zero).
    uint16_t room_active;
    uint16_t room_setpoint;
    // Inactive: the heating block follows the high-temperature protection setting.
    Mapping inactive;
};

// B11 has to stay first, as its Assign rows would overwrite what B12 had contributed. While B12 is
// active its flow guard setting replaces the one from B11, even with 0; while it is inactive the
// B11 result stands.
constexpr ExternalInput kInputs[] = {
    {ID_EXTERNAL_INPUT_B11,
     ID_EXTERNAL_INPUT_1_INVERT,
     {
         {ID_EVU_1_ACTIVE, ID_EVU_1_ACTIVATED_BY_EXT_1, Combine::Assign},
         {ID_EVU_2_ACTIVE, ID_EVU_2_ACTIVATED_BY_EXT_1, Combine::Assign},
         {ID_COMPRESSOR_EXTERN_BLOCKED, ID_COMPRESSOR_EXTERN_BLOCK_BY_EXT_1, Combine::Assign},
         {ID_ADDITIONAL_EXTERN_BLOCKED, ID_ADDITIONAL_EXTERN_BLOCK_BY_EXT_1, Combine::Assign},
         {ID_HEATING_EXTERN_BLOCKED, ID_HEATING_EXTERN_BLOCK_BY_EXT_1, Combine::Assign},
         {ID_DHW_EXTERN_BLOCKED, ID_DHW_EXTERN_BLOCK_BY_EXT_1, Combine::Assign},
         {ID_CIRCULATION_G3_EXTERN_ACTIVE, ID_CIRCULATION_G3_EXTERN_ACTIVATED_BY_EXT_1, Combine::Assign},
         {ID_CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE,
          ID_CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVATED_BY_EX1, Combine::Assign},
         {ID_COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE, ID_COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_EXT_1,
          Combine::Assign},
     },
     ID_ROOM_EXTERN_TEMPERATURE_ACTIVE_1,
     ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1,
     {ID_HEATING_EXTERN_BLOCKED, ID_ENABLE_HIGH_PROTECTION_HS_BY_EXT_1, Combine::Assign}},
    {ID_EXTERNAL_INPUT_B12,
     ID_EXTERNAL_INPUT_2_INVERT,
     {
         {ID_EVU_1_ACTIVE, ID_EVU_1_ACTIVATED_BY_EXT_2, Combine::Or},
         {ID_EVU_2_ACTIVE, ID_EVU_2_ACTIVATED_BY_EXT_2, Combine::Or},
         {ID_COMPRESSOR_EXTERN_BLOCKED, ID_COMPRESSOR_EXTERN_BLOCK_BY_EXT_2, Combine::Or},
         {ID_ADDITIONAL_EXTERN_BLOCKED, ID_ADDITIONAL_EXTERN_BLOCK_BY_EXT_2, Combine::Or},
         {ID_HEATING_EXTERN_BLOCKED, ID_HEATING_EXTERN_BLOCK_BY_EXT_2, Combine::Or},
         {ID_DHW_EXTERN_BLOCKED, ID_DHW_EXTERN_BLOCK_BY_EXT_2, Combine::Or},
         {ID_CIRCULATION_G3_EXTERN_ACTIVE, ID_CIRCULATION_G3_EXTERN_ACTIVATED_BY_EXT_2, Combine::Or},
         {ID_CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE,
          ID_CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVATED_BY_EX2, Combine::Or},
         // The second input decides the flow guard on its own.
         {ID_COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE, ID_COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_EXT_2,
          Combine::Assign},
     },
     ID_ROOM_EXTERN_TEMPERATURE_ACTIVE_2,
     ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2,
     {ID_HEATING_EXTERN_BLOCKED, ID_ENABLE_HIGH_PROTECTION_HS_BY_EXT_2, Combine::Or}},
};

bool Flag(uint16_t id)
{
    return SYSVAR_base[id] != 0;
}

void Apply(const Mapping& mapping)
{
    // With the setting 0 and the output already 1, Or keeps the 1 and Assign writes 0.
    const bool value = Flag(mapping.setting) || (mapping.combine == Combine::Or && Flag(mapping.output));
    SYSVAR_base[mapping.output] = value;
}

void ClearOutputs()
{
    // An inactive input leaves most outputs untouched, so without this step a flag set in an
    // earlier run would stay on after its input went inactive.
    for (const ExternalInput& input : kInputs) {
        for (const Mapping& mapping : input.active) {
            SYSVAR_base[mapping.output] = 0;
        }
        SYSVAR_base[input.room_active] = 0;
    }
}

}  // namespace

void EXTERNAL_INPUT_Run()
{
    ClearOutputs();
    for (const ExternalInput& input : kInputs) {
        // Equal means inactive: signal 0 with invert 0, or 1 with 1. Both sides are reduced to
        // true or false first, so differing non-zero values still count as equal.
        if (Flag(input.signal) == Flag(input.invert)) {
            Apply(input.inactive);
            continue;
        }
        for (const Mapping& mapping : input.active) {
            Apply(mapping);
        }
        // The setpoint is a signed 16-bit value and is read whole; Flag looks at a single element
        // and could take a value such as 256 for zero.
        SYSVAR_base[input.room_active] = SYSVAR_ValueByType(&SYSVAR_base[input.room_setpoint], SYSVAR_TYPE_S16) != 0;
    }
}

// Nothing is carried over between runs except the flags, which each run rebuilds, so the run
// function is the only entry supplied.
const TaskDescriptor EXTERNAL_INPUT_task{nullptr, EXTERNAL_INPUT_Run, nullptr};
