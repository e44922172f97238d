// What the check window shows besides failures: the firmware's failed assertions and the
// messages of firmware and host code, with their counts and switches. The window is a view
// over this state; the firmware reaches it through the host's report hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CheckLog {
public:
    enum class Page { Tests, Asserts, Messages };

    int MessageCount = 0;
    int AssertCount = 0;
    bool AssertsEnabled = true;
    bool MessagesEnabled = true;
    bool TestsDone = false;

    // Assert "<condition>" failed: <file name>: <line>
    void LogAssert(const char* conditionText, const char* sourcePath, int line);
    // Message "<text>" from: <file name><line>
    void LogMessage(const char* text, const char* sourcePath, int line);

    const std::vector<std::string>& AssertLines() const { return assertLines; }
    const std::vector<std::string>& MessageLines() const { return messageLines; }

    // Called with the page and the line after each logged line (the window shows itself
    // and brings that page to the front).
    std::function<void(Page page, const std::string& line)> onLogged;

private:
    std::vector<std::string> assertLines;
    std::vector<std::string> messageLines;
};

// The one log the firmware and the checks use (`TestForm->AssertsEnabled = false;`).
extern CheckLog* const TestForm;

// Routes the firmware's assertion and message hooks to TestForm.
void CheckLog_ConnectFirmware();
