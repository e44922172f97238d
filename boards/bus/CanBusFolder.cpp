// The per-user bus folder: its place, its name and its checks.
#include "bus/CanBusFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Decides where the bus folder lives and which bus a process joins, and checks a folder before
// use. The name comes from its own variable or, failing that, from the display, and both ways give
// a name that meets the same rule. Failures come back as an empty result or false, with the reason
// in the caller's error string.
constexpr size_t MAX_NAME_LENGTH = 64;

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so callers never get an empty string.
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The display's name with every character that may not stand in a bus name replaced.
std::string NameFromDisplay()
{
    const char* display = Variable("WAYLAND_DISPLAY");
    if (display == nullptr) {
        display = Variable("DISPLAY");
    }
    std::string name = display != nullptr ? display : "default";
    // Cutting, replacing and the dot check together make the name pass CanBusIsValidName: ":0"
    // becomes "_0", and "wayland-0" stays as it is.
    name.resize(std::min(name.size(), MAX_NAME_LENGTH));
    for (char& c : name) {
        if (!IsNameCharacter(c)) {
            c = '_';
        }
    }
    // Reading the first character is fine because the name is never empty here.
    if (name[0] == '.') {
        name[0] = '_';
    }
    return name;
}

}  // namespace

bool CanBusIsValidName(std::string_view name)
{
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        if (!IsNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CanBusNameFromEnvironment(std::string& error)
{
    const char* chosen = Variable(CANBUS_NAME_VARIABLE);
    if (chosen == nullptr) {
        return NameFromDisplay();
    }
    // A bad chosen name is an error and does not fall back to the display, which would put the
    // program on another bus unnoticed.
    if (!CanBusIsValidName(chosen)) {
        error = std::string(CANBUS_NAME_VARIABLE) +
                " must be 1 to 64 letters, digits, '.', '_' or '-', not starting with '.'";
        return std::nullopt;
    }
    return std::string(chosen);
}

std::string CanBusDefaultRoot()
{
    const char* runtime = Variable("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/orvo-canbus";
    }
    return "/tmp/orvo-canbus-" + std::to_string(getuid());
}

bool CanBusPrepareFolder(const std::string& path, std::string& error)
{
    // An existing path is accepted here and judged by the checks below. Parents are not created,
    // so the root has to be prepared before the bus folder inside it.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // lstat describes a link itself; stat would follow it and the link check could never match.
    if (lstat(path.c_str(), &status) != 0) {
        error = "cannot examine " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(status.st_mode)) {
        error = path + " is a symbolic link";
    } else if (!S_ISDIR(status.st_mode)) {
        error = path + " is not a folder";
    } else if (status.st_uid != getuid()) {
        // Any group or other permission bit refuses the folder: 0750 leaves 050, while 0700 leaves
        // 0.
        error = path + " belongs to another user";
    } else if ((status.st_mode & 077) != 0) {
        error = path + " is open to other users";
    } else {
        return true;
    }
    return false;
}
