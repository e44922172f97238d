// A run's result for the console: prints each failure line as the check window shows it and
// keeps the failures for judging the run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Expectations.h"
#include "Test.h"

// A wide text as UTF-8.
std::string ToUtf8(const std::wstring& wide);

class ConsoleResult : public TestResult {
public:
    explicit ConsoleResult(std::FILE* out) : out(out) {}

    void ReportFailure(const Failure& failure) override;
    const std::vector<FailureOutcome>& Failures() const { return failures; }

protected:
    void ShowFailureLine(const std::wstring& line) override;

private:
    std::FILE* out;
    std::vector<FailureOutcome> failures;
};
