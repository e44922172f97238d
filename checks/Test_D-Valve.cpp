// The diverting-valve checks: where the valves Q21 of units E21..E24 stand under manual
// operation, the freeze guard, the heating season, defrosting, extra hot water, working-area
// stops and the units' requests, each valve following its own compressor into hot water.
#include <array>
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/diverting_valve.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// One byte variable of each unit, E21..E24.
using UnitBytes = std::array<uint8_t*, 4>;
// The digit is pasted between the two parts: EACH_UNIT(D_VALVE_E2, _Q21) gives the addresses of
// D_VALVE_E21_Q21 to D_VALVE_E24_Q21. Index 0 is therefore E21 in every family, and a family fits
// only if the variable exists for all four digits.
#define EACH_UNIT(before, after)                                                                              \
    UnitBytes                                                                                                \
    {                                                                                                        \
        &variable.before##1##after, &variable.before##2##after, &variable.before##3##after,                  \
            &variable.before##4##after                                                                       \
    }
const UnitBytes kValves = EACH_UNIT(D_VALVE_E2, _Q21);
const UnitBytes kUserEnabled = EACH_UNIT(DHW_E2, _USER_ENABLED);
const UnitBytes kDefrosting = EACH_UNIT(DEFROST_E2, _CYCLE);
const UnitBytes kHotGasStops = EACH_UNIT(ENVELOPE_E2, _STOP_HG_VV);
const UnitBytes kPoolRequests = EACH_UNIT(POOL_E2, _REQUEST);
const UnitBytes kHeatingRequests = EACH_UNIT(HEATING_E2, _REQUEST);
const UnitBytes kDhwRequests = EACH_UNIT(DHW_E2, _REQUEST);
const UnitBytes kXdhwCompressorRequests = EACH_UNIT(XDHW_E2, _COMPRESSOR_REQUEST);
// The running output and the mode are separate variables, and a valve follows its unit into hot
// water only when both are set. Some checks write them in different passes to show this.
const UnitBytes kCompressorsOn = EACH_UNIT(COMPRESSOR_E2, _E1);
const UnitBytes kCompressorStates = EACH_UNIT(COMPRESSOR_E2, _STATE);
// The second argument is empty, so the names end in the digit: POOL_USE_COMPRESSOR_1 to
// POOL_USE_COMPRESSOR_4.
const UnitBytes kPoolUse = EACH_UNIT(POOL_USE_COMPRESSOR_, );
#undef EACH_UNIT

// Written to a unit's compressor state. With the 0 of the set-up instead, a running compressor
// leaves its valve in heating.
constexpr uint8_t kHotWaterMode = 2;

// The array is const but the bytes it points to are not, so this writes straight into the global
// variables.
void SetEach(const UnitBytes& family, uint8_t value)
{
    for (uint8_t* unit : family) {
        *unit = value;
    }
}

// Builds the case in which nothing asks for hot water: heating season on, hot water enabled by the
// user, no requests, stops or running compressors. A check changes its own inputs after this call,
// as the set-up would overwrite them.
void Test_DValve_SetUp()
{
    variable.MAN_OP = 0;
    variable.FREEZEGUARD = 0;
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.XDHW_REQUEST = 0;
    variable.KDM4471_1_CONNECTED = 0;
    variable.HEATING_SEASON_ACTIVE = 1;
    SetEach(kUserEnabled, 1);
    // kPoolUse is not in this list and keeps its value from one check to the next, so the checks
    // that depend on it write it themselves.
    for (const UnitBytes* family : {&kDefrosting, &kHotGasStops, &kPoolRequests, &kHeatingRequests, &kDhwRequests,
             &kXdhwCompressorRequests, &kCompressorsOn, &kCompressorStates}) {
        SetEach(*family, 0);
    }
    variable.ADDITIONAL_USER_BLOCKED = 0;
    // With configuration 1 and UI_BRAND 1, extra hot water can move the valves, as TestXDHW_1Test
    // shows; the checks that need another case override these values.
    variable.CONFIGURATION = 1;
    variable.UI_BRAND = 1;
    variable.CONFIGURATION_HALVORN = 2;
    // The start-up timer is marked as run out, so the checks do not have to wait for it before a
    // pass can move a valve.
    TIMER_SetDone(TIMER_D_VALVE_STARTUP);
    // All valves begin in heating, so a 1 found later was written by the task or by the check
    // itself. The task is initialised last, with its inputs complete.
    SetEach(kValves, 0);
    D_VALVE_task_LW.init();
}

// Undoes only the task's init. The variables stay as the check left them and are written again by
// the next set-up, apart from kPoolUse.
void Test_DValve_TearDown()
{
    D_VALVE_task_LW.exit();
}

// One pass of the valve task.
void Pass()
{
    D_VALVE_task_LW.run();
}

// The unit's compressor output on, then its mode hot water.
void StartForHotWater(uint8_t unit)
{
    *kCompressorsOn[unit] = 1;
    *kCompressorStates[unit] = kHotWaterMode;
}

// The Halvorn interface set up without an electric heater ("Monovalent"), with or without the
// first add-on board, and a working-area hot-water stop on every unit.
void HalvornWithStops(uint8_t configuration, uint8_t addon_connected)
{
    variable.CONFIGURATION = configuration;
    variable.UI_BRAND = 4;
    variable.CONFIGURATION_HALVORN = 2;
    // With configuration 4 the add-on board decides whether extra hot water gets past the stops:
    // connected, the valves follow their compressors; not connected, they stay in heating.
    variable.KDM4471_1_CONNECTED = addon_connected;
    SetEach(kHotGasStops, 1);
}

using Positions = std::array<uint8_t, 4>;
constexpr Positions kAllInHeating{0, 0, 0, 0};
constexpr Positions kAllInHotWater{1, 1, 1, 1};
using Inputs = void (*)();

// A check of the module: the four valves are checked together after a pass, E21 first.
class ValveCheck : public Test {
public:
    using Test::Test;

protected:
    // Each valve against its expected position: 1 hot water, 0 heating.
    void CheckValves(TestResult& result, int32_t line, const Positions& expected)
    {
        // The order must match kValves, because one index picks both the valve and its name.
        static constexpr const wchar_t* kNames[] = {
            L"D_VALVE_E21_Q21", L"D_VALVE_E22_Q21", L"D_VALVE_E23_Q21", L"D_VALVE_E24_Q21"};
        for (std::size_t unit = 0; unit < kValves.size(); ++unit) {
            const std::wstring name = kNames[unit];
            const bool hot_water = *kValves[unit] != 0;
            // For an expected 0 the name gets a leading "!", so the text states the condition that
            // should hold, such as !D_VALVE_E22_Q21. Any nonzero byte counts as hot water.
            CheckCondition(expected[unit] ? name : L"!" + name, hot_water == (expected[unit] != 0), result,
                           __FILE__, line);
        }
    }

    // The set-up, the check's inputs, one pass, the valves against `expected`, the tear-down.
    void RunOnePass(TestResult& result, const Positions& expected, Inputs inputs)
    {
        Test_DValve_SetUp();
        // Runs after the set-up so that the check's values win, and before the pass that reads
        // them. Inputs is a plain function pointer, so a lambda passed here cannot capture
        // anything.
        inputs();
        Pass();
        // This is the helper's own line, the same for all checks that run through it; they are
        // told apart by their names.
        CheckValves(result, __LINE__, expected);
        Test_DValve_TearDown();
    }

    // The set-up and the check's inputs; then a pass before any compressor runs and one after
    // each unit's compressor is started for hot water, E21 first, every valve following its own
    // compressor; the tear-down.
    void RunCompressorsOneByOne(TestResult& result, Inputs inputs);
};

// Passes on the line where it is used, so each step of a check with several passes has its own. A
// variable named result must be in scope.
#define CHECK_VALVES(e21, e22, e23, e24) CheckValves(result, __LINE__, {e21, e22, e23, e24})

void ValveCheck::RunCompressorsOneByOne(TestResult& result, Inputs inputs)
{
    Test_DValve_SetUp();
    inputs();
    // The inputs are in place but no compressor runs yet: a demand alone must not move a valve.
    Pass();
    CHECK_VALVES(0, 0, 0, 0);
    // Compressors already started stay on, so the expected row fills from the left: 1000, 1100,
    // 1110, 1111. A valve tied to the wrong unit would show in one of the middle steps, where the
    // units differ.
    StartForHotWater(0);
    Pass();
    CHECK_VALVES(1, 0, 0, 0);
    StartForHotWater(1);
    Pass();
    CHECK_VALVES(1, 1, 0, 0);
    StartForHotWater(2);
    Pass();
    CHECK_VALVES(1, 1, 1, 0);
    StartForHotWater(3);
    Pass();
    CHECK_VALVES(1, 1, 1, 1);
    Test_DValve_TearDown();
}

// Requests on all four units do not count while the user has hot water disabled.
class D_VALVETestDHWDisabled_1Test : public ValveCheck {
public:
    D_VALVETestDHWDisabled_1Test() : ValveCheck("TestDHWDisabled_1Test") {}
    void Execute(TestResult& result) override
    {
        RunOnePass(result, kAllInHeating, [] {
            SetEach(kUserEnabled, 0);
            SetEach(kDhwRequests, 1);
        });
    }
};

// The freeze guard outranks the hot-water requests of all units.
class D_VALVETestFreezeguard_1Test : public ValveCheck {
public:
    D_VALVETestFreezeguard_1Test() : ValveCheck("TestFreezeguard_1Test") {}
    void Execute(TestResult& result) override
    {
        RunOnePass(result, kAllInHeating, [] {
            variable.FREEZEGUARD = 1;
            SetEach(kDhwRequests, 1);
        });
    }
};

// Outside the heating season a valve rests in hot water unless its unit serves the pool.
class D_VALVETestHeating_Season_2Test : public ValveCheck {
public:
    D_VALVETestHeating_Season_2Test() : ValveCheck("TestHeating_Season_2Test") {}
    void Execute(TestResult& result) override
    {
        RunOnePass(result, kAllInHeating, [] {
            variable.HEATING_SEASON_ACTIVE = 0;
            SetEach(kPoolUse, 1);
        });
    }
};

// No request is made and no compressor runs, yet one pass takes all four valves from heating to
// hot water. The pool-use flags are the only difference from the check above, so they are written
// explicitly in both.
class D_VALVETestHeating_Season_1Test : public ValveCheck {
public:
    D_VALVETestHeating_Season_1Test() : ValveCheck("TestHeating_Season_1Test") {}
    void Execute(TestResult& result) override
    {
        RunOnePass(result, kAllInHotWater, [] {
            variable.HEATING_SEASON_ACTIVE = 0;
            SetEach(kPoolUse, 0);
        });
    }
};

// Under manual operation the valves stay as written, in either position.
class D_VALVETestManOp_1Test : public ValveCheck {
public:
    D_VALVETestManOp_1Test() : ValveCheck("TestManOp_1Test") {}
    void Execute(TestResult& result) override
    {
        // A single position could agree with what the task would choose by itself. Writing 1 and
        // then 0 under the same requests shows that it changes neither.
        Test_DValve_SetUp();
        variable.MAN_OP = 1;
        SetEach(kDhwRequests, 1);
        SetEach(kValves, 1);
        Pass();
        CHECK_VALVES(1, 1, 1, 1);
        SetEach(kValves, 0);
        Pass();
        CHECK_VALVES(0, 0, 0, 0);
        Test_DValve_TearDown();
    }
};

// A defrost cycle holds a valve in heating only in the air/water configurations.
class D_VALVETestDefrosting_2Test : public ValveCheck {
public:
    D_VALVETestDefrosting_2Test() : ValveCheck("TestDefrosting_2Test") {}
    void Execute(TestResult& result) override
    {
        // With configuration 2 the defrost flags are ignored, and the valves follow their
        // compressors as they do for requests alone.
        RunCompressorsOneByOne(result, [] {
            variable.CONFIGURATION = 2;
            SetEach(kDefrosting, 1);
            SetEach(kDhwRequests, 1);
        });
    }
};

class D_VALVETestDefrosting_1Test : public ValveCheck {
public:
    D_VALVETestDefrosting_1Test() : ValveCheck("TestDefrosting_1Test") {}
    void Execute(TestResult& result) override
    {
        // The same defrost flags and requests under configuration 5 keep all valves in heating.
        RunOnePass(result, kAllInHeating, [] {
            variable.CONFIGURATION = 5;
            SetEach(kDefrosting, 1);
            SetEach(kDhwRequests, 1);
        });
    }
};

// Extra hot water asks every unit for hot water only where it can be heated electrically.
class D_VALVETestXDHW_2Test : public ValveCheck {
public:
    D_VALVETestXDHW_2Test() : ValveCheck("TestXDHW_2Test") {}
    void Execute(TestResult& result) override
    {
        // XDHW_REQUEST is one flag for all units. Under configuration 2 it is not taken as a
        // demand, so the valves stay where the set-up put them.
        RunOnePass(result, kAllInHeating, [] {
            variable.CONFIGURATION = 2;
            variable.XDHW_REQUEST = 1;
        });
    }
};

class D_VALVETestXDHW_1Test : public ValveCheck {
public:
    D_VALVETestXDHW_1Test() : ValveCheck("TestXDHW_1Test") {}
    void Execute(TestResult& result) override
    {
        // No unit has a request of its own here; the common flag is enough under configuration 1,
        // though each valve still waits for its compressor.
        RunCompressorsOneByOne(result, [] {
            variable.CONFIGURATION = 1;
            variable.XDHW_REQUEST = 1;
        });
    }
};

// Working-area stops keep the valves in heating unless extra hot water, heated electrically,
// overrides them.
class D_VALVETestEnvelope_DHW_6Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_6Test() : ValveCheck("TestEnvelope_DHW_6Test") {}
    void Execute(TestResult& result) override
    {
        // Configuration 4 with the add-on board would allow the override, but nothing asks for
        // extra hot water, so the stops hold.
        RunOnePass(result, kAllInHeating, [] {
            HalvornWithStops(4, 1);
            variable.XDHW_REQUEST = 0;
            SetEach(kDhwRequests, 0);
        });
    }
};

class D_VALVETestEnvelope_DHW_5Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_5Test() : ValveCheck("TestEnvelope_DHW_5Test") {}
    void Execute(TestResult& result) override
    {
        // The request for extra hot water is the only input that differs from the check above, and
        // it takes the valves past the stops.
        RunCompressorsOneByOne(result, [] {
            HalvornWithStops(4, 1);
            variable.XDHW_REQUEST = 1;
        });
    }
};

class D_VALVETestEnvelope_DHW_4Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_4Test() : ValveCheck("TestEnvelope_DHW_4Test") {}
    void Execute(TestResult& result) override
    {
        // With configuration 1 and no add-on board, extra hot water does not get past the stops.
        RunOnePass(result, kAllInHeating, [] {
            HalvornWithStops(1, 0);
            variable.XDHW_REQUEST = 1;
        });
    }
};

class D_VALVETestEnvelope_DHW_3Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_3Test() : ValveCheck("TestEnvelope_DHW_3Test") {}
    void Execute(TestResult& result) override
    {
        // The inputs of TestEnvelope_DHW_5Test without the add-on board; that alone keeps the
        // valves in heating.
        RunOnePass(result, kAllInHeating, [] {
            HalvornWithStops(4, 0);
            variable.XDHW_REQUEST = 1;
        });
    }
};

class D_VALVETestEnvelope_DHW_2Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_2Test() : ValveCheck("TestEnvelope_DHW_2Test") {}
    void Execute(TestResult& result) override
    {
        // Here the stops meet ordinary hot-water requests instead of extra hot water, and the
        // stops win.
        RunOnePass(result, kAllInHeating, [] {
            variable.UI_BRAND = 1;
            variable.CONFIGURATION = 4;
            SetEach(kDhwRequests, 1);
            SetEach(kHotGasStops, 1);
        });
    }
};

class D_VALVETestEnvelope_DHW_1Test : public ValveCheck {
public:
    D_VALVETestEnvelope_DHW_1Test() : ValveCheck("TestEnvelope_DHW_1Test") {}
    void Execute(TestResult& result) override
    {
        // The same contest under configuration 1, with the same outcome.
        RunOnePass(result, kAllInHeating, [] {
            variable.UI_BRAND = 1;
            variable.CONFIGURATION = 1;
            SetEach(kDhwRequests, 1);
            SetEach(kHotGasStops, 1);
        });
    }
};

// A running compressor moves its valve only once its mode is hot water.
class D_VALVETestXDHW_Compressor_Request_1Test : public ValveCheck {
public:
    D_VALVETestXDHW_Compressor_Request_1Test() : ValveCheck("TestXDHW_Compressor_Request_1Test") {}
    void Execute(TestResult& result) override
    {
        // Stepped by hand because StartForHotWater sets output and mode together, while this check
        // also needs passes in which a compressor runs without the hot-water mode.
        Test_DValve_SetUp();
        SetEach(kHeatingRequests, 1);
        SetEach(kPoolRequests, 1);
        SetEach(kXdhwCompressorRequests, 1);
        Pass();
        CHECK_VALVES(0, 0, 0, 0);
        // E21 gets both output and mode, E22 only its output. The row 1000 shows that running is
        // not enough; E22's valve follows one pass later, when its mode is written.
        StartForHotWater(0);
        *kCompressorsOn[1] = 1;
        Pass();
        CHECK_VALVES(1, 0, 0, 0);
        *kCompressorStates[1] = kHotWaterMode;
        *kCompressorsOn[2] = 1;
        Pass();
        CHECK_VALVES(1, 1, 0, 0);
        *kCompressorStates[2] = kHotWaterMode;
        Pass();
        CHECK_VALVES(1, 1, 1, 0);
        StartForHotWater(3);
        Pass();
        CHECK_VALVES(1, 1, 1, 1);
        Test_DValve_TearDown();
    }
};

class D_VALVETestDHW_He_Pool_Request_1Test : public ValveCheck {
public:
    D_VALVETestDHW_He_Pool_Request_1Test() : ValveCheck("TestDHW_He_Pool_Request_1Test") {}
    void Execute(TestResult& result) override
    {
        // All three kinds of request are present at once; those for heating and pool must not keep
        // a valve from following its unit into hot water.
        Test_DValve_SetUp();
        SetEach(kHeatingRequests, 1);
        SetEach(kPoolRequests, 1);
        SetEach(kDhwRequests, 1);
        Pass();
        CHECK_VALVES(0, 0, 0, 0);
        *kCompressorsOn[0] = 1;
        // E21 runs here with its mode still 0. From now on each unit's output is set one pass
        // ahead of its mode, so each row also shows the next unit running with its valve still in
        // heating.
        Pass();
        *kCompressorStates[0] = kHotWaterMode;
        *kCompressorsOn[1] = 1;
        Pass();
        CHECK_VALVES(1, 0, 0, 0);
        *kCompressorStates[1] = kHotWaterMode;
        *kCompressorsOn[2] = 1;
        Pass();
        CHECK_VALVES(1, 1, 0, 0);
        *kCompressorStates[2] = kHotWaterMode;
        *kCompressorsOn[3] = 1;
        Pass();
        CHECK_VALVES(1, 1, 1, 0);
        *kCompressorStates[3] = kHotWaterMode;
        Pass();
        CHECK_VALVES(1, 1, 1, 1);
        Test_DValve_TearDown();
    }
};

class D_VALVETestDHW_He_Request_1Test : public ValveCheck {
public:
    D_VALVETestDHW_He_Request_1Test() : ValveCheck("TestDHW_He_Request_1Test") {}
    void Execute(TestResult& result) override
    {
        // Heating requests beside the hot-water requests change nothing in the order or the
        // outcome.
        RunCompressorsOneByOne(result, [] {
            SetEach(kHeatingRequests, 1);
            SetEach(kDhwRequests, 1);
        });
    }
};

// Pool and heating requests are no hot-water demand.
class D_VALVETestPoolRequest_1Test : public ValveCheck {
public:
    D_VALVETestPoolRequest_1Test() : ValveCheck("TestPoolRequest_1Test") {}
    void Execute(TestResult& result) override
    {
        // These are the pool request flags, not the pool-use flags that matter outside the heating
        // season.
        RunOnePass(result, kAllInHeating, [] { SetEach(kPoolRequests, 1); });
    }
};

class D_VALVETestHeatingRequest_1Test : public ValveCheck {
public:
    D_VALVETestHeatingRequest_1Test() : ValveCheck("TestHeatingRequest_1Test") {}
    void Execute(TestResult& result) override
    {
        RunOnePass(result, kAllInHeating, [] { SetEach(kHeatingRequests, 1); });
    }
};

// The plain path into hot water: the units' own requests and nothing else changed from the set-up.
class D_VALVETestDhwRequest_1Test : public ValveCheck {
public:
    D_VALVETestDhwRequest_1Test() : ValveCheck("TestDhwRequest_1Test") {}
    void Execute(TestResult& result) override
    {
        RunCompressorsOneByOne(result, [] { SetEach(kDhwRequests, 1); });
    }
};

// The empty function leaves the set-up as it is, so this shows the resting position in the heating
// season.
class D_VALVETestNoRequest_1Test : public ValveCheck {
public:
    D_VALVETestNoRequest_1Test() : ValveCheck("TestNoRequest_1Test") {}
    void Execute(TestResult& result) override { RunOnePass(result, kAllInHeating, [] {}); }
};

// A new check class runs with the module only if it is added here.
CheckSet<D_VALVETestDHWDisabled_1Test, D_VALVETestFreezeguard_1Test, D_VALVETestHeating_Season_2Test,
         D_VALVETestHeating_Season_1Test, D_VALVETestManOp_1Test, D_VALVETestDefrosting_2Test,
         D_VALVETestDefrosting_1Test, D_VALVETestXDHW_2Test, D_VALVETestXDHW_1Test, D_VALVETestEnvelope_DHW_6Test,
         D_VALVETestEnvelope_DHW_5Test, D_VALVETestEnvelope_DHW_4Test, D_VALVETestEnvelope_DHW_3Test,
         D_VALVETestEnvelope_DHW_2Test, D_VALVETestEnvelope_DHW_1Test, D_VALVETestXDHW_Compressor_Request_1Test,
         D_VALVETestDHW_He_Pool_Request_1Test, D_VALVETestDHW_He_Request_1Test, D_VALVETestPoolRequest_1Test,
         D_VALVETestHeatingRequest_1Test, D_VALVETestDhwRequest_1Test, D_VALVETestNoRequest_1Test>
    checks;

}  // namespace

void Test_D_Valve_Init()
{
    checks.Construct();
}

// Destroys the check objects only; the valve task needs no exit here, because each check ends it
// in its own tear-down.
void Test_D_Valve_Exit()
{
    checks.Destroy();
}
