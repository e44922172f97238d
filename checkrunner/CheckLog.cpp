// The assertion and message log behind the check window.
#include "CheckLog.h"

#include "Test.h"
#include "hal/hal.h"

namespace {

CheckLog theLog;

}  // namespace

CheckLog* const TestForm = &theLog;

void CheckLog::LogAssert(const char* conditionText, const char* sourcePath, int line)
{
    if (!AssertsEnabled) {
        return;
    }
    std::string text = "Assert \"" + std::string(conditionText) + "\" failed: " + FileNameOf(sourcePath) +
                       ": " + std::to_string(line);
    assertLines.push_back(text);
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
    messageLines.push_back(logged);
    ++MessageCount;
    TestsDone = true;
    if (onLogged) {
        onLogged(Page::Messages, logged);
    }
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
