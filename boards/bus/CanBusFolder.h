// Where the bus's sockets live: a folder per user and bus name that only the user can reach.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names the bus a program joins; processes with different names never hear each other.
constexpr const char* CANBUS_NAME_VARIABLE = "ORVO_CANBUS_NAME";

// A bus name is one plain folder name: 1 to 64 of A-Z a-z 0-9 . _ -, not starting with a dot.
bool CanBusIsValidName(std::string_view name);

// The bus name from ORVO_CANBUS_NAME, else one made from the desktop's display, so that two
// desktops of one user keep apart. Nothing, with the reason in `error`, when the variable holds
// a name that is not valid.
std::optional<std::string> CanBusNameFromEnvironment(std::string& error);

// $XDG_RUNTIME_DIR/orvo-canbus when that variable holds an absolute path, else /tmp/orvo-canbus-<uid>.
std::string CanBusDefaultRoot();

// Creates `path` with mode 0700 when missing, then checks that it is a real folder (no link),
// belongs to this user and is closed to everyone else. False with the reason in `error`.
bool CanBusPrepareFolder(const std::string& path, std::string& error);
