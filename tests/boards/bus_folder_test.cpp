// The bus folder: who may own it, where it lies and how a bus is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "../scoped_variable.h"
#include "../temp_folder.h"
#include "bus/CanBusFolder.h"

namespace {

// Runs the four functions of the bus folder against tables of good and bad input: preparing a
// folder, checking a bus name, choosing the name and choosing the root. Only the folder test
// touches the disk, below a temporary root that it empties after each case. The tests of the name
// and the root set environment variables through scoped objects instead, so each case states its
// own environment.
class BusFolderTest : public ::testing::Test {
protected:
    TempFolder temporary{"orvo-bus-test"};
    const std::string root = temporary.path.string();
};

TEST_F(BusFolderTest, OnlyAPrivateFolderOfThisUserIsAccepted)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;  // what lies at the path beforehand
        bool accepted;
    };
    // Where a mode must be wider than 0700, chmod follows mkdir, because the umask can strip bits
    // from mkdir's mode: under umask 077 a folder asked for as 0750 comes out as 0700 and would be
    // accepted.
    const Case cases[] = {
        {"missing: created", [](const std::string&) {}, true},
        {"existing private folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }, true},
        {"open to the group", [](const std::string& p) { mkdir(p.c_str(), 0750); chmod(p.c_str(), 0750); }, false},
        {"open to everyone", [](const std::string& p) { mkdir(p.c_str(), 0777); chmod(p.c_str(), 01777); }, false},
        {"symbolic link to a private folder",
         [this](const std::string& p) {
             // The target is itself acceptable, so the link alone is the reason for refusal.
             mkdir((root + "/target").c_str(), 0700);
             symlink((root + "/target").c_str(), p.c_str());
         },
         false},
        {"a file", [](const std::string& p) { std::ofstream(p) << "x"; }, false},
        {"another user's folder",
         [](const std::string& p) {
             mkdir(p.c_str(), 0700);
             // Giving a folder away needs privilege. Without it chown fails and the folder is
             // removed, which turns the case into a missing path that gets created; hence
             // acceptance is expected unless the test runs as root.
             if (chown(p.c_str(), getuid() + 1, getgid()) != 0) {
                 std::filesystem::remove(p);
             }
         },
         geteuid() != 0},
    };
    for (const Case& c : cases) {
        const std::string path = root + "/bus";
        c.make(path);
        std::string error;
        EXPECT_EQ(CanBusPrepareFolder(path, error), c.accepted) << c.what << ": " << error;
        EXPECT_EQ(error.empty(), c.accepted) << c.what;
        if (c.accepted) {
            struct stat status {};
            // lstat does not follow links, so the mode read belongs to the entry at the path
            // itself.
            ASSERT_EQ(lstat(path.c_str(), &status), 0) << c.what;
            EXPECT_EQ(status.st_mode & 0777, 0700u) << c.what;
        }
        // Clearing the whole root also removes the link's target, so no case sees what an earlier
        // one made.
        std::filesystem::remove_all(root);
        mkdir(root.c_str(), 0700);
    }
}

TEST_F(BusFolderTest, BusNamesAreOnePlainFolderName)
{
    for (const char* name : {"default", "ci-run.42", "_0", "A_b-9"}) {
        EXPECT_TRUE(CanBusIsValidName(name)) << name;
    }
    for (const char* name : {"", ".", "..", ".hidden", "a/b", "../x", "a b", ":0", "t\xC3\xA4st"}) {
        EXPECT_FALSE(CanBusIsValidName(name)) << name;
    }
    EXPECT_TRUE(CanBusIsValidName(std::string(64, 'x')));
    EXPECT_FALSE(CanBusIsValidName(std::string(65, 'x')));
}

TEST_F(BusFolderTest, BusNameComesFromTheVariableElseFromTheDisplay)
{
    struct Case {
        const char* chosen;
        const char* wayland;
        const char* display;
        std::optional<std::string> name;
    };
    // A chosen name that is invalid is an error and does not fall back to the display. A display's
    // name is adapted instead: in ".display/x" the leading dot and the slash become underscores,
    // while ":0.0" keeps its inner dot and gives "_0.0".
    const Case cases[] = {
        {"ci-run-7", "wayland-0", ":0", "ci-run-7"},
        {"../elsewhere", nullptr, ":0", std::nullopt},
        {nullptr, "wayland-1", ":0", "wayland-1"},
        {nullptr, nullptr, ":0.0", "_0.0"},
        {nullptr, nullptr, ".display/x", "_display_x"},
        {"", nullptr, nullptr, "default"},
    };
    for (const Case& c : cases) {
        ScopedVariable chosen(CANBUS_NAME_VARIABLE, c.chosen), wayland("WAYLAND_DISPLAY", c.wayland),
            display("DISPLAY", c.display);
        std::string error;
        EXPECT_EQ(CanBusNameFromEnvironment(error), c.name) << (c.chosen ? c.chosen : "(unset)");
        EXPECT_EQ(error.empty(), c.name.has_value());
    }
}

TEST_F(BusFolderTest, RootIsTheRuntimeFolderElseAPerUserFolderInTmp)
{
    const std::string fallback = "/tmp/orvo-canbus-" + std::to_string(getuid());
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(CanBusDefaultRoot(), "/run/user/1000/orvo-canbus");
    }
    {
        // A relative path counts as no runtime folder, so the result does not depend on the
        // working directory.
        ScopedVariable runtime("XDG_RUNTIME_DIR", "relative/dir");
        EXPECT_EQ(CanBusDefaultRoot(), fallback);
    }
    ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(CanBusDefaultRoot(), fallback);
}

}  // namespace
