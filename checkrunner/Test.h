// The built-in checks: the base class of every check, a failed condition, the result of a
// run and the one registry that runs the checks, the last enrolled first.
#pragma once

#include <cstdint>
#include <string>

class TestResult;

// One failed condition. Owns copies of its texts.
class Failure {
public:
    Failure(const std::string& testName, const std::string& fileName, int32_t lineNumber,
            const std::wstring& message);
    Failure(const std::string& testName, const std::string& fileName, int32_t lineNumber,
            const std::wstring& expected, const std::wstring& actual);

    std::wstring message;
    std::string testName;
    std::string fileName;
    int32_t lineNumber;
};

// The line a failure shows: Test "<name>" failed: "<message>"  line <line> in <file name>.
std::wstring FailureLine(const Failure& failure);
// The last element of a source path: the text after the last '/', '\' or ':'.
std::string FileNameOf(const std::string& sourcePath);
// A narrow (single-byte, Latin-1) text widened character by character.
std::wstring Widen(const std::string& narrow);

class Test {
public:
    explicit Test(const std::string& name);
    Test(const Test&) = delete;
    Test& operator=(const Test&) = delete;

    virtual void Execute(TestResult& result) = 0;

    const std::string& Name() const { return name; }
    Test* NextInList() const { return next; }
    void SetNextInList(Test* test) { next = test; }

protected:
    ~Test() = default;

    bool CheckCondition(const std::wstring& conditionText, bool condition, TestResult& result,
                        const char* file, int32_t line);
    bool CheckIntegersEqual(int32_t actual, int32_t expected, TestResult& result,
                            const char* file, int32_t line);

private:
    std::string name;
    Test* next = nullptr;
};

class TestResult {
public:
    TestResult() = default;
    virtual ~TestResult() = default;

    virtual void RunStarting() {}
    // Counts the failure and hands its line to ShowFailureLine.
    virtual void ReportFailure(const Failure& failure);
    virtual void CountPassedCheck() { ++passedCheckCount; }
    virtual void RunFinished() {}
    virtual int32_t GetFailureCount() const { return failureCount; }
    virtual int32_t GetPassedCheckCount() const { return passedCheckCount; }

protected:
    // Where a failure line goes: the check window or the console.
    virtual void ShowFailureLine(const std::wstring& /*line*/) {}

private:
    int32_t failureCount = 0;
    int32_t passedCheckCount = 0;
};

class TestList {
public:
    static TestList& Shared();

    static void Enrol(Test* test) { Shared().Prepend(test); }
    static int32_t Count();
    // Runs the check at the cursor; false once the run is complete (the cursor is back at
    // the head, so the next call starts a new run). A check that throws is reported as a
    // failure and the run goes on.
    static bool RunNext(TestResult& result);

    // Empties the registry (the checks themselves are not touched): at program end after
    // the modules destroyed their checks, and before a test enrols a set of its own.
    static void Reset();

    void Prepend(Test* test);
    Test* Head() const { return head; }

private:
    Test* head = nullptr;
    int32_t count = 0;
    Test* cursor = nullptr;
    bool started = false;
};

// How a check reports a condition or an integer comparison with its own source text and line.
#define CHECK(condition) CheckCondition(L"" #condition, (condition), result, __FILE__, __LINE__)
#define CHECK_EQUAL(actual, expected) \
    CheckIntegersEqual(static_cast<int32_t>(actual), static_cast<int32_t>(expected), result, __FILE__, __LINE__)
// A failure the check works out itself, with its own message.
#define REPORT_FAILURE(message) \
    result.ReportFailure(Failure(Name(), __FILE__, __LINE__, (message)))
