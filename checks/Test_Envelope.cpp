// Checks of the working-area limits: the outdoor stops and their release, the hot-gas stop of hot
// water and the hot-gas block of heating with their delays, their function switches, the two
// alert detectors, the brine stop of every real-estate unit, and one long scenario of the
// air/water run. The checks run the variants' run entries through their task records and carry
// their inputs from one to the next.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/envelope.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

namespace {

// The flags the conditions name, as the controller's sources name them.
uint8_t& ENVELOPE_E21_STOP = variable.ENVELOPE_E21_STOP;
uint8_t& ENVELOPE_E22_STOP = variable.ENVELOPE_E22_STOP;
uint8_t& ENVELOPE_E21_STOP_OUTDOOR = variable.ENVELOPE_E21_STOP_OUTDOOR;
uint8_t& ENVELOPE_E22_STOP_OUTDOOR = variable.ENVELOPE_E22_STOP_OUTDOOR;
uint8_t& ENVELOPE_E23_STOP_OUTDOOR = variable.ENVELOPE_E23_STOP_OUTDOOR;
uint8_t& ENVELOPE_E24_STOP_OUTDOOR = variable.ENVELOPE_E24_STOP_OUTDOOR;
// The hot-water stops: the air/water scenario expects them with the unit's D_VALVE at 1, and the
// plain STOP flags with it at 0.
uint8_t& ENVELOPE_E21_STOP_HG_VV = variable.ENVELOPE_E21_STOP_HG_VV;
uint8_t& ENVELOPE_E22_STOP_HG_VV = variable.ENVELOPE_E22_STOP_HG_VV;

// Switches both functions on before the init. It writes no temperatures or stop flags itself, so a
// check has to write those it depends on.
void Test_Envelope_SetUp()
{
    variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
    variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 1;
    ENVELOPE_Init();
}

// Puts no variable back itself. A check that turns a function switch off therefore turns it on
// again before coming here.
void Test_Envelope_TearDown()
{
    ENVELOPE_Exit();
}

// One run of a variant, through its task record.
void Run(const TaskDescriptor& task)
{
    task.run();
}

// Takes an int32_t so that callers can add offsets to the limits below before the value is
// narrowed to the sensor's 16 bits.
void SetOutdoorTemp(int32_t tenths) { variable.SENSORS_E10_T2_TEMP = static_cast<int16_t>(tenths); }

// Writes unit E21's sensor; the check that needs E22's writes it directly.
void SetHotGasTemp(int32_t tenths) { variable.SENSORS_E21_T6_TEMP = static_cast<int16_t>(tenths); }

// Temperatures from the settings, in tenths.
int32_t HotGasStopTemp() { return variable.ENVELOPE_E21_STOP_TEMP * 10; }
// The settings are whole degrees. A value of 20 gives 200, and an offset of 10 on the result is
// 1.0 degree.
int32_t MaxTemp() { return variable.ENVELOPE_MAX_TEMP * 10; }
int32_t MinOutdoorTemp() { return variable.ENVELOPE_E21_MIN_OUTDOOR_TEMP * 10; }

// The section of one unit: its outdoor stop cleared where the section says so, its brine written,
// a run at -19.0 degrees and one at -21.0.
struct OutdoorSection {
    // Set for the later units: by then an earlier section has run at -21.0 degrees, which may have
    // left their flags set.
    bool clear_first;
    uint8_t& stop;
    const wchar_t* stop_name;
    // An id and not a reference, because the value is written with VARIABLE_Set.
    uint16_t brine;
    int32_t line;
};

// Puts each unit's outdoor limit between -19.0 and -21.0 degrees, without reading the setting.
class ENVELOPETestEnvelopeStopOutdoorTest : public Test {
public:
    ENVELOPETestEnvelopeStopOutdoorTest() : Test("TestEnvelopeStopOutdoorTest") {}

    void Execute(TestResult& result) override
    {
        const OutdoorSection sections[] = {
            {false, ENVELOPE_E21_STOP_OUTDOOR, L"ENVELOPE_E21_STOP_OUTDOOR", ID_SENSORS_E21_T11_TEMP, __LINE__},
            {true, ENVELOPE_E22_STOP_OUTDOOR, L"ENVELOPE_E22_STOP_OUTDOOR", ID_SENSORS_E22_T11_TEMP, __LINE__},
            {true, ENVELOPE_E23_STOP_OUTDOOR, L"ENVELOPE_E23_STOP_OUTDOOR", ID_SENSORS_E23_T11_TEMP, __LINE__},
            {true, ENVELOPE_E24_STOP_OUTDOOR, L"ENVELOPE_E24_STOP_OUTDOOR", ID_SENSORS_E24_T11_TEMP, __LINE__},
        };
        Test_Envelope_SetUp();
        for (const OutdoorSection& section : sections) {
            if (section.clear_first) {
                section.stop = 0;
            }
            SetOutdoorTemp(-190);
            // Brine at 1.0 degree for both runs of the section.
            VARIABLE_Set(section.brine, 10);
            ENVELOPE_Run_LWRealestate();
            CheckCondition(std::wstring(L"!") + section.stop_name, section.stop == 0, result, __FILE__, section.line);
            // The one input changed between the two runs, so the stop can be put down to the 2.0
            // degrees.
            SetOutdoorTemp(-210);
            ENVELOPE_Run_LWRealestate();
            CheckCondition(section.stop_name, section.stop != 0, result, __FILE__, section.line);
        }
        Test_Envelope_TearDown();
    }
};

// A stop flag written, the detector called, the flag read back; then the same with 0.
class DetectorCheck : public Test {
protected:
    // Takes the flag by reference and the detector as a plain function pointer, so one body serves
    // both detectors and several flags.
    DetectorCheck(const char* name, uint8_t& flag, const wchar_t* flag_name, bool (*detector)())
        : Test(name), flag(flag), flag_name(flag_name), detector(detector)
    {
    }

    // The detector's return value takes no part. What is checked is that calling it leaves the
    // flag as written, set or clear.
    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        flag = 1;
        detector();
        CheckCondition(flag_name, flag != 0, result, __FILE__, __LINE__);
        flag = 0;
        detector();
        CheckCondition(std::wstring(L"!") + flag_name, flag == 0, result, __FILE__, __LINE__);
        Test_Envelope_TearDown();
    }

private:
    uint8_t& flag;
    const wchar_t* flag_name;
    bool (*detector)();
};

// Uses the same flag and detector as the next class; the two differ in name.
class ENVELOPETestEnvelopeStopHG2Test : public DetectorCheck {
public:
    ENVELOPETestEnvelopeStopHG2Test()
        : DetectorCheck("TestEnvelopeStopHG2Test", ENVELOPE_E21_STOP_OUTDOOR, L"ENVELOPE_E21_STOP_OUTDOOR",
                        ENVELOPE_ALERT_HeatPumpStop)
    {
    }
};

class ENVELOPETestEnvelopeStopHGTest : public DetectorCheck {
public:
    ENVELOPETestEnvelopeStopHGTest()
        : DetectorCheck("TestEnvelopeStopHGTest", ENVELOPE_E21_STOP_OUTDOOR, L"ENVELOPE_E21_STOP_OUTDOOR",
                        ENVELOPE_ALERT_HeatPumpStop)
    {
    }
};

// The hot-water detector with E22's flag; the next class does the same with E21's.
class ENVELOPETestEnvelopeStopHGDHW2Test : public DetectorCheck {
public:
    ENVELOPETestEnvelopeStopHGDHW2Test()
        : DetectorCheck("TestEnvelopeStopHGDHW2Test", ENVELOPE_E22_STOP_HG_VV, L"ENVELOPE_E22_STOP_HG_VV",
                        ENVELOPE_ALERT_DhwStop)
    {
    }
};

class ENVELOPETestEnvelopeStopHGDHWTest : public DetectorCheck {
public:
    ENVELOPETestEnvelopeStopHGDHWTest()
        : DetectorCheck("TestEnvelopeStopHGDHWTest", ENVELOPE_E21_STOP_HG_VV, L"ENVELOPE_E21_STOP_HG_VV",
                        ENVELOPE_ALERT_DhwStop)
    {
    }
};

// Hot gas stops heating on both units in the air/water-independent run record ENVELOPE_task_LW,
// while an outdoor temperature of -5.0 degrees leaves the outdoor stop clear.
class ENVELOPETestEnvelopehighHGLWTest : public Test {
public:
    ENVELOPETestEnvelopehighHGLWTest() : Test("TestEnvelopehighHGLWTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        SetOutdoorTemp(-50);
        ENVELOPE_E21_STOP_OUTDOOR = 0;
        ENVELOPE_E21_STOP = 0;
        ENVELOPE_E22_STOP = 0;
        // Both valves at 0 select heating, so the plain stop flags are the ones expected and not
        // those of hot water.
        variable.D_VALVE_E21_Q21 = 0;
        variable.D_VALVE_E22_Q21 = 0;
        variable.SENSORS_E21_T6_STATUS = 1;
        variable.SENSORS_E22_T6_STATUS = 1;
        // Exactly at the limit, with no margin: reaching the stop temperature is enough to stop.
        SetHotGasTemp(HotGasStopTemp());
        variable.SENSORS_E22_T6_TEMP = static_cast<int16_t>(variable.ENVELOPE_E22_STOP_TEMP * 10);
        // While the block after hot water runs, hot gas does not stop heating, so both timers must
        // be done before the run.
        TIMER_SetDone(TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW);
        TIMER_SetDone(TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW);
        Run(ENVELOPE_task_LW);
        CHECK(!ENVELOPE_E21_STOP_OUTDOOR);
        CHECK(ENVELOPE_E21_STOP);
        CHECK(ENVELOPE_E22_STOP);
        Test_Envelope_TearDown();
    }
};

// At -30.0 degrees the fixed-temperature run sets the outdoor stop and, in the same run, the stops
// of both units. The flags are cleared first, so that they can only come from this run.
class ENVELOPETestEnvelopeOutdoorLWFKTest : public Test {
public:
    ENVELOPETestEnvelopeOutdoorLWFKTest() : Test("TestEnvelopeOutdoorLWFKTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        SetOutdoorTemp(-300);
        ENVELOPE_E21_STOP_OUTDOOR = 0;
        ENVELOPE_E21_STOP = 0;
        ENVELOPE_E22_STOP = 0;
        Run(ENVELOPE_task_LWFixedTemp);
        CHECK(ENVELOPE_E21_STOP_OUTDOOR);
        CHECK(ENVELOPE_E21_STOP);
        CHECK(ENVELOPE_E22_STOP);
        Test_Envelope_TearDown();
    }
};

// At 10.0 degrees one run is enough to take back an outdoor stop written by hand; no timer has to
// end first.
class ENVELOPETestDisabledEnvelopeByOutdoorTempLWTest : public Test {
public:
    ENVELOPETestDisabledEnvelopeByOutdoorTempLWTest() : Test("TestDisabledEnvelopeByOutdoorTempLWTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        SetOutdoorTemp(100);
        ENVELOPE_E21_STOP_OUTDOOR = 1;
        Run(ENVELOPE_task_LW);
        CHECK(!ENVELOPE_E21_STOP_OUTDOOR);
        Test_Envelope_TearDown();
    }
};

// In the fixed-temperature run the hot-water stops of both units are released together with the
// outdoor stop.
class ENVELOPETestDisabledEnvelopeByOutdoorTempLWFKTest : public Test {
public:
    ENVELOPETestDisabledEnvelopeByOutdoorTempLWFKTest() : Test("TestDisabledEnvelopeByOutdoorTempLWFKTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        SetOutdoorTemp(100);
        ENVELOPE_E21_STOP_OUTDOOR = 1;
        ENVELOPE_E21_STOP_HG_VV = 1;
        ENVELOPE_E22_STOP_HG_VV = 1;
        Run(ENVELOPE_task_LWFixedTemp);
        CHECK(!ENVELOPE_E21_STOP_OUTDOOR);
        CHECK(!ENVELOPE_E21_STOP_HG_VV);
        CHECK(!ENVELOPE_E22_STOP_HG_VV);
        Test_Envelope_TearDown();
    }
};

// The block timer starts when hot water ends and is stopped when hot water begins again before the
// time is up.
class ENVELOPETestBlockDHWTimerStoppingTest : public Test {
public:
    ENVELOPETestBlockDHWTimerStoppingTest() : Test("TestBlockDHWTimerStoppingTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        // This run lets the task see the valve at 1. The timer starts on the change to 0, which
        // the next run then finds.
        variable.D_VALVE_E22_Q21 = 1;
        Run(ENVELOPE_task_AW);
        variable.D_VALVE_E22_Q21 = 0;
        Run(ENVELOPE_task_AW);
        CHECK(TIMER_IsRunning(TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW));
        variable.D_VALVE_E22_Q21 = 1;
        Run(ENVELOPE_task_AW);
        CHECK(!TIMER_IsRunning(TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW));
        Test_Envelope_TearDown();
    }
};

// Switching the hot-gas function off also releases a stop that is already set, within one run.
class ENVELOPETestHighHGDisableTest : public Test {
public:
    ENVELOPETestHighHGDisableTest() : Test("TestHighHGDisableTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 0;
        ENVELOPE_E21_STOP = 1;
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP);
        // Switched on again here, because the tear-down does not do it.
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 1;
        Test_Envelope_TearDown();
    }
};

// The same switch covers the hot-water stops of both units, here through the fixed-temperature
// run.
class ENVELOPETestHighDHWHGDisableTest : public Test {
public:
    ENVELOPETestHighDHWHGDisableTest() : Test("TestHighDHWHGDisableTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 0;
        ENVELOPE_E21_STOP_HG_VV = 1;
        ENVELOPE_E22_STOP_HG_VV = 1;
        Run(ENVELOPE_task_LWFixedTemp);
        CHECK(!ENVELOPE_E21_STOP_HG_VV);
        CHECK(!ENVELOPE_E22_STOP_HG_VV);
        variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 1;
        Test_Envelope_TearDown();
    }
};

// With the outdoor function off, one run clears the outdoor stop, and E21's heating stop is
// expected clear as well.
class ENVELOPETestOutdoorDisableTest : public Test {
public:
    ENVELOPETestOutdoorDisableTest() : Test("TestOutdoorDisableTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 0;
        ENVELOPE_E21_STOP_OUTDOOR = 1;
        Run(ENVELOPE_task_LW);
        CHECK(!ENVELOPE_E21_STOP_OUTDOOR);
        CHECK(!ENVELOPE_E21_STOP);
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
        Test_Envelope_TearDown();
    }
};

// Unit E21 through the air/water run: the hot-gas stop of hot water, the hot-gas block of heating
// after hot water, the release above the working area and the stop below it.
class ENVELOPETest1Test : public Test {
public:
    ENVELOPETest1Test() : Test("Test1Test") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();

        // The start temperature is used in tenths like the sensor, so the hot water is 1.0 K below
        // it. A start of 500 gives 490.
        variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(variable.DHW_E21_T3_START_TEMP - 10);
        variable.D_VALVE_E21_Q21 = 1;
        // 4.0 degrees below the upper limit, so inside the working area, where hot gas can cause a
        // stop.
        SetOutdoorTemp(MaxTemp() - 40);
        // A first run with the hot gas 10.0 K below its limit, so that the next run sees it rise
        // past the limit.
        SetHotGasTemp(HotGasStopTemp() - 100);
        Run(ENVELOPE_task_AW);
        SetHotGasTemp(HotGasStopTemp() + 10);
        Run(ENVELOPE_task_AW);
        CHECK(ENVELOPE_E21_STOP_HG_VV);
        // Falling 1.0 K below the limit does not release the stop: hot gas sets it, but does not
        // clear it.
        SetHotGasTemp(HotGasStopTemp() - 10);
        Run(ENVELOPE_task_AW);
        CHECK(ENVELOPE_E21_STOP_HG_VV);
        // The release comes from the hot water cooling by 5.5 K since the stop: with a start
        // temperature of 500, from 490 to 435.
        variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(variable.SENSORS_E41_T3_TEMP - 55);
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP_HG_VV);

        // Changing from hot water to heating starts the block timer. As long as it runs, hot gas
        // above the limit must not stop heating, as the next run shows.
        variable.D_VALVE_E21_Q21 = 0;
        Run(ENVELOPE_task_AW);
        CHECK(TIMER_IsRunning(TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW));
        SetHotGasTemp(HotGasStopTemp() + 10);
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP);
        // With the same hot gas still present, the end of the delay alone brings the stop.
        TIMER_SetDone(TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW);
        Run(ENVELOPE_task_AW);
        CHECK(ENVELOPE_E21_STOP);
        // As with hot water, cooler hot gas does not release the stop.
        SetHotGasTemp(HotGasStopTemp() - 10);
        Run(ENVELOPE_task_AW);
        CHECK(ENVELOPE_E21_STOP);
        // The outdoor temperature rises by 2.5 degrees, from 4.0 to 1.5 below the upper limit.
        // That starts the delay of the release; the stop stays until the timer is done and a
        // further run has seen it.
        SetOutdoorTemp(variable.SENSORS_E10_T2_TEMP + 25);
        Run(ENVELOPE_task_AW);
        CHECK(TIMER_IsRunning(TIMER_ENVELOPE_E21_BLOCK_AFTER_HG));
        CHECK(ENVELOPE_E21_STOP);
        TIMER_SetDone(TIMER_ENVELOPE_E21_BLOCK_AFTER_HG);
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP);

        // 1.0 degree above the upper limit, where hot gas over its limit must set neither the
        // hot-water stop nor the heating stop.
        SetOutdoorTemp(MaxTemp() + 10);
        variable.D_VALVE_E21_Q21 = 1;
        Run(ENVELOPE_task_AW);
        SetHotGasTemp(HotGasStopTemp() + 10);
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP_HG_VV);
        variable.D_VALVE_E21_Q21 = 0;
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP);

        // Takes the hot gas back below its limit, so that the stop that follows comes from the
        // outdoor temperature.
        SetHotGasTemp(HotGasStopTemp() - 10);
        SetOutdoorTemp(MinOutdoorTemp() - 10);
        Run(ENVELOPE_task_AW);
        CHECK(ENVELOPE_E21_STOP);
        // Back above the lower limit by 1.0 degree. The release has a delay of its own, with a
        // timer other than the one used after hot gas.
        SetOutdoorTemp(MinOutdoorTemp() + 10);
        Run(ENVELOPE_task_AW);
        CHECK(TIMER_IsRunning(TIMER_ENVELOPE_E21_BLOCK_AFTER_T2_LOW));
        CHECK(ENVELOPE_E21_STOP);
        TIMER_SetDone(TIMER_ENVELOPE_E21_BLOCK_AFTER_T2_LOW);
        Run(ENVELOPE_task_AW);
        CHECK(!ENVELOPE_E21_STOP);

        Test_Envelope_TearDown();
    }
};

// The brine stop of all four units, set below each unit's minimum and released only after the
// brine has stayed more than 4.0 K above it for both delays, one after the other.
class ENVELOPETestEnvelopeStopLowBrineTempTest : public Test {
public:
    ENVELOPETestEnvelopeStopLowBrineTempTest() : Test("TestEnvelopeStopLowBrineTempTest") {}

    void Execute(TestResult& result) override
    {
        Test_Envelope_SetUp();

        variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE = 0;
        // Far below the minimum used later, at -49.9 degrees, yet with the function switched off
        // no unit may stop. The minimum is left as it was.
        SetBrine(-499, false);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!*Envelope[i].envelopeStopBrine);
        }

        variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE = 1;
        // Exactly at the minimum, -40 * 10 = -400, there is no stop yet.
        SetBrine(-400, true);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!*Envelope[i].envelopeStopBrine);
        }

        // One tenth lower sets it: the comparison with the minimum is strict.
        SetBrine(-401, true);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        // Exactly 4.0 K above the minimum, at -360, is not enough to start the release.
        SetBrineAboveMinimum(40);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        // One tenth more, at -359, starts the first delay. The stop itself stays set through both
        // delays.
        SetBrineAboveMinimum(41);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            TIMER_SetDone(Envelope[i].envelopeBlockLowGT11timer);
        }
        // The run that finds the first timer done stops it and starts the second one, with the
        // brine unchanged.
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(TIMER_IsRunning(Envelope[i].envelopeBrineG3timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        // Falling back to 4.0 K during the second delay cancels it, and neither timer is left
        // running.
        SetBrineAboveMinimum(40);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBrineG3timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        // The release starts over with the first delay; the part already waited before the drop
        // does not count.
        SetBrineAboveMinimum(41);
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            TIMER_SetDone(Envelope[i].envelopeBlockLowGT11timer);
        }
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(TIMER_IsRunning(Envelope[i].envelopeBrineG3timer));
            CHECK(*Envelope[i].envelopeStopBrine);
        }

        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            TIMER_SetDone(Envelope[i].envelopeBrineG3timer);
        }
        // Both delays have now passed without a break, so this run clears the stop and leaves no
        // timer running.
        ENVELOPE_UpdateBrineStop();
        for (int i = 0; i < ENVELOPE_UNIT_COUNT; ++i) {
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBlockLowGT11timer));
            CHECK(!TIMER_IsRunning(Envelope[i].envelopeBrineG3timer));
            CHECK(!*Envelope[i].envelopeStopBrine);
        }

        Test_Envelope_TearDown();
    }

private:
    // Every unit's T11 valid at the temperature, and its minimum -40 degrees where asked.
    static void SetBrine(int16_t tenths, bool with_minimum)
    {
        // The temperature is written by id and the status and minimum through pointers, as the
        // unit table holds them.
        for (const EnvelopeUnit& unit : Envelope) {
            VARIABLE_Set(unit.envelopeGT11temp, tenths);
            *unit.envelopeGT11status = 1;
            // The minimum is in whole degrees and the brine in tenths, so -40 here is the -400 the
            // check works around.
            if (with_minimum) {
                *unit.envelopeMinBrineTemp = -40;
            }
        }
    }

    // Every unit's T11 valid, so many tenths above its own minimum.
    static void SetBrineAboveMinimum(int16_t tenths)
    {
        for (const EnvelopeUnit& unit : Envelope) {
            // Read from each unit's own minimum: with -40 and 41 tenths the result is -359.
            VARIABLE_Set(unit.envelopeGT11temp, static_cast<int16_t>(*unit.envelopeMinBrineTemp * 10 + tenths));
            *unit.envelopeGT11status = 1;
        }
    }
};

// A check class belongs to the set only if it is named here; defining it is not enough.
CheckSet<ENVELOPETestEnvelopeStopOutdoorTest, ENVELOPETestEnvelopeStopHG2Test, ENVELOPETestEnvelopeStopHGTest,
         ENVELOPETestEnvelopeStopHGDHW2Test, ENVELOPETestEnvelopeStopHGDHWTest, ENVELOPETestEnvelopehighHGLWTest,
         ENVELOPETestEnvelopeOutdoorLWFKTest, ENVELOPETestDisabledEnvelopeByOutdoorTempLWTest,
         ENVELOPETestDisabledEnvelopeByOutdoorTempLWFKTest, ENVELOPETestBlockDHWTimerStoppingTest,
         ENVELOPETestHighHGDisableTest, ENVELOPETestHighDHWHGDisableTest, ENVELOPETestOutdoorDisableTest,
         ENVELOPETest1Test, ENVELOPETestEnvelopeStopLowBrineTempTest>
    checks;

}  // namespace

// Builds the checks; Test_Envelope_Exit is the counterpart that destroys them.
void Test_Envelope_Init()
{
    checks.Construct();
}

void Test_Envelope_Exit()
{
    checks.Destroy();
}
