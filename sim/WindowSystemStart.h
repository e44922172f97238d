// The start of the window system, for a program that may be run where there is no display: it
// then says so in one line, with how to run it without one, and ends with a status of its own
// instead of the window system's abort.
#pragma once

#include <QtGlobal>

#include <string>

// The line for a program started without any display named (neither DISPLAY nor WAYLAND_DISPLAY
// nor a platform in QT_QPA_PLATFORM); nothing when one is named.
std::string NoDisplayLine(const char* program);

// While it lives, a fatal message of the window system (a display that is named but cannot be
// opened, a platform that cannot be loaded) ends the program with one line and `status`; what
// else the window system says while it starts is told only when it starts.
class WindowSystemStart {
public:
    WindowSystemStart(const char* program, int status);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
