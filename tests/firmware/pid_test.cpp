// PID channels: the step arithmetic, holding, limits, an empty range, and the reports of
// misuse without reading or writing out of bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "hal/hal.h"

namespace {

// Reports in the order they came, each as condition, path and line joined by bars. The reporting
// lambda captures nothing, so the list stands at namespace scope and SetUp empties it for each
// test.
std::vector<std::string> asserts;

// A channel-0 record over local inputs: range 0..100, P 10 (gain 1), no I, no D.
class PidTest : public FirmwareTest {
protected:
    int16_t maximum = 100;
    int16_t minimum = 0;
    uint16_t p = 10;
    uint16_t i = 0;
    uint16_t d = 0;
    int16_t measurement = 0;
    int16_t setpoint = 0;
    // The record points at the members above, so a test changes a gain, a limit or an input by
    // assigning the member, and the next tick works with the new value.
    pid_struct record{&maximum, &minimum, &p, &i, &d, &measurement, &setpoint, 0, 0, 0, 0, 0};

    void SetUp() override
    {
        FirmwareTest::SetUp();
        asserts.clear();
        HAL_Services services{};
        services.report_assert = [](const char* condition, const char* path, int line) {
            asserts.push_back(std::string(condition) + "|" + path + "|" + std::to_string(line));
        };
        HAL_Install(services);
        // Registering comes after the reporting service is installed, so that a complaint about
        // the record would land in the list.
        PID_Register(0, &record);
    }

    // Sets the error, setpoint minus measurement, around a fixed 20.0 degrees. The inputs are in
    // tenths and the controller works in whole degrees, so Error(50) gives an error of 5.0.
    void Error(int tenths)
    {
        measurement = 200;
        setpoint = static_cast<int16_t>(200 + tenths);
    }
};

// The step adds gain times the change of the error to the last output: 50 + 1 x (10 - 0) = 60.
TEST_F(PidTest, ProportionalStepFollowsTheChangeOfTheError)
{
    PID_Preset(0, 50);
    Error(100);
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 60.0f);
    PID_Tick();  // the same error again: no integral, so no change
    EXPECT_FLOAT_EQ(record.output, 60.0f);
    EXPECT_EQ(PID_GetOutput(0), 60);
}

TEST_F(PidTest, IntegralRaisesTheOutputByGainTimesErrorOverIntegralTime)
{
    i = 100;  // 10 s
    Error(20);
    PID_Tick();
    // The first tick also carries the proportional jump from error 0 to 2.0, so the integral is
    // measured from here. Each further second adds 1 x 2.0 / 10 = 0.2.
    const float afterJump = record.output;
    for (int second = 1; second <= 3; ++second) {
        PID_Tick();
        EXPECT_NEAR(record.output - afterJump, 0.2f * second, 1e-4f);
    }
}

// A held channel still records its errors. Two held ticks fill both error and error_prev with 5.0,
// so after release the proportional change is 0 and the derivative sees 5 - 2 x 5 + 5 = 0. After a
// single held tick it would see 5 - 10 + 0 and pull the output down by 5.
TEST_F(PidTest, HeldChannelKeepsItsOutputAndResumesWithoutDerivativeKick)
{
    d = 10;  // 1 s
    PID_Preset(0, 50);
    PID_Hold(0);
    EXPECT_EQ(PID_IsHeld(0), 1);
    Error(50);
    PID_Tick();
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 50.0f);
    EXPECT_FLOAT_EQ(record.error, 5.0f);
    EXPECT_FLOAT_EQ(record.error_prev, 5.0f);
    PID_Release(0);
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 50.0f);
}

// The derivative part of a jump is taken back on the following tick, leaving only the proportional
// share: 53 falls to 51, and 51 is 50 plus the error of 1.
TEST_F(PidTest, DerivativeActsOnTheErrorsSecondDifference)
{
    d = 20;  // 2 s
    PID_Preset(0, 50);
    Error(10);
    PID_Tick();  // 50 + (1 + 1 x 2)
    EXPECT_FLOAT_EQ(record.output, 53.0f);
    PID_Tick();  // + (0 + (1 - 2 + 0) x 2)
    EXPECT_FLOAT_EQ(record.output, 51.0f);
}

TEST_F(PidTest, OutputStaysWithinTheRange)
{
    minimum = 20;
    PID_Preset(0, 50);
    // An error of 90 would take the output to 50 + 90 = 140, above the maximum of 100. The next
    // error of -200 is a change of -290, far below the minimum of 20.
    Error(900);
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 100.0f);
    Error(-2000);
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 20.0f);
}

TEST_F(PidTest, RangeOfOneValueGivesThatValue)
{
    minimum = maximum = 40;
    // Registering again puts the equal limits through the range check, which accepts a minimum
    // equal to the maximum.
    PID_Register(0, &record);
    for (int tenths : {0, 300, -300}) {
        Error(tenths);
        PID_Tick();
        EXPECT_EQ(record.output, 40.0f);
        EXPECT_EQ(PID_GetOutput(0), 40);
    }
    EXPECT_TRUE(asserts.empty());
}

TEST_F(PidTest, OutputRoundsHalfUp)
{
    // The last case is the largest float below one half: adding 0.5 in single precision would
    // round up to 1.0, so a plain add and truncate would give 1. The 332.8 case lies above the
    // maximum, which shows that reading the output applies no limits.
    const std::pair<float, int32_t> cases[] = {{41.5f, 42}, {41.4f, 41}, {32.24f, 32}, {332.8f, 333}, {0.49999997f, 0}};
    for (const auto& [output, rounded] : cases) {
        record.output = output;
        EXPECT_EQ(PID_GetOutput(0), rounded) << output;
    }
}

TEST_F(PidTest, RegisteringClearsTheChannelsState)
{
    // Every state field starts out non-zero, so a field that registering forgot to clear would
    // show.
    record = {&maximum, &minimum, &p, &i, &d, &measurement, &setpoint, 7, 7, 7, 7, 1};
    PID_Register(0, &record);
    EXPECT_EQ(record.output, 0.0f);
    EXPECT_EQ(record.output_prev, 0.0f);
    EXPECT_EQ(record.error, 0.0f);
    EXPECT_EQ(record.error_prev, 0.0f);
    EXPECT_EQ(record.hold, 0);
    EXPECT_EQ(PID_channel[0], &record);
}

// PID_CHANNEL_COUNT is the first number past the channels, and channel 3 is valid but empty.
// Reading or holding the empty channel is quiet and yields 0, while presetting it is reported. A
// record lacking a needed pointer is not stored.
TEST_F(PidTest, MisuseIsReportedAndTouchesNothingOutside)
{
    const std::string registerCondition =
        "channel < PID_CHANNEL_COUNT && pid_struct->P != NULL && pid_struct->I != NULL && "
        "pid_struct->D != NULL && pid_struct->measurement != NULL && pid_struct->setpoint != NULL && "
        "*pid_struct->min_value <= *pid_struct->max_value|..\\Common\\Controller\\PID|51";

    PID_Register(PID_CHANNEL_COUNT, &record);
    pid_struct incomplete = record;
    incomplete.D = nullptr;
    PID_Register(1, &incomplete);
    pid_struct noRange = record;
    noRange.max_value = nullptr;
    PID_Register(2, &noRange);
    EXPECT_EQ(PID_channel[1], nullptr);
    EXPECT_EQ(PID_channel[2], nullptr);

    PID_Unregister(PID_CHANNEL_COUNT);
    EXPECT_EQ(PID_GetOutput(PID_CHANNEL_COUNT), 0);
    EXPECT_EQ(PID_GetOutput(3), 0);
    PID_Preset(3, 10);
    PID_Preset(PID_CHANNEL_COUNT, 10);
    PID_Hold(3);
    EXPECT_EQ(PID_IsHeld(3), 0);
    PID_Tick();

    const std::string presetCondition = "channel < PID_CHANNEL_COUNT && PID_channel[channel] != NULL|..\\Common\\Controller\\PID|74";
    // The whole list is compared in order, so it also proves that the calls absent from it
    // reported nothing.
    EXPECT_EQ(asserts, (std::vector<std::string>{
                           registerCondition, registerCondition, registerCondition,
                           "channel < PID_CHANNEL_COUNT|..\\Common\\Controller\\PID|62",
                           "channel < PID_CHANNEL_COUNT|..\\Common\\Controller\\PID|68",
                           presetCondition, presetCondition}));
}

// Unlike a missing pointer, a reversed range does not keep the record out of the channel.
TEST_F(PidTest, MinimumAboveMaximumIsReportedButTheChannelStillWorks)
{
    minimum = 60;
    maximum = 50;
    PID_Register(1, &record);
    EXPECT_EQ(asserts.size(), 1u);
    EXPECT_EQ(PID_channel[1], &record);
    PID_Unregister(1);
}

TEST_F(PidTest, InputsAreReadWhereTheyStandEvenMisaligned)
{
#pragma pack(push, 1)
    // The one-byte pad puts the two inputs at odd offsets 1 and 3. Their error of 10.0 must give
    // the same 60 as aligned inputs do.
    struct {
        uint8_t pad;
        int16_t measurement;
        int16_t setpoint;
    } packed{0, 200, 300};
#pragma pack(pop)
    record.measurement = &packed.measurement;
    record.setpoint = &packed.setpoint;
    PID_Preset(0, 50);
    PID_Tick();
    EXPECT_FLOAT_EQ(record.output, 60.0f);
}

TEST_F(PidTest, ChannelsStepEachSecondBetweenInitAndExit)
{
    // Init empties the channels, including the one SetUp registered, so the record has to be
    // registered again afterwards.
    PID_Init();
    EXPECT_EQ(PID_channel[0], nullptr);
    PID_Register(0, &record);
    PID_Preset(0, 50);
    Error(100);
    DATETIME_CallTickHandlers();
    EXPECT_FLOAT_EQ(record.output, 60.0f);
    PID_Exit();
    EXPECT_EQ(PID_channel[0], nullptr);
    // Exit must also take the step out of the tick table, or it would go on being called each
    // second.
    for (TickHandler handler : DATETIME_tick_handlers) {
        EXPECT_NE(handler, PID_Tick);
    }
}

}  // namespace
