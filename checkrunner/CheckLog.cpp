// The assertion and message log behind the check window.
#include "CheckLog.h"

#include <algorithm>

#include "Test.h"
#include "hal/hal.h"

namespace {

// Holds the one log that firmware hooks and checks share through TestForm, and turns each report
// into a line of text. A report is stored, counted and marked in TestsDone before onLogged runs,
// so the listener sees the finished state.
CheckLog theLog;

void Keep(std::deque<std::string>& lines, const std::string& line)
{
    lines.push_back(line);
    if (lines.size() > CheckLog::KeptLines) {
        lines.pop_front();
    }
}

}  // namespace

CheckLog* const TestForm = &theLog;

void CheckLog::LogAssert(const char* conditionText, const char* sourcePath, int line)
{
    // While switched off, a report leaves no trace: no line, no count, no call to onLogged.
    if (!AssertsEnabled) {
        return;
    }
    std::string text = "Assert \"" + std::string(conditionText) + "\" failed: " + FileNameOf(sourcePath) +
                       ": " + std::to_string(line);
    Keep(assertLines, text);
    ++AssertCount;
    TestsDone = true;
    if (onLogged) {
        onLogged(Page::Asserts, text);
    }
}

void CheckLog::LogMessage(const char* text, const char* sourcePath, int line)
{
    if (!MessagesEnabled) {
        return;
    }
    std::string logged = "Message \"" + std::string(text) + "\" from: " + FileNameOf(sourcePath) + std::to_string(line);
    Keep(messageLines, logged);
    ++MessageCount;
    TestsDone = true;
    if (onLogged) {
        onLogged(Page::Messages, logged);
    }
}

std::vector<std::string> CheckLog::MessageLinesAfter(int count) const
{
    // With 1500 messages logged and 1000 kept, a count of 1400 returns the last 100 lines; a count
    // of 200 asks for 1300 and gets the 1000 kept. A count above the total gives none.
    const size_t logged = static_cast<size_t>(std::max(MessageCount - count, 0));
    return {messageLines.end() - static_cast<std::ptrdiff_t>(std::min(logged, messageLines.size())),
            messageLines.end()};
}

void CheckLog_ConnectFirmware()
{
    HAL_Services services{};
    services.report_assert = [](const char* condition, const char* path, int line) {
        TestForm->LogAssert(condition, path, line);
    };
    services.report_message = [](const char* text, const char* path, int line) {
        TestForm->LogMessage(text, path, line);
    };
    HAL_Install(services);
}
