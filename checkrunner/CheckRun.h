// A run of the enrolled checks as the check window makes it: the failure lines handed to the
// window as they come, and the summary the window writes at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Test.h"

class CheckRun : public TestResult {
public:
    // Called with each failure line, as TestResult::ReportFailure shows it.
    std::function<void(const std::wstring& line)> onFailureLine;

    // The lines after the last check: an empty line, the passed conditions (only when there are
    // any) and the failures.
    std::vector<std::string> SummaryLines() const;

protected:
    void ShowFailureLine(const std::wstring& line) override;
};
