// Telling the user, in one line, that there is no display to show the windows on.
#include "WindowSystemStart.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Holds back messages while the window system starts, by swapping the message handler for the
// lifetime of one guard object. Ordinary messages are copied, since their context holds bare
// pointers, and are replayed in order by the destructor; a fatal one prints a single line and ends
// the process. The handler is a plain function with no object to reach, so its state is file-wide
// and only one guard may live at a time.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

const char* startingProgram = nullptr;
int failureStatus = 1;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

std::string Copy(const char* text)
{
    // A std::string must not be built from a null pointer, and context fields may be null.
    return text != nullptr ? text : "";
}

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as not set.
    return value != nullptr && *value != '\0';
}

std::string Advice(const char* program)
{
    return std::string("; to run it without a window: QT_QPA_PLATFORM=offscreen ") + program;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, Copy(context.file), context.line, Copy(context.function), Copy(context.category), text});
        return;
    }
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: no display could be opened (DISPLAY=%s)%s\n", startingProgram,
                 display != nullptr ? display : "", Advice(startingProgram).c_str());
    std::fflush(stderr);
    // Ends the process without destructors or exit handlers, so the held messages are never
    // printed. The flush above is needed because this call may not flush streams.
    std::_Exit(failureStatus);
}

}  // namespace

std::string NoDisplayLine(const char* program)
{
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) {
        return {};
    }
    return std::string(program) + ": no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)" +
           Advice(program);
}

WindowSystemStart::WindowSystemStart(const char* program, int status)
{
    startingProgram = program;
    failureStatus = status;
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

WindowSystemStart::~WindowSystemStart()
{
    // Restored before the replay; otherwise each message would return to HoldOrEnd and be appended
    // to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
