// The forked children of the bus tests: a hangup leaves them running, and they end with the
// process that made them.
#include "child_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether the process runs on: neither gone nor a zombie waiting to be reaped.
bool Runs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_field, name, state;
    return stat >> pid_field >> name >> state && state != "Z";
}

}  // namespace

TEST(ChildProcessTest, AHangupLeavesItRunning)
{
    Child child([] {
        raise(SIGHUP);
        return 7;
    });
    EXPECT_EQ(child.Wait(), 7);
}

TEST(ChildProcessTest, ItEndsWithTheProcessThatMadeIt)
{
    int from_grandchild[2];
    int to_parent[2];
    ASSERT_EQ(pipe(from_grandchild), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    Child parent([&] {
        const Child grandchild([&] {
            const pid_t own = getpid();
            (void)!write(from_grandchild[1], &own, sizeof own);
            for (;;) {
                pause();
            }
            return 0;
        });
        char heard = 0;
        (void)!read(to_parent[0], &heard, 1);  // the test knows the grandchild, which runs its body
        _exit(0);                              // no destructor kills it
        return 0;
    });
    pid_t grandchild = 0;
    ASSERT_EQ(read(from_grandchild[0], &grandchild, sizeof grandchild), static_cast<ssize_t>(sizeof grandchild));
    (void)!write(to_parent[1], "", 1);
    EXPECT_EQ(parent.Wait(), 0);
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (Runs(grandchild) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Runs(grandchild));
    if (Runs(grandchild)) {
        kill(grandchild, SIGKILL);
    }
    for (const int end : {from_grandchild[0], from_grandchild[1], to_parent[0], to_parent[1]}) {
        close(end);
    }
}
