// Checks of the four-way valves: the stuck-valve alarm of E21 and E22 (T8 below T9 while the
// compressor heats), each valve following its unit's defrost cycle, and manual operation leaving
// the valves as set by hand.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor_fixed.h"
#include "control/controller_state.h"
#include "control/four_way_valve.h"
#include "core/alert/alert.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

namespace {

void Test_FourWayValve_SetUp()
{
    ALERT_Init();
    COMPRESSOR_FIXED_Init_AW();
    FOURWAYVALVE_Init();
}

void Test_FourWayValve_TearDown()
{
    ALERT_Exit();
    COMPRESSOR_FIXED_Exit_AW();
    FOURWAYVALVE_Exit();
}

// A unit of the checks: its variables and the names the conditions give them.
struct ValveUnit {
    const FourWayValveUnit& unit;
    uint8_t& cycle;
    uint8_t& compressor;
    uint8_t& flowStatus;
    uint8_t& returnStatus;
    uint16_t coldCondenserTemp;  // SENSORS_E2n_T10_TEMP
    uint8_t& coldCondenserStatus;
    uint8_t& valve;
    const wchar_t* valveName;
    bool (*detector)();
    const wchar_t* detectorName;
    AlertID alert;
    const wchar_t* alertText;
};

const ValveUnit kE21{FOURWAYVALVE_Unit[0], variable.DEFROST_E21_CYCLE, variable.COMPRESSOR_E21_E1,
                     variable.SENSORS_E21_T8_STATUS, variable.SENSORS_E21_T9_STATUS, ID_SENSORS_E21_T10_TEMP,
                     variable.SENSORS_E21_T10_STATUS, variable.FOURWAY_VALVE_E21_Q31, L"FOURWAY_VALVE_E21_Q31",
                     FOURWAYVALVE_1A_ALARM_T8T9_DELTA, L"FOURWAYVALVE_1A_ALARM_T8T9_DELTA()",
                     aID_FOURWAYVALVE_DELTA_ERROR, L"ALERT_IsActive(aID_FOURWAYVALVE_DELTA_ERROR)"};
const ValveUnit kE22{FOURWAYVALVE_Unit[1], variable.DEFROST_E22_CYCLE, variable.COMPRESSOR_E22_E1,
                     variable.SENSORS_E22_T8_STATUS, variable.SENSORS_E22_T9_STATUS, ID_SENSORS_E22_T10_TEMP,
                     variable.SENSORS_E22_T10_STATUS, variable.FOURWAY_VALVE_E22_Q31, L"FOURWAY_VALVE_E22_Q31",
                     FOURWAYVALVE_1A_ALARM_T8T9_DELTA_2, L"FOURWAYVALVE_1A_ALARM_T8T9_DELTA_2()",
                     aID_FOURWAYVALVE_DELTA_ERROR_2, L"ALERT_IsActive(aID_FOURWAYVALVE_DELTA_ERROR_2)"};

// A check on one unit, with the conditions it makes on that unit.
class UnitCheck : public Test {
protected:
    UnitCheck(const char* name, const ValveUnit& unit) : Test(name), unit(unit) {}

    // The condition on a named value: its name for true, "!" and its name for false.
    void CheckNamed(TestResult& result, const wchar_t* name, bool value, bool expected, int32_t line)
    {
        CheckCondition(expected ? std::wstring(name) : L"!" + std::wstring(name), value == expected, result,
                       __FILE__, line);
    }

    void CheckValve(TestResult& result, bool reversed, int32_t line)
    {
        CheckNamed(result, unit.valveName, unit.valve != 0, reversed, line);
    }

    const ValveUnit& unit;
};

// The alarm's detector against T8 equal to T9, 1.0 K below, above and below again; then one
// evaluation of the alarm with its delay skipped raises it.
class DeltaAlarmCheck : public UnitCheck {
protected:
    using UnitCheck::UnitCheck;

    void Execute(TestResult& result) override
    {
        const int16_t saved_flow_temp = static_cast<int16_t>(VARIABLE_Get(unit.unit.flowTemp));
        const uint8_t saved_cycle = unit.cycle;
        Test_FourWayValve_SetUp();
        unit.compressor = 1;
        unit.cycle = 0;
        unit.flowStatus = 1;
        unit.returnStatus = 1;
        SetFlowTemp(0);
        CheckNamed(result, unit.detectorName, unit.detector(), false, __LINE__);
        SetFlowTemp(-10);
        CheckNamed(result, unit.detectorName, unit.detector(), true, __LINE__);
        SetFlowTemp(10);
        CheckNamed(result, unit.detectorName, unit.detector(), false, __LINE__);
        SetFlowTemp(-10);
        CheckNamed(result, unit.detectorName, unit.detector(), true, __LINE__);
        ALERT_info[unit.alert].Timer = 0;
        ALERT_scan_index = unit.alert;
        ALERT_Run();
        CheckCondition(unit.alertText, ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
        VARIABLE_Set(unit.unit.flowTemp, saved_flow_temp);
        unit.cycle = saved_cycle;
        Test_FourWayValve_TearDown();
    }

private:
    // T8 so many tenths from T9.
    void SetFlowTemp(int16_t offset)
    {
        VARIABLE_Set(unit.unit.flowTemp, static_cast<int16_t>(VARIABLE_Get(unit.unit.returnTemp) + offset));
    }
};

// The valve in heating, reversed while the unit defrosts with the condenser warm enough, and back
// in heating when the cycle ends.
class DefrostCycleCheck : public UnitCheck {
protected:
    using UnitCheck::UnitCheck;

    void Execute(TestResult& result) override
    {
        const uint8_t saved_cycle = unit.cycle;
        const int16_t saved_condenser_temp = static_cast<int16_t>(VARIABLE_Get(unit.coldCondenserTemp));
        Test_FourWayValve_SetUp();
        FOURWAYVALVE_Run();
        CheckValve(result, false, __LINE__);
        unit.cycle = 1;
        unit.coldCondenserStatus = 1;
        unit.compressor = 1;
        VARIABLE_Set(unit.coldCondenserTemp, static_cast<int16_t>(variable.COMPRESSOR_T10_LAG_KOND_TEMP * 10 + 10));
        FOURWAYVALVE_Run();
        CheckValve(result, true, __LINE__);
        unit.cycle = 0;
        FOURWAYVALVE_Run();
        CheckValve(result, false, __LINE__);
        unit.cycle = saved_cycle;
        VARIABLE_Set(unit.coldCondenserTemp, saved_condenser_temp);
        Test_FourWayValve_TearDown();
    }
};

// In manual operation the run leaves the valve as written, reversed as well as in heating.
class ManualOperationCheck : public UnitCheck {
protected:
    using UnitCheck::UnitCheck;

    void Execute(TestResult& result) override
    {
        const uint8_t saved_state = variable.CONTROLLER_STATE;
        const uint8_t saved_valve = unit.valve;
        const uint8_t saved_manual = variable.MAN_OP;
        Test_FourWayValve_SetUp();
        variable.CONTROLLER_STATE = DT_HANDKORNING;
        variable.MAN_OP = 1;
        unit.valve = 1;
        FOURWAYVALVE_Run();
        CheckValve(result, true, __LINE__);
        unit.valve = 0;
        FOURWAYVALVE_Run();
        CheckValve(result, false, __LINE__);
        variable.CONTROLLER_STATE = saved_state;
        unit.valve = saved_valve;
        variable.MAN_OP = saved_manual;
        Test_FourWayValve_TearDown();
    }
};

class FOUR_WAY_VALVETest1Test : public DeltaAlarmCheck {
public:
    FOUR_WAY_VALVETest1Test() : DeltaAlarmCheck("Test1Test", kE21) {}
};

class FOUR_WAY_VALVETest2Test : public DeltaAlarmCheck {
public:
    FOUR_WAY_VALVETest2Test() : DeltaAlarmCheck("Test2Test", kE22) {}
};

class FOUR_WAY_VALVETest3Test : public DefrostCycleCheck {
public:
    FOUR_WAY_VALVETest3Test() : DefrostCycleCheck("Test3Test", kE21) {}
};

class FOUR_WAY_VALVETest4Test : public DefrostCycleCheck {
public:
    FOUR_WAY_VALVETest4Test() : DefrostCycleCheck("Test4Test", kE22) {}
};

class FOUR_WAY_VALVETest5Test : public ManualOperationCheck {
public:
    FOUR_WAY_VALVETest5Test() : ManualOperationCheck("Test5Test", kE21) {}
};

class FOUR_WAY_VALVETest6Test : public ManualOperationCheck {
public:
    FOUR_WAY_VALVETest6Test() : ManualOperationCheck("Test6Test", kE22) {}
};

CheckSet<FOUR_WAY_VALVETest1Test, FOUR_WAY_VALVETest2Test, FOUR_WAY_VALVETest3Test, FOUR_WAY_VALVETest4Test,
         FOUR_WAY_VALVETest5Test, FOUR_WAY_VALVETest6Test>
    checks;

}  // namespace

void Test_FourWayValve_Init()
{
    checks.Construct();
}

void Test_FourWayValve_Exit()
{
    checks.Destroy();
}
