// What the check window shows besides failures: the firmware's failed assertions and the
// messages of firmware and host code, with their counts and switches. The window is a view
// over this state; the firmware reaches it through the host's report hooks.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Each log keeps its newest lines, so that a firmware that reports on and on (a peer sending
// refused writes for hours) never grows the program; the counts tell how many were logged in
// all, the lines not kept included.
class CheckLog {
public:
    enum class Page { Tests, Asserts, Messages };

    static constexpr size_t KeptLines = 1000;

    int MessageCount = 0;
    int AssertCount = 0;
    bool AssertsEnabled = true;
    bool MessagesEnabled = true;
    bool TestsDone = false;

    // Assert "<condition>" failed: <file name>: <line>
    void LogAssert(const char* conditionText, const char* sourcePath, int line);
    // Message "<text>" from: <file name><line>
    void LogMessage(const char* text, const char* sourcePath, int line);

    // The newest lines, oldest first.
    std::vector<std::string> AssertLines() const { return {assertLines.begin(), assertLines.end()}; }
    std::vector<std::string> MessageLines() const { return {messageLines.begin(), messageLines.end()}; }
    // The kept message lines logged after the first `count` messages.
    std::vector<std::string> MessageLinesAfter(int count) const;

    // Called with the page and the line after each logged line (the window shows itself
    // and brings that page to the front).
    std::function<void(Page page, const std::string& line)> onLogged;

private:
    std::deque<std::string> assertLines;
    std::deque<std::string> messageLines;
};

// The one log the firmware and the checks use (`TestForm->AssertsEnabled = false;`).
extern CheckLog* const TestForm;

// Routes the firmware's assertion and message hooks to TestForm.
void CheckLog_ConnectFirmware();
