// The check window's run: failure lines and the closing summary.
#include "CheckRun.h"

// Builds the closing lines from the counters inherited from TestResult: 3 passes and no failure
// give an empty line, "There were 3 successful tests" and "There were no test failures".
std::vector<std::string> CheckRun::SummaryLines() const
{
    std::vector<std::string> lines{""};
    if (GetPassedCheckCount() > 0) {
        lines.push_back("There were " + std::to_string(GetPassedCheckCount()) + " successful tests");
    }
    lines.push_back(GetFailureCount() <= 0 ? std::string("There were no test failures")
                                           : "There were " + std::to_string(GetFailureCount()) + " failures");
    return lines;
}

void CheckRun::ShowFailureLine(const std::wstring& line)
{
    // Without a callback the line is dropped, but ReportFailure still counts the failure.
    if (onFailureLine) {
        onFailureLine(line);
    }
}
