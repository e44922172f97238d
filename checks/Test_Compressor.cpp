// The compressor-supervision checks of the liquid/water units: the hot-gas alarm held until it is
// acknowledged, the brine low-temperature warnings that escalate to an alarm by the earlier
// warnings in the alert log, and the low-pressure switch with its delay after a compressor start
// or a valve move. The checks call the detectors and the brine steps directly.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor.h"
#include "control/compressor_supervision.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/system.h"
#include "core/timer.h"

namespace {

void Test_Compressor_SetUp()
{
    ALERT_Init();
    COMPRESSOR_Init_LW();
}

void Test_Compressor_TearDown()
{
    COMPRESSOR_Exit_LW();
    ALERT_Exit();
}

// One alert-engine step on the alert: its detector decides whether it is set or cleared.
void ScanAlert(AlertID alert)
{
    ALERT_scan_index = alert;
    ALERT_Run();
}

// ---- Hot gas.

struct HotGasUnit {
    AlertID alert;
    const wchar_t* active;  // the condition text of the alert being active
    uint8_t* status;
    uint16_t temp;
    const uint8_t* limit;  // whole degrees
};
const HotGasUnit kHotGasE21{aID_HIGH_T6_ERROR, L"ALERT_IsActive(aID_HIGH_T6_ERROR)", &variable.SENSORS_E21_T6_STATUS,
    ID_SENSORS_E21_T6_TEMP, &variable.COMPRESSOR_E21_T6_HIGH_TEMP};
const HotGasUnit kHotGasE22{aID_HIGH_T6_2_ERROR, L"ALERT_IsActive(aID_HIGH_T6_2_ERROR)",
    &variable.SENSORS_E22_T6_STATUS, ID_SENSORS_E22_T6_TEMP, &variable.COMPRESSOR_E22_T6_HIGH_TEMP};

class HotGasCheck : public Test {
public:
    using Test::Test;

protected:
    // The alert set 1.0 K above the limit, held while unacknowledged at 5.1 K below it, cleared
    // at the first evaluation after the acknowledgement.
    void RunHotGas(TestResult& result, const HotGasUnit& unit)
    {
        *unit.status = 1;
        VARIABLE_Set(unit.temp, *unit.limit * 10 + 10);
        ALERT_info[unit.alert].Timer = 0;
        ScanAlert(unit.alert);
        CheckCondition(unit.active, ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
        VARIABLE_Set(unit.temp, *unit.limit * 10 - 51);
        ScanAlert(unit.alert);
        CheckCondition(unit.active, ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
        ALERT_Acknowledge(unit.alert);
        ScanAlert(unit.alert);
        CheckCondition(std::wstring(L"!") + unit.active, !ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
    }
};

class CompressorTest_Alarm_T6_HighTest : public HotGasCheck {
public:
    CompressorTest_Alarm_T6_HighTest() : HotGasCheck("Test_Alarm_T6_HighTest") {}
    void Execute(TestResult& result) override
    {
        const int32_t temp = VARIABLE_Get(kHotGasE21.temp);
        Test_Compressor_SetUp();
        RunHotGas(result, kHotGasE21);
        VARIABLE_Set(kHotGasE21.temp, temp);
        Test_Compressor_TearDown();
    }
};

class CompressorTest_Alarm_T6_2_HighTest : public HotGasCheck {
public:
    CompressorTest_Alarm_T6_2_HighTest() : HotGasCheck("Test_Alarm_T6_2_HighTest") {}
    void Execute(TestResult& result) override
    {
        const int32_t temp = VARIABLE_Get(kHotGasE22.temp);
        const uint8_t status = *kHotGasE22.status;
        const uint8_t connected = variable.IOB37702_CONNECTED_BITMASK;
        Test_Compressor_SetUp();
        variable.IOB37702_CONNECTED_BITMASK = 3;
        RunHotGas(result, kHotGasE22);
        VARIABLE_Set(kHotGasE22.temp, temp);
        *kHotGasE22.status = status;
        variable.IOB37702_CONNECTED_BITMASK = connected;
        Test_Compressor_TearDown();
    }
};

// ---- Brine low temperature.

// One brine sensor, T10 (in) or T11 (out): its items in the units' records, its statics and its
// supervision step, and the record's field names as the conditions write them.
struct BrineSensor {
    uint16_t CompressorStatus::*temp;
    uint16_t CompressorStatus::*low_temp;
    AlertID CompressorStatus::*warning;
    AlertID CompressorStatus::*alarm;
    uint8_t* hysteresis;
    uint8_t* max_warnings;
    uint8_t* low;
    uint8_t* warnings;
    void (*check)();
    const wchar_t* warning_field;
    const wchar_t* alarm_field;
};
const BrineSensor kBrineIn{&CompressorStatus::GT10Temp,
    &CompressorStatus::GT10LowTemp, &CompressorStatus::GT10AlertWarning, &CompressorStatus::GT10AlertAlarm,
    &variable.COMPRESSOR_T10_LOW_HYSTERES, &variable.COMPRESSOR_T10_LOW_MAX_WARNINGS, COMPRESSOR_gt10_low,
    COMPRESSOR_gt10_warnings, COMPRESSOR_CheckGT10Low, L"GT10AlertWarning", L"GT10AlertAlarm"};
const BrineSensor kBrineOut{&CompressorStatus::GT11Temp,
    &CompressorStatus::GT11LowTemp, &CompressorStatus::GT11AlertWarning, &CompressorStatus::GT11AlertAlarm,
    &variable.COMPRESSOR_T11_LOW_HYSTERES, &variable.COMPRESSOR_T11_LOW_MAX_WARNINGS, COMPRESSOR_gt11_low,
    COMPRESSOR_gt11_warnings, COMPRESSOR_CheckGT11Low, L"GT11AlertWarning", L"GT11AlertAlarm"};

// The brine temperature a pass writes: at the limit, a tenth below it, at the limit plus the
// hysteresis, or none while the alarm is acknowledged.
enum class BrineInput : uint8_t { kAtLimit, kBelowLimit, kAboveHysteresis, kAcknowledge };

struct BrinePass {
    BrineInput input;
    bool allow_two_warnings;  // COMPRESSOR_T1x_LOW_MAX_WARNINGS := 2 first
    bool alarm;
    int8_t warning;  // -1: not verified
    int32_t line;
};

constexpr int8_t kWarningUnverified = -1;
const BrinePass kBrinePasses[] = {
    {BrineInput::kAtLimit, false, false, 0, __LINE__},
    {BrineInput::kBelowLimit, true, false, 1, __LINE__},
    {BrineInput::kAboveHysteresis, false, false, 0, __LINE__},
    {BrineInput::kBelowLimit, false, false, 1, __LINE__},
    {BrineInput::kAboveHysteresis, false, false, 0, __LINE__},
    {BrineInput::kBelowLimit, false, true, 0, __LINE__},
    {BrineInput::kAboveHysteresis, false, true, 0, __LINE__},
    {BrineInput::kAcknowledge, false, false, kWarningUnverified, __LINE__},
    {BrineInput::kBelowLimit, false, false, 1, __LINE__},
    {BrineInput::kAboveHysteresis, false, false, 0, __LINE__},
};

constexpr uint8_t kCheckedUnits = 2;  // E21 and E22

// A drop below the limit warns, a third one within three hours raises the alarm, which holds
// until acknowledged and ends the count, so that the next drop warns again.
class BrineCheck : public Test {
public:
    using Test::Test;

protected:
    void RunBrine(TestResult& result, const BrineSensor& sensor, uint8_t& e22_status)
    {
        Test_Compressor_SetUp();
        variable.IOB37702_CONNECTED_BITMASK = 3;
        e22_status = 1;
        for (uint8_t i = 0; i < kCheckedUnits; ++i) {
            CHECK_EQUAL(sensor.warnings[i], 0);
            CHECK_EQUAL(sensor.low[i], 0);
            for (const BrinePass& pass : kBrinePasses) {
                RunPass(result, sensor, COMP_Status[i], pass);
            }
        }
        Test_Compressor_TearDown();
    }

private:
    void RunPass(TestResult& result, const BrineSensor& sensor, const CompressorStatus& unit, const BrinePass& pass)
    {
        const AlertID alarm = unit.*sensor.alarm;
        const AlertID warning = unit.*sensor.warning;
        if (pass.allow_two_warnings) {
            *sensor.max_warnings = 2;
        }
        const int32_t limit = VARIABLE_Get(unit.*sensor.low_temp);
        switch (pass.input) {
        case BrineInput::kAtLimit:
            VARIABLE_Set(unit.*sensor.temp, limit);
            break;
        case BrineInput::kBelowLimit:
            VARIABLE_Set(unit.*sensor.temp, limit - 1);
            break;
        case BrineInput::kAboveHysteresis:
            VARIABLE_Set(unit.*sensor.temp, limit + *sensor.hysteresis);
            break;
        case BrineInput::kAcknowledge:
            ALERT_Acknowledge(alarm);
            break;
        }
        if (pass.input != BrineInput::kAcknowledge) {
            ALERT_info[alarm].Timer = 0;
            ALERT_info[warning].Timer = 0;
        }
        sensor.check();
        CheckAlert(result, sensor.alarm_field, alarm, pass.alarm, pass.line);
        if (pass.warning != kWarningUnverified) {
            CheckAlert(result, sensor.warning_field, warning, pass.warning != 0, pass.line);
        }
    }

    void CheckAlert(TestResult& result, const wchar_t* field, AlertID alert, bool active, int32_t line)
    {
        const std::wstring call = std::wstring(L"ALERT_IsActive(COMP_Status[i].") + field + L")";
        CheckCondition(active ? call : L"!" + call, ALERT_IsActive(alert) == active, result, __FILE__, line);
    }
};

// The log entries are stamped from the date variables: they follow the clock first.
class CompressorT10_LR_AlertTest : public BrineCheck {
public:
    CompressorT10_LR_AlertTest() : BrineCheck("T10_LR_AlertTest") {}
    void Execute(TestResult& result) override
    {
        SYSTEM_UpdateDateVariables();
        RunBrine(result, kBrineIn, variable.SENSORS_E22_T10_STATUS);
    }
};

class CompressorT11_LR_AlertTest : public BrineCheck {
public:
    CompressorT11_LR_AlertTest() : BrineCheck("T11_LR_AlertTest") {}
    void Execute(TestResult& result) override
    {
        SYSTEM_UpdateDateVariables();
        Date date;
        DATETIME_GetDate(&date);
        variable.DATE_YEAR = date.year;
        variable.DATE_MONTH = date.month;
        variable.DATE_DAY = date.day;
        RunBrine(result, kBrineOut, variable.SENSORS_E22_T11_STATUS);
    }
};

// ---- Low-pressure switch.

// The starting values seen once, the delay forced over, then one change seen: the delay runs
// again, or the alarm stands.
struct LowPressureScenario {
    int8_t switch_closed;  // RLP before the first call; -1 not written
    uint8_t valve;
    uint8_t change_output;  // the change: the compressor output, the valve, or the switch opening
    int8_t change_valve;
    bool open_switch;
    bool valve_after_alarm;  // a valve move after the alarm was seen
};

class LowPressureCheck : public Test {
public:
    using Test::Test;

protected:
    static void RunToChange(const LowPressureScenario& scenario)
    {
        Test_Compressor_SetUp();
        if (scenario.switch_closed >= 0) {
            variable.COMPRESSOR_E21_RLP = static_cast<uint8_t>(scenario.switch_closed);
        }
        variable.D_VALVE_E21_Q21 = scenario.valve;
        variable.COMPRESSOR_E21_E1 = 0;
        COMPRESSOR_ALERT_LowPressurePressostat();
        TIMER_SetDone(TIMER_COMPRESSOR_E21_LP_ALARM_DELAY);
        variable.COMPRESSOR_E21_E1 = scenario.change_output;
        if (scenario.change_valve >= 0) {
            variable.D_VALVE_E21_Q21 = static_cast<uint8_t>(scenario.change_valve);
        }
        if (scenario.open_switch) {
            variable.COMPRESSOR_E21_RLP = 0;
        }
    }

    // The delay runs again after the change.
    void CheckDelayRestarts(TestResult& result, const LowPressureScenario& scenario)
    {
        RunToChange(scenario);
        COMPRESSOR_ALERT_LowPressurePressostat();
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E21_LP_ALARM_DELAY));
        Test_Compressor_TearDown();
    }

    // The open switch is an alarm once no delay runs, a valve move after it notwithstanding.
    void CheckAlarm(TestResult& result, const LowPressureScenario& scenario)
    {
        RunToChange(scenario);
        if (scenario.valve_after_alarm) {
            COMPRESSOR_ALERT_LowPressurePressostat();
            variable.D_VALVE_E21_Q21 = 1;
        }
        CHECK(COMPRESSOR_ALERT_LowPressurePressostat());
        Test_Compressor_TearDown();
    }
};

class CompressorLowPressostatAlarmDelayTimerRunningOnCompressorStartupTest : public LowPressureCheck {
public:
    CompressorLowPressostatAlarmDelayTimerRunningOnCompressorStartupTest()
        : LowPressureCheck("LowPressostatAlarmDelayTimerRunningOnCompressorStartupTest")
    {
    }
    void Execute(TestResult& result) override { CheckDelayRestarts(result, {1, 0, 50, -1, false, false}); }
};

class CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromDHWtoCHTest : public LowPressureCheck {
public:
    CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromDHWtoCHTest()
        : LowPressureCheck("LowPressostatAlarmDelayTimerRunningOnSwitchfromDHWtoCHTest")
    {
    }
    void Execute(TestResult& result) override { CheckDelayRestarts(result, {1, 1, 0, 0, false, false}); }
};

class CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromCHtoDHWTest : public LowPressureCheck {
public:
    CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromCHtoDHWTest()
        : LowPressureCheck("LowPressostatAlarmDelayTimerRunningOnSwitchfromCHtoDHWTest")
    {
    }
    void Execute(TestResult& result) override { CheckDelayRestarts(result, {1, 0, 0, 1, false, false}); }
};

class CompressorLowPressostatAlarmDetectedTest : public LowPressureCheck {
public:
    CompressorLowPressostatAlarmDetectedTest() : LowPressureCheck("LowPressostatAlarmDetectedTest") {}
    void Execute(TestResult& result) override { CheckAlarm(result, {-1, 0, 0, -1, true, false}); }
};

class CompressorLowPressostatAlarmNotResetByDivertingValveTest : public LowPressureCheck {
public:
    CompressorLowPressostatAlarmNotResetByDivertingValveTest()
        : LowPressureCheck("LowPressostatAlarmNotResetByDivertingValveTest")
    {
    }
    void Execute(TestResult& result) override { CheckAlarm(result, {-1, 0, 0, -1, true, true}); }
};

CheckSet<CompressorTest_Alarm_T6_HighTest, CompressorTest_Alarm_T6_2_HighTest, CompressorT10_LR_AlertTest,
         CompressorT11_LR_AlertTest, CompressorLowPressostatAlarmDelayTimerRunningOnCompressorStartupTest,
         CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromDHWtoCHTest,
         CompressorLowPressostatAlarmDelayTimerRunningOnSwitchfromCHtoDHWTest, CompressorLowPressostatAlarmDetectedTest,
         CompressorLowPressostatAlarmNotResetByDivertingValveTest>
    checks;

}  // namespace

void Test_Compressor_Init()
{
    checks.Construct();
}

void Test_Compressor_Exit()
{
    checks.Destroy();
}
