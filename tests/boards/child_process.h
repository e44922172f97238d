// Forked children for the tests of the bus between processes, and how long such a test waits
// for something that another process does.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// Only ever reached when something is broken; long enough for a loaded machine.
constexpr auto PATIENCE = std::chrono::seconds(20);

// A forked child running `body`; its exit status is what `body` returns. Killed and reaped when
// the test ends early, and killed when the test's process ends (a crash, Ctrl+C, a time-out's
// kill). A hangup does not end it: the kernel hangs up every member of a process group whose
// parent shell has gone (a test run as a background job that outlived its shell) if one of them
// stands stopped, and a test that stops a child would fail on its own child's hangup.
class Child {
public:
    explicit Child(const std::function<int()>& body) : Child(body, getpid()) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Its exit status once it ends; -1 when it ends otherwise, or is killed for not ending
    // within PATIENCE.
    int Wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Stops the child, as Ctrl+Z or a debugger's breakpoint does; true once it is stopped.
    bool Stop()
    {
        int status = 0;
        return kill(pid_, SIGSTOP) == 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    bool Resume() { return kill(pid_, SIGCONT) == 0; }
    // Whether the fork made it.
    bool Started() const { return pid_ > 0; }
    // Whether it has ended by now, without waiting; a stopped child has not.
    bool HasEnded() const { return pid_ <= 0 || Ended(); }
    // How it ended, once it has: its exit status or the signal that ended it.
    std::string HowItEnded() const
    {
        const std::optional<siginfo_t> info = pid_ > 0 ? Ended() : std::nullopt;
        if (!info) {
            return "reaped";
        }
        return (info->si_code == CLD_EXITED ? "exit status " : "signal ") + std::to_string(info->si_status);
    }
    // Ends it at once, as a crash or a kill does: whatever it holds is left as it stands.
    void Kill()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    Child(const std::function<int()>& body, pid_t parent) : pid_(fork())
    {
        if (pid_ == 0) {
            signal(SIGHUP, SIG_IGN);
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // on the forking thread's end: tests fork from their main one
            if (getppid() != parent) {  // the parent ended before the death signal was set
                _exit(1);
            }
            _exit(body());
        }
    }

    // How the child ended, without reaping it; nothing while it runs or stands stopped.
    std::optional<siginfo_t> Ended() const
    {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_) {
            return std::nullopt;
        }
        return info;
    }

    pid_t pid_;
};
