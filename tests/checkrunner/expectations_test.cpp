// Judging a check run against its expected outcome; the enrolment table's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CheckModules.h"
#include "ExpectedResults.h"
#include "Expectations.h"

namespace {

const char* const kText =
    "# comment\n"
    "module\tTest_Timers\t4\t8\n"
    "module\tTest_Additional_Heat\t50\t900\n"
    "failure\tCR2074Test\tBUG, additional heat should still be running\tthe firmware's own rule\n";

TEST(ExpectationsTest, AMatchingRunHasNoDifferences)
{
    std::vector<std::string> errors;
    const ExpectedOutcome expected = ParseExpectations(kText, errors);
    EXPECT_TRUE(errors.empty());
    const std::vector<ModuleOutcome> modules = {{"Test_Timers", 4, 8}, {"Test_Additional_Heat", 50, 900}};
    const std::vector<FailureOutcome> failures = {{"CR2074Test", "BUG, additional heat should still be running"}};
    EXPECT_TRUE(CompareOutcome(expected, modules, failures).empty());
}

TEST(ExpectationsTest, EveryKindOfDifferenceIsReported)
{
    std::vector<std::string> errors;
    const ExpectedOutcome expected = ParseExpectations(kText, errors);
    const std::vector<ModuleOutcome> modules = {{"Test_Timers", 4, 7}, {"Test_New", 1, 1}};
    const std::vector<FailureOutcome> failures = {{"InitTest", "Found uninitialized entry in TIMER_timers"}};
    const auto differences = CompareOutcome(expected, modules, failures);
    const std::vector<std::string> wanted = {
        "Test_Timers: expected 4 checks, 8 passed; got 4 checks, 7 passed",
        "Test_New: no expected result recorded",
        "expected failure did not occur: CR2074Test: BUG, additional heat should still be running",
        "unexpected failure: InitTest: Found uninitialized entry in TIMER_timers",
    };
    EXPECT_EQ(differences, wanted);
}

TEST(ExpectationsTest, MalformedRowsAreReported)
{
    std::vector<std::string> errors;
    ParseExpectations("module\tTest_X\tfour\t8\nsomething else\n", errors);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(ExpectationsTest, TheCommittedExpectationsParseAndCoverTheTable)
{
    std::vector<std::string> errors;
    const ExpectedOutcome expected = ParseExpectations(ExpectedResultsText(), errors);
    EXPECT_TRUE(errors.empty());
    for (const CheckModule& module : CheckModules_Table()) {
        const bool recorded = std::any_of(expected.modules.begin(), expected.modules.end(),
                                          [&](const ModuleOutcome& m) { return m.name == module.name; });
        EXPECT_TRUE(recorded) << module.name;
    }
}

TEST(CheckModulesTest, TheTableFollowsTheFixedInitialisationOrder)
{
    const std::vector<std::string> order = {
        "Test_VarmeOkaMinska", "Test_Additional_Heat_X15", "Test_Additional_Heat", "Test_Alert",
        "Test_Circulation", "Test_Common", "Test_Compressor_Fixed", "Test_Compressor_Modulated",
        "Test_Cooling", "Test_CrankcaseHeater", "Test_DateTime", "Test_Curve", "Test_Defrosting", "Test_DHW",
        "Test_Envelope", "Test_FourWayValve", "Test_Freezeguard1a", "Test_Heating_Integral", "Test_Heating_VSH",
        "Test_HeatingCable1a", "Test_Larm", "Test_ManualOperation_Modulated", "Test_PID", "Test_Pool",
        "Test_Queue", "Test_RoomSensor1a", "Test_Sensors", "Test_SlabDrying", "Test_Statistics", "Test_SysVar",
        "Test_Timers", "Test_VariableSetpointHysteresis", "Test_Heating", "Test_ExternInput", "Test_Compressor",
        "Test_Holiday", "Test_ControllerState", "Test_D-Valve", "Test_StringData",
    };
    ASSERT_EQ(order.size(), 39u);
    auto position = order.begin();
    for (const CheckModule& module : CheckModules_Table()) {
        position = std::find(position, order.end(), module.name);
        ASSERT_NE(position, order.end()) << module.name << " is unknown or out of order";
    }
}

}  // namespace
