// The PID channel check: drives channel 0 directly, two one-second steps per phase, and
// checks the direction and size of the output's change for integral action, a larger gain,
// a shorter integral time, derivative action and a negative error.
#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"

namespace {

// The record's parameters; the check changes P, I and D and leaves them as they start.
int16_t maximum = 1000;
int16_t minimum = 0;
uint16_t P = 4;
uint16_t I = 300;
uint16_t D = 0;

pid_struct record;
// Output samples, two per phase.
uint16_t retVal[8];

void Test_PID_SetUp()
{
    PID_Init();
    record.max_value = &maximum;
    record.min_value = &minimum;
    record.P = &P;
    record.I = &I;
    record.D = &D;
    record.measurement = &variable.SENSORS_E11_T1_TEMP;
    record.setpoint = &variable.HEATING_SETPOINT;
    PID_Register(0, &record);
}

void Test_PID_TearDown()
{
    PID_Unregister(0);
    PID_Exit();
}

// Registers the record again, which clears the channel, and presets its output.
void Restart(int16_t preset)
{
    PID_Register(0, &record);
    PID_Preset(0, preset);
}

// Two steps of channel 0, each followed by a sample of its output.
void SampleTwoSteps(int first)
{
    for (int sample = first; sample < first + 2; ++sample) {
        PID_Tick();
        retVal[sample] = static_cast<uint16_t>(PID_GetOutput(0));
    }
}

class PIDPID_TestSpecificationTest : public Test {
public:
    PIDPID_TestSpecificationTest() : Test("PID_TestSpecificationTest") {}

    void Execute(TestResult& result) override
    {
        Test_PID_SetUp();

        variable.SENSORS_E11_T1_TEMP = 20;
        variable.HEATING_SETPOINT = 800;
        PID_Preset(0, 0);
        SampleTwoSteps(0);
        CHECK(retVal[0] <= retVal[1]);

        P = 40;
        Restart(0);
        SampleTwoSteps(2);
        CHECK(retVal[3]-retVal[2] > retVal[1]-retVal[0]);

        P = 4;
        I = 50;
        Restart(0);
        SampleTwoSteps(4);
        CHECK(retVal[5]-retVal[4] > retVal[1]-retVal[0]);

        I = 300;
        D = 5;
        Restart(0);
        SampleTwoSteps(4);
        CHECK(retVal[5] < retVal[4]);

        D = 0;
        Restart(50);
        variable.SENSORS_E11_T1_TEMP = 800;
        variable.HEATING_SETPOINT = 200;
        SampleTwoSteps(6);
        CHECK(retVal[6] > retVal[7]);

        Test_PID_TearDown();
    }
};

CheckSet<PIDPID_TestSpecificationTest> checks;

}  // namespace

void Test_PID_Init()
{
    checks.Construct();
}

void Test_PID_Exit()
{
    checks.Destroy();
}
