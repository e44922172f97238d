// The external-input check: with both inputs active, a function assigned to the first input
// alone stays on, for each of the nine functions; the room setpoints are per input; with both
// inputs inactive the functions go off.
#include <cstddef>
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/external_input.h"
#include "core/sysvar/sysvar.h"

namespace {

uint8_t& ROOM_EXTERN_TEMPERATURE_ACTIVE_1 = variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1;
uint8_t& ROOM_EXTERN_TEMPERATURE_ACTIVE_2 = variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2;
uint8_t& CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE = variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE;

// A step that assigns a function to the first input and not to the second, and the function's
// flag it checks after one run.
struct Assignment {
    uint8_t* first;
    uint8_t* second;
    const uint8_t* function;
    const wchar_t* text;
    int32_t line;
};

const Assignment kBeforeRoomSetpoints[] = {
    {&variable.EVU_1_ACTIVATED_BY_EXT_1, &variable.EVU_1_ACTIVATED_BY_EXT_2, &variable.EVU_1_ACTIVE, L"EVU_1_ACTIVE",
        __LINE__},
    {&variable.EVU_2_ACTIVATED_BY_EXT_1, &variable.EVU_2_ACTIVATED_BY_EXT_2, &variable.EVU_2_ACTIVE, L"EVU_2_ACTIVE",
        __LINE__},
    {&variable.COMPRESSOR_EXTERN_BLOCK_BY_EXT_1, &variable.COMPRESSOR_EXTERN_BLOCK_BY_EXT_2,
        &variable.COMPRESSOR_EXTERN_BLOCKED, L"COMPRESSOR_EXTERN_BLOCKED", __LINE__},
    {&variable.ADDITIONAL_EXTERN_BLOCK_BY_EXT_1, &variable.ADDITIONAL_EXTERN_BLOCK_BY_EXT_2,
        &variable.ADDITIONAL_EXTERN_BLOCKED, L"ADDITIONAL_EXTERN_BLOCKED", __LINE__},
    {&variable.HEATING_EXTERN_BLOCK_BY_EXT_1, &variable.HEATING_EXTERN_BLOCK_BY_EXT_2, &variable.HEATING_EXTERN_BLOCKED,
        L"HEATING_EXTERN_BLOCKED", __LINE__},
};

const Assignment kAfterRoomSetpoints[] = {
    {&variable.DHW_EXTERN_BLOCK_BY_EXT_1, &variable.DHW_EXTERN_BLOCK_BY_EXT_2, &variable.DHW_EXTERN_BLOCKED,
        L"DHW_EXTERN_BLOCKED", __LINE__},
    {&variable.CIRCULATION_G3_EXTERN_ACTIVATED_BY_EXT_1, &variable.CIRCULATION_G3_EXTERN_ACTIVATED_BY_EXT_2,
        &variable.CIRCULATION_G3_EXTERN_ACTIVE, L"CIRCULATION_G3_EXTERN_ACTIVE", __LINE__},
    {&variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVATED_BY_EX1,
        &variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVATED_BY_EX2,
        &variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE, L"CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE",
        __LINE__},
};

void SetInputs(uint8_t level)
{
    variable.EXTERNAL_INPUT_B11 = level;
    variable.EXTERNAL_INPUT_B12 = level;
}

class ExternInputFunctionNotDeactivatedByExt2Test : public Test {
public:
    ExternInputFunctionNotDeactivatedByExt2Test() : Test("FunctionNotDeactivatedByExt2Test") {}
    void Execute(TestResult& result) override
    {
        SetInputs(1);
        AssignEach(result, kBeforeRoomSetpoints);

        variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1 = 10;
        variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2 = 0;
        EXTERNAL_INPUT_task.run();
        CHECK(ROOM_EXTERN_TEMPERATURE_ACTIVE_1);
        CHECK(!ROOM_EXTERN_TEMPERATURE_ACTIVE_2);

        AssignEach(result, kAfterRoomSetpoints);

        SetInputs(0);
        EXTERNAL_INPUT_task.run();
        CHECK(!CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE);
    }

private:
    // Each function in turn assigned to the first input, one run, and its flag on.
    template <std::size_t N>
    void AssignEach(TestResult& result, const Assignment (&steps)[N])
    {
        for (const Assignment& step : steps) {
            *step.first = 1;
            *step.second = 0;
            EXTERNAL_INPUT_task.run();
            CheckCondition(step.text, *step.function != 0, result, __FILE__, step.line);
        }
    }
};

CheckSet<ExternInputFunctionNotDeactivatedByExt2Test> checks;

}  // namespace

void Test_ExternInput_Init()
{
    checks.Construct();
}

void Test_ExternInput_Exit()
{
    checks.Destroy();
}
