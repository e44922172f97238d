// The external inputs: which flags each input switches on, with inversion and the
// high-temperature protection of an inactive input.
#include <gtest/gtest.h>

#include <cstring>

#include "../firmware_reset.h"
#include "core/external_input.h"
#include "core/sysvar/sysvar.h"

namespace {

// The fixture zeroes the shared variable block, so a test begins with both inputs at 0, no
// inversion and no setting enabled, and sets only what it needs. EXTERNAL_INPUT_Run reads its
// settings from that block and writes its flags back there.
class ExternalInputTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        std::memset(&variable, 0, sizeof variable);
    }
};

// Every setting of one input enabled.
void EnableAllSettingsOfInput1()
{
    variable.EVU_1_ACTIVATED_BY_EXT_1 = 1;
    variable.EVU_2_ACTIVATED_BY_EXT_1 = 1;
    variable.COMPRESSOR_EXTERN_BLOCK_BY_EXT_1 = 1;
    variable.ADDITIONAL_EXTERN_BLOCK_BY_EXT_1 = 1;
    variable.HEATING_EXTERN_BLOCK_BY_EXT_1 = 1;
    // This one is a setpoint, not a switch: a non-zero value is what makes it count as enabled.
    variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1 = 200;
    variable.DHW_EXTERN_BLOCK_BY_EXT_1 = 1;
    variable.CIRCULATION_G3_EXTERN_ACTIVATED_BY_EXT_1 = 1;
    variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVATED_BY_EX1 = 1;
    variable.COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_EXT_1 = 1;
}

// Adds up eleven flags that are each 0 or 1. Input 1 can reach ten of them, because
// ROOM_EXTERN_TEMPERATURE_ACTIVE_2 belongs to input 2.
int ActiveOutputs()
{
    return variable.EVU_1_ACTIVE + variable.EVU_2_ACTIVE + variable.COMPRESSOR_EXTERN_BLOCKED +
           variable.ADDITIONAL_EXTERN_BLOCKED + variable.HEATING_EXTERN_BLOCKED +
           variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 + variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2 +
           variable.DHW_EXTERN_BLOCKED + variable.CIRCULATION_G3_EXTERN_ACTIVE +
           variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE +
           variable.COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE;
}

TEST_F(ExternalInputTest, ActiveInputSwitchesOnItsSettingsAndInversionFlipsIt)
{
    EnableAllSettingsOfInput1();
    variable.EXTERNAL_INPUT_B11 = 1;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(ActiveOutputs(), 10);
    EXPECT_EQ(variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2, 0);

    // The level stays at 1, so the inversion alone must turn the input inactive and clear all ten
    // flags.
    variable.EXTERNAL_INPUT_1_INVERT = 1;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(ActiveOutputs(), 0);

    variable.EXTERNAL_INPUT_B11 = 0;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(ActiveOutputs(), 10);
}

TEST_F(ExternalInputTest, InactiveInputsLeaveOnlyTheHighTemperatureProtection)
{
    EnableAllSettingsOfInput1();
    variable.EVU_1_ACTIVE = 1;  // a flag left from an earlier run is cleared
    variable.ENABLE_HIGH_PROTECTION_HS_BY_EXT_2 = 1;
    EXTERNAL_INPUT_Run();
    // Input 1 has every setting enabled but is inactive, so the single flag left is the heating
    // block.
    EXPECT_EQ(ActiveOutputs(), 1);
    EXPECT_EQ(variable.HEATING_EXTERN_BLOCKED, 1);

    variable.ENABLE_HIGH_PROTECTION_HS_BY_EXT_2 = 0;
    variable.ENABLE_HIGH_PROTECTION_HS_BY_EXT_1 = 1;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(variable.HEATING_EXTERN_BLOCKED, 1);
}

TEST_F(ExternalInputTest, SecondInputAddsToTheFirstButDecidesTheFlowGuardAlone)
{
    EnableAllSettingsOfInput1();
    variable.EXTERNAL_INPUT_B11 = 1;
    variable.EXTERNAL_INPUT_B12 = 1;
    // A negative setpoint must count as set too, so a test for greater than zero would fail here.
    variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2 = -5;
    variable.DHW_EXTERN_BLOCK_BY_EXT_2 = 0;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(variable.DHW_EXTERN_BLOCKED, 1);
    EXPECT_EQ(variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1, 1);
    EXPECT_EQ(variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2, 1);
    // Input 1 is active and asks for the flow guard, yet the result is 0 because input 2 is active
    // without that setting.
    EXPECT_EQ(variable.COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE, 0);

    // Input 1 inactive with its protection off, input 2 blocking the heating.
    variable.EXTERNAL_INPUT_B11 = 0;
    // Input 2 is still active from above, so it alone now holds the heating block, while
    // EVU_1_ACTIVE falls because only input 1 asked for it.
    variable.HEATING_EXTERN_BLOCK_BY_EXT_2 = 1;
    EXTERNAL_INPUT_Run();
    EXPECT_EQ(variable.HEATING_EXTERN_BLOCKED, 1);
    EXPECT_EQ(variable.EVU_1_ACTIVE, 0);
}

}  // namespace
