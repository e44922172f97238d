// Judging a check run against its expected outcome, the rows a run prints, and the enrolment
// table: its fixed order, its counts and the source file behind each enrolled row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "CheckModules.h"
#include "ExpectedResults.h"
#include "Expectations.h"

namespace {

// Fields are separated by tabs. A module row holds name, enrolled checks and passed conditions,
// which may outnumber the checks, as in 4 and 8. A failure row holds check, message and the reason
// why it is expected.
const char* const kText =
    "# comment\n"
    "module\tTest_Timers\t4\t8\n"
    "module\tTest_Additional_Heat\t50\t900\n"
    "failure\tCR2074Test\tBUG, additional heat should still be running\tthe firmware's own rule\n";

// The complete number of checks of each module, against which both the enrolled counts and the
// expected names are judged.
const std::vector<KnownModule> kKnown = {{"Test_Additional_Heat", 50}, {"Test_DHW", 12}, {"Test_Timers", 4}};

// For texts that should parse without errors. The expectation does not stop the test, so the
// caller still gets whatever was read.
ExpectedOutcome Parse(const std::string& text)
{
    std::vector<std::string> errors;
    const ExpectedOutcome expected = ParseExpectations(text, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    return expected;
}

TEST(ExpectationsTest, AMatchingRunHasNoDifferences)
{
    const ExpectedOutcome expected = Parse(kText);
    const std::vector<ModuleOutcome> modules = {{"Test_Timers", 4, 8}, {"Test_Additional_Heat", 50, 900}};
    // A run knows no reasons, so the third field is empty here. The match with the expected row
    // rests on the check and its message.
    const std::vector<FailureOutcome> failures = {{"CR2074Test", "BUG, additional heat should still be running", ""}};
    EXPECT_TRUE(CompareOutcome(expected, kKnown, modules, failures).empty());
    EXPECT_TRUE(IncompleteModules(kKnown, modules).empty());
}

TEST(ExpectationsTest, EveryKindOfDifferenceIsReportedOnOneLineNamingTheModuleOrCheck)
{
    const ExpectedOutcome expected =
        Parse(std::string(kText) + "module\tTest_DHW\t10\t10\nmodule\tTest_Nonesuch\t1\t1\n");
    // Test_Timers differs in two ways and gets two lines: 5 checks exceed the module's 4, and 5
    // with 7 passed differs from the expected 4 with 8. Test_Additional_Heat matches and must not
    // appear.
    const std::vector<ModuleOutcome> modules = {{"Test_Timers", 5, 7}, {"Test_Additional_Heat", 50, 900}};
    const std::vector<FailureOutcome> failures = {{"InitTest", "Found uninitialized entry in TIMER_timers", ""}};
    const std::vector<ModuleOutcome> unlisted = {{"Test_DHW", 12, 130}};
    // The order counts, as the lists are compared whole: modules first, then expected failures
    // that did not occur, then unexpected ones.
    const std::vector<std::string> wanted = {
        "Test_Timers: enrolled 5 checks, more than the module's 4",
        "Test_Timers: expected 4 checks, 8 passed; got 5 checks, 7 passed",
        "Test_DHW: listed in expected-results.tsv, but did not run (not enrolled in checks/CheckModules.cpp)",
        "Test_Nonesuch: listed in expected-results.tsv, but is none of the 3 check modules",
        "CR2074Test: expected failure did not occur: BUG, additional heat should still be running",
        "InitTest: unexpected failure: Found uninitialized entry in TIMER_timers",
    };
    EXPECT_EQ(CompareOutcome(expected, kKnown, modules, failures), wanted);
    // The opposite case, a module that ran without being listed, is tried alone against empty
    // expectations.
    EXPECT_EQ(CompareOutcome(Parse(""), kKnown, unlisted, {}),
              std::vector<std::string>{"Test_DHW: ran, but expected-results.tsv does not list it"});
}

TEST(ExpectationsTest, AModuleWithFewerChecksThanItsCompleteCountIsANoteNotADifference)
{
    const std::vector<ModuleOutcome> modules = {{"Test_Additional_Heat", 22, 60}};
    // The expectation agrees with the run at 22 and 60, so there is no difference. The note comes
    // from the complete count of 50 in kKnown.
    const ExpectedOutcome expected = Parse("module\tTest_Additional_Heat\t22\t60\n");
    EXPECT_TRUE(CompareOutcome(expected, kKnown, modules, {}).empty());
    EXPECT_EQ(IncompleteModules(kKnown, modules),
              std::vector<std::string>{"Test_Additional_Heat: 22 of the module's 50 checks enrolled"});
}

TEST(ExpectationsTest, MalformedRowsAModuleListedTwiceAndAFailureWithoutReasonAreReported)
{
    std::vector<std::string> errors;
    // An error costs just its own row, and reading goes on. Row 3 is the one valid row, so one
    // module remains. Rows 5 and 6 differ by the last tab: with it the reason field exists but is
    // empty, without it the row is one field short and not understood.
    const ExpectedOutcome expected = ParseExpectations(
        "module\tTest_X\tfour\t8\n"
        "something else\n"
        "module\tTest_Timers\t4\t8\n"
        "module\tTest_Timers\t4\t8\n"
        "failure\tCR2074Test\tBUG\t\n"
        "failure\tCR2074Test\tBUG\n",
        errors);
    const std::vector<std::string> wanted = {
        "expected results, line 1: not understood: module\tTest_X\tfour\t8",
        "expected results, line 2: not understood: something else",
        "expected results, line 4: Test_Timers is listed twice",
        "expected results, line 5: the failure of CR2074Test has no reason",
        "expected results, line 6: not understood: failure\tCR2074Test\tBUG",
    };
    EXPECT_EQ(errors, wanted);
    EXPECT_EQ(expected.modules.size(), 1u);
    EXPECT_TRUE(expected.failures.empty());
}

TEST(ExpectationsTest, TheRowsOfARunKeepTheReasonsOfExpectedFailuresAndLeaveNewOnesForTheWriter)
{
    const ExpectedOutcome expected = Parse(kText);
    // The modules are in the other order than in kText and one passes 899 instead of 900. The rows
    // must follow the run in both.
    const std::vector<ModuleOutcome> modules = {{"Test_Additional_Heat", 50, 899}, {"Test_Timers", 4, 8}};
    // One failure for each way a row can turn out: new, so its reason stays empty; expected, so
    // its reason is carried over; and one whose message holds a tab, which would split the field
    // and therefore gives an error instead of a row.
    const std::vector<FailureOutcome> failures = {
        {"InitTest", "Found uninitialized entry in TIMER_timers", ""},
        {"CR2074Test", "BUG, additional heat should still be running", ""},
        {"TabTest", "a\tb", ""},
    };
    std::vector<std::string> errors;
    const std::vector<std::string> rows = OutcomeRows(expected, modules, failures, errors);
    const std::vector<std::string> wanted = {
        "module\tTest_Additional_Heat\t50\t899",
        "module\tTest_Timers\t4\t8",
        "failure\tInitTest\tFound uninitialized entry in TIMER_timers\t",
        "failure\tCR2074Test\tBUG, additional heat should still be running\tthe firmware's own rule",
    };
    EXPECT_EQ(rows, wanted);
    EXPECT_EQ(errors,
              std::vector<std::string>{"TabTest: its failure holds a tab or a line break and has no row: a\tb"});

    // Read back, the rows are the run, apart from the failure still waiting for its reason.
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    std::vector<std::string> parseErrors;
    const ExpectedOutcome reread = ParseExpectations(text, parseErrors);
    EXPECT_EQ(parseErrors, std::vector<std::string>{"expected results, line 3: the failure of InitTest has no reason"});
    // Just the failure with a reason survives the round trip, so it alone is passed as the run's
    // outcome.
    EXPECT_TRUE(CompareOutcome(reread, kKnown, modules, {failures[1]}).empty());
}

const std::vector<std::string> kFixedOrder = {
    "Test_VarmeOkaMinska", "Test_Additional_Heat_X15", "Test_Additional_Heat", "Test_Alert",
    "Test_Circulation", "Test_Common", "Test_Compressor_Fixed", "Test_Compressor_Modulated",
    "Test_Cooling", "Test_CrankcaseHeater", "Test_DateTime", "Test_Curve", "Test_Defrosting", "Test_DHW",
    "Test_Envelope", "Test_FourWayValve", "Test_Freezeguard1a", "Test_Heating_Integral", "Test_Heating_VSH",
    "Test_HeatingCable1a", "Test_Larm", "Test_ManualOperation_Modulated", "Test_PID", "Test_Pool",
    "Test_Queue", "Test_RoomSensor1a", "Test_Sensors", "Test_SlabDrying", "Test_Statistics", "Test_SysVar",
    "Test_Timers", "Test_VariableSetpointHysteresis", "Test_Heating", "Test_ExternInput", "Test_Compressor",
    "Test_Holiday", "Test_ControllerState", "Test_D-Valve", "Test_StringData",
};

// Guards the table as a whole: a row added, dropped or moved changes the names, and a changed
// count changes the sum of 537.
TEST(CheckModulesTest, TheTableHoldsAll39ModulesInTheFixedInitialisationOrderWith537Checks)
{
    std::vector<std::string> names;
    int checks = 0;
    for (const CheckModule& module : CheckModules_Table()) {
        names.push_back(module.name);
        checks += module.checks;
        // Entry points come in pairs: a row has both init and exit or neither.
        EXPECT_EQ(module.entries.init == nullptr, module.entries.exit == nullptr) << module.name;
        // Compares addresses, so the lookup must return the table's own row. A second row of the
        // same name would fail here as well.
        EXPECT_EQ(CheckModules_Find(module.name), &module);
    }
    EXPECT_EQ(names, kFixedOrder);
    EXPECT_EQ(checks, 537);
    // The table spells this module Test_D-Valve. The lookup wants the exact name and does not
    // treat an underscore as a hyphen.
    EXPECT_EQ(CheckModules_Find("Test_D_Valve"), nullptr);
}

TEST(CheckModulesTest, EveryCheckSourceHasAnEnrolledRowAndEveryEnrolledRowItsSource)
{
    // The folder is found from the path this source was compiled under, two levels up and into
    // checks, so the source tree must still be there when the test runs. If it is not, the
    // assertion stops the test before the folder is read.
    const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "checks";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // Other files in the folder, such as CheckModules.cpp, are passed over. The name without
        // its extension is the module name: Test_DHW.cpp stands for Test_DHW.
        if (file.starts_with("Test_") && entry.path().extension() == ".cpp") {
            sources.insert(entry.path().stem().string());
        }
    }
    std::set<std::string> enrolled;
    for (const CheckModule& module : CheckModules_Table()) {
        if (module.Enrolled()) {
            enrolled.insert(module.name);
        }
    }
    for (const std::string& source : sources) {
        const CheckModule* module = CheckModules_Find(source);
        EXPECT_TRUE(module != nullptr) << "checks/" << source << ".cpp is named after none of the 39 check modules";
        // A null module passes here because the line above has already reported it. The order of
        // the two conditions also keeps a null pointer from being followed.
        EXPECT_TRUE(module == nullptr || module->Enrolled())
            << "checks/" << source << ".cpp is written, but its row in checks/CheckModules.cpp has no entry points";
    }
    // The other direction: a row with entry points needs a source file of its name.
    for (const std::string& name : enrolled) {
        EXPECT_TRUE(sources.count(name)) << name << " is enrolled, but checks/" << name << ".cpp is missing";
    }
}

TEST(CheckModulesTest, TheCommittedExpectationsListExactlyTheEnrolledModules)
{
    const ExpectedOutcome expected = Parse(ExpectedResultsText());
    std::vector<std::string> listed;
    for (const ModuleOutcome& module : expected.modules) {
        listed.push_back(module.name);
    }
    std::vector<std::string> enrolled;
    for (const CheckModule& module : CheckModules_Table()) {
        if (module.Enrolled()) {
            enrolled.push_back(module.name);
        }
    }
    // Both lists are sorted because the order of the rows in the expectations is free. They stay
    // vectors and not sets, so a name held twice on one side would still show.
    std::sort(listed.begin(), listed.end());
    std::sort(enrolled.begin(), enrolled.end());
    EXPECT_EQ(listed, enrolled);
}

}  // namespace
