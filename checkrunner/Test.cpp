// Check classes, results and the registry.
#include "Test.h"

#include <exception>

// Enrols checks in one shared linked list, runs them one per call and turns failed conditions into
// text lines. A check enters the list from its constructor, and RunNext executes it with the
// caller's TestResult, which counts passes and failures. A failed comparison builds a Failure,
// which ReportFailure formats and hands to the virtual ShowFailureLine. The list holds plain
// pointers, so a check has to outlive its turn in the run.
Failure::Failure(const std::string& testName, const std::string& fileName, int32_t lineNumber,
                 const std::wstring& message)
    : message(message), testName(testName), fileName(fileName), lineNumber(lineNumber)
{
}

Failure::Failure(const std::string& testName, const std::string& fileName, int32_t lineNumber,
                 const std::wstring& expected, const std::wstring& actual)
    : Failure(testName, fileName, lineNumber, L"expected: " + expected + L", but was: " + actual)
{
}

std::string FileNameOf(const std::string& sourcePath)
{
    // "checks/a.cpp" gives "a.cpp"; a path without a separator is returned whole.
    const auto cut = sourcePath.find_last_of("/\\:");
    return cut == std::string::npos ? sourcePath : sourcePath.substr(cut + 1);
}

std::wstring Widen(const std::string& narrow)
{
    std::wstring wide;
    wide.reserve(narrow.size());
    for (const char c : narrow) {
        // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9, where
        // a signed char would be sign-extended.
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

std::wstring FailureLine(const Failure& failure)
{
    return L"Test \"" + Widen(failure.testName) + L"\" failed: \"" + failure.message + L"\"  line " +
           std::to_wstring(failure.lineNumber) + L" in " + Widen(FileNameOf(failure.fileName));
}

Test::Test(const std::string& name) : name(name)
{
    TestList::Enrol(this);
}

bool Test::CheckCondition(const std::wstring& conditionText, bool condition, TestResult& result,
                          const char* file, int32_t line)
{
    if (condition) {
        result.CountPassedCheck();
        return true;
    }
    result.ReportFailure(Failure(name, file, line, conditionText));
    return false;
}

bool Test::CheckIntegersEqual(int32_t actual, int32_t expected, TestResult& result, const char* file,
                              int32_t line)
{
    if (actual == expected) {
        result.CountPassedCheck();
        return true;
    }
    result.ReportFailure(Failure(name, file, line, std::to_wstring(expected), std::to_wstring(actual)));
    return false;
}

void TestResult::ReportFailure(const Failure& failure)
{
    ShowFailureLine(FailureLine(failure));
    ++failureCount;
}

TestList& TestList::Shared()
{
    static TestList registry;
    return registry;
}

int32_t TestList::Count()
{
    const TestList& registry = Shared();
    return registry.head ? registry.count : 0;
}

void TestList::Reset()
{
    Shared() = TestList();
}

void TestList::Prepend(Test* test)
{
    // The old head becomes the successor, so enrolling A, B, C runs C, B, A.
    test->SetNextInList(head);
    head = test;
    ++count;
}

namespace {

void ExecuteGuarded(Test& test, TestResult& result)
{
    try {
        test.Execute(result);
    } catch (const std::exception& error) {
        result.ReportFailure(Failure(test.Name(), __FILE__, __LINE__, L"unexpected exception: " + Widen(error.what())));
    } catch (...) {
        result.ReportFailure(Failure(test.Name(), __FILE__, __LINE__, L"unexpected exception"));
    }
}

}  // namespace

bool TestList::RunNext(TestResult& result)
{
    TestList& registry = Shared();
    // A null cursor can also mean an empty list, so a separate flag marks the first call.
    if (!registry.started) {
        registry.cursor = registry.head;
        registry.started = true;
    }
    // With an empty list both are null: RunStarting and RunFinished are called in the same call
    // and the result is false.
    if (registry.cursor == registry.head) {
        result.RunStarting();
    }
    if (registry.cursor) {
        Test* running = registry.cursor;
        ExecuteGuarded(*running, result);
        // The successor is read after execution, so a check must not destroy itself while running.
        registry.cursor = running->NextInList();
    }
    if (registry.cursor) {
        return true;
    }
    result.RunFinished();
    registry.cursor = registry.head;
    return false;
}
