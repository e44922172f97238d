// The check runner core: enrolment and run order, counting, failure lines, the hook log and its
// bound.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CheckLog.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/communication/canid.h"
#include "core/communication/communication_service.h"
#include "hal/hal.h"

namespace {

// Filled only by ScriptedCheck::Execute, in the order the checks run. It outlives each test, so
// RunnerTest::SetUp has to clear it.
std::vector<std::string> executed;

// A check that records its run and reports the given outcomes in order.
class ScriptedCheck : public ::Test {
public:
    // Constructing a check is enough to enrol it: the tests never add one to TestList themselves,
    // so declaration order is enrolment order.
    ScriptedCheck(const std::string& name, std::vector<bool> outcomes = {}) : ::Test(name), outcomes(std::move(outcomes)) {}
    ~ScriptedCheck() = default;

    void Execute(TestResult& result) override
    {
        executed.push_back(Name());
        for (const bool holds : outcomes) {
            // Every outcome carries the same text, file and line. The folder in the path lets a
            // test see that the failure line keeps only Test_Demo.cpp.
            CheckCondition(L"x == 1", holds, result, "..\\Test\\Test_Demo.cpp", 12);
        }
    }

private:
    std::vector<bool> outcomes;
};

class RecordingResult : public TestResult {
public:
    std::vector<std::wstring> lines;
    int starts = 0;
    int finishes = 0;
    void RunStarting() override { ++starts; }
    void RunFinished() override { ++finishes; }

protected:
    // Receives failures only: a passing condition raises the pass count and adds no line.
    void ShowFailureLine(const std::wstring& line) override { lines.push_back(line); }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestList::Reset();
        executed.clear();
    }
    // The checks are locals of the test body, so they are already destroyed here. The reset keeps
    // their enrolment from reaching a later test.
    void TearDown() override { TestList::Reset(); }
};

TEST_F(RunnerTest, ChecksRunInReverseOrderOfEnrolmentAndTheCursorRestarts)
{
    ScriptedCheck x("X"), y("Y"), z("Z");
    EXPECT_EQ(TestList::Count(), 3);

    RecordingResult result;
    EXPECT_TRUE(TestList::RunNext(result));
    EXPECT_TRUE(TestList::RunNext(result));
    // False means that the pass is complete, not that nothing ran: this third call still executes
    // X.
    EXPECT_FALSE(TestList::RunNext(result));
    EXPECT_EQ(executed, (std::vector<std::string>{"Z", "Y", "X"}));
    EXPECT_EQ(result.starts, 1);
    EXPECT_EQ(result.finishes, 1);

    // The call after a false begins a new pass from Z, which is why the start count goes to 2.
    EXPECT_TRUE(TestList::RunNext(result));
    EXPECT_EQ(executed.back(), "Z");
    EXPECT_EQ(result.starts, 2);
}

TEST_F(RunnerTest, AnEmptyRegistryStartsAndFinishesAtOnce)
{
    RecordingResult result;
    EXPECT_EQ(TestList::Count(), 0);
    EXPECT_FALSE(TestList::RunNext(result));
    EXPECT_EQ(result.starts, 1);
    EXPECT_EQ(result.finishes, 1);
}

TEST_F(RunnerTest, FailuresAndPassesAreCountedAndLinedInOrder)
{
    // Three false and two true outcomes give 3 failures and 2 passes; the check as a whole adds
    // nothing to either count.
    ScriptedCheck check("DemoTest", {false, true, false, true, false});
    RecordingResult result;
    TestList::RunNext(result);
    EXPECT_EQ(result.GetFailureCount(), 3);
    EXPECT_EQ(result.GetPassedCheckCount(), 2);
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.lines[0], L"Test \"DemoTest\" failed: \"x == 1\"  line 12 in Test_Demo.cpp");
}

TEST(FailureLineTest, IntegerMismatchTextsAndFileNames)
{
    struct Case {
        Failure failure;
        std::wstring line;
    };
    // The file name is what follows the last backslash, slash or colon, so "C:Test_X.cpp" gives
    // Test_X.cpp, and a negative line number is printed as it is.
    const Case cases[] = {
        {Failure("InitTest", "..\\Test\\Test_Timers.cpp", 68, L"0", L"7"),
         L"Test \"InitTest\" failed: \"expected: 0, but was: 7\"  line 68 in Test_Timers.cpp"},
        {Failure("A", "/home/u/orvo/checks/Test_Alert.cpp", 5, L"0", L"-1"),
         L"Test \"A\" failed: \"expected: 0, but was: -1\"  line 5 in Test_Alert.cpp"},
        {Failure("B", "C:Test_X.cpp", -3, L"msg"), L"Test \"B\" failed: \"msg\"  line -3 in Test_X.cpp"},
        {Failure("C", "plain.cpp", 1, L"m"), L"Test \"C\" failed: \"m\"  line 1 in plain.cpp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureLine(c.failure), c.line);
    }
}

class EqualityCheck : public ::Test {
public:
    // The actual value comes first here and in CHECK_EQUAL, but the message names the expected one
    // first: (5, 7) reads "expected: 7, but was: 5".
    EqualityCheck(int32_t actual, int32_t expected) : ::Test("EqualTest"), actual(actual), expected(expected) {}
    ~EqualityCheck() = default;
    void Execute(TestResult& result) override { CHECK_EQUAL(actual, expected); }

private:
    int32_t actual, expected;
};

TEST_F(RunnerTest, IntegerEqualityReportsExpectedThenActual)
{
    EqualityCheck check(5, 7);
    RecordingResult result;
    TestList::RunNext(result);
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find(L"\"expected: 7, but was: 5\""), std::wstring::npos);
    EXPECT_EQ(result.GetPassedCheckCount(), 0);
}

class DirectFailureCheck : public ::Test {
public:
    DirectFailureCheck() : ::Test("DirectTest") {}
    ~DirectFailureCheck() = default;
    void Execute(TestResult& result) override
    {
        // Only record 2 reports; the other three rounds say nothing, so the check ends with one
        // failure and no pass.
        for (int record = 0; record < 4; ++record) {
            if (record == 2) {
                REPORT_FAILURE(L"Found uninitialized entry in TIMER_timers");
            }
        }
    }
};

TEST_F(RunnerTest, ADirectFailureCountsNothingWhenItsOwnTestPasses)
{
    DirectFailureCheck check;
    RecordingResult result;
    TestList::RunNext(result);
    EXPECT_EQ(result.GetFailureCount(), 1);
    EXPECT_EQ(result.GetPassedCheckCount(), 0);
}

class ThrowingCheck : public ::Test {
public:
    ThrowingCheck() : ::Test("ThrowTest") {}
    ~ThrowingCheck() = default;
    void Execute(TestResult& result) override
    {
        // This pass is counted before the throw and stays counted after it.
        CHECK(1 + 1 == 2);
        throw std::runtime_error("table index out of range");
    }
};

TEST_F(RunnerTest, ACheckThatThrowsIsAFailureAndTheRunGoesOn)
{
    // Enrolled first, so it runs second, after the thrower. That order is what shows the run going
    // on past the exception.
    ScriptedCheck after("After", {true});
    ThrowingCheck thrower;
    RecordingResult result;
    EXPECT_TRUE(TestList::RunNext(result));
    EXPECT_FALSE(TestList::RunNext(result));
    EXPECT_EQ(result.GetFailureCount(), 1);
    // One pass comes from the thrower's CHECK and one from After.
    EXPECT_EQ(result.GetPassedCheckCount(), 2);
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find(L"unexpected exception: table index out of range"), std::wstring::npos);
    // ThrowingCheck never writes to this list, so After alone is expected even though both ran.
    EXPECT_EQ(executed, std::vector<std::string>{"After"});
}

// CheckSet is given types and no arguments, so First and Second each need a default constructor
// that supplies the name.
struct First : ScriptedCheck {
    First() : ScriptedCheck("FirstTest") {}
};
struct Second : ScriptedCheck {
    Second() : ScriptedCheck("SecondTest") {}
};

TEST_F(RunnerTest, ACheckSetEnrolsInSourceOrderAndDestroysInReverse)
{
    CheckSet<First, Second> module;
    module.Construct();
    EXPECT_EQ(TestList::Count(), 2);
    // The head is the check enrolled last, in keeping with runs going in reverse order of
    // enrolment.
    EXPECT_EQ(TestList::Shared().Head()->Name(), "SecondTest");
    module.Destroy();
}

class CheckLogTest : public ::testing::Test {
protected:
    CheckLog log;
};

TEST_F(CheckLogTest, AssertAndMessageLinesCountAndMarkTestsDone)
{
    std::vector<CheckLog::Page> pages;
    // The callback holds a reference to a local, while the log belongs to the fixture and outlives
    // it, so nothing may be logged once the test body has ended.
    log.onLogged = [&](CheckLog::Page page, const std::string&) { pages.push_back(page); };

    log.LogAssert("alert_ID < ALERT_MAX_COUNT", "firmware\\core\\alert.cpp", 120);
    log.LogMessage("Attempt to remove nonexisting tick handler.", "/src/firmware/core/datetime.cpp", 97);

    EXPECT_EQ(log.AssertLines(), std::vector<std::string>{"Assert \"alert_ID < ALERT_MAX_COUNT\" failed: alert.cpp: 120"});
    // A message line joins file name and line number without a separator, unlike an assert line,
    // which has ": " between them.
    EXPECT_EQ(log.MessageLines(),
              std::vector<std::string>{"Message \"Attempt to remove nonexisting tick handler.\" from: datetime.cpp97"});
    EXPECT_EQ(log.AssertCount, 1);
    EXPECT_EQ(log.MessageCount, 1);
    // Logging alone sets this flag; no check has run here.
    EXPECT_TRUE(log.TestsDone);
    EXPECT_EQ(pages, (std::vector<CheckLog::Page>{CheckLog::Page::Asserts, CheckLog::Page::Messages}));
}

TEST_F(CheckLogTest, DisabledLoggingChangesNothing)
{
    log.AssertsEnabled = false;
    log.MessagesEnabled = false;
    log.LogAssert("0", "a.cpp", 1);
    log.LogMessage("m", "a.cpp", 1);
    EXPECT_EQ(log.AssertCount, 0);
    EXPECT_EQ(log.MessageCount, 0);
    EXPECT_FALSE(log.TestsDone);
    EXPECT_TRUE(log.AssertLines().empty());
}

TEST(CheckLogFirmwareTest, FirmwareAssertionsReachTheSharedLog)
{
    // Must come before the assertion, since it is what routes firmware assertions to TestForm.
    CheckLog_ConnectFirmware();
    // The log is shared with other tests and may already hold entries, so only the increase is
    // compared.
    const int before = TestForm->AssertCount;
    FW_ASSERT(2 < 1);
    EXPECT_EQ(TestForm->AssertCount, before + 1);
    // The expected text stops before the line number, so moving the assertion within this file
    // does not break the test.
    EXPECT_NE(TestForm->AssertLines().back().find("Assert \"2 < 1\" failed: runner_test.cpp: "), std::string::npos);
    HAL_Reset();
}

// A peer sending refused writes without end: the log keeps its newest lines, so it stays within
// a fixed size, and its count still tells every message.
TEST(CheckLogFirmwareTest, EndlessRefusedServiceWritesLeaveTheLogWithinItsSize)
{
    CheckLog_ConnectFirmware();
    const int before = TestForm->MessageCount;
    constexpr int kWrites = 100000;
    CanQueueEntry frame{};
    frame.length = 3;  // a timer takes 1, 2 or 4 bytes
    for (int write = 0; write < kWrites; ++write) {
        // Cycles through timers 0 to 99. The last write is number 99999, and 99999 % 100 = 99,
        // hence timer 99 in the newest line.
        const unsigned timer = write % 100;
        frame.id = CANID_Make(BOARD_CONTROLLER_SERVICE, 0, CAN_FIRST_TIMER_PARAMETER + timer, 0, true) |
                   CANID_DATA_FRAME;
        COMMUNICATION_ServiceWrite(frame);
    }
    EXPECT_EQ(TestForm->MessageCount, before + kWrites);
    const std::vector<std::string> lines = TestForm->MessageLines();
    // Equality holds only while kWrites is at least KeptLines; raising the limit above 100000
    // would need more writes here.
    EXPECT_EQ(lines.size(), CheckLog::KeptLines);
    EXPECT_EQ(lines.back().rfind("Message \"Service write refused: timer 99 needs 1, 2 or 4 data bytes, not 3.\"", 0),
              0u);
    // The argument is a position in the running message count, not an index into the kept lines,
    // so it stays valid after old lines are dropped: the count less 2 yields the newest two.
    EXPECT_EQ(TestForm->MessageLinesAfter(TestForm->MessageCount - 2),
              std::vector<std::string>(lines.end() - 2, lines.end()));
    HAL_Reset();
}

}  // namespace
