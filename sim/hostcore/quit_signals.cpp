// Signals through a socket pair into the event loop.
#include "hostcore/quit_signals.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// At file level because a signal handler receives no object pointer; this is why only one
// QuitSignals can exist at a time.
int writeEnd = -1;

void OnSignal(int)
{
    // A handler may only make async-signal-safe calls such as write, so the Qt signal is left to
    // the event loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
}

void HandleSignals(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) {
        return;
    }
    writeEnd = fds[1];
    notifier = std::make_unique<QSocketNotifier>(fds[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // The socket is non-blocking, so this ends once it is empty; several pending signals may
        // give a single Received.
        while (::read(fds[0], bytes, sizeof bytes) > 0) {
        }
        emit Received();
    });
    HandleSignals(OnSignal);
}

QuitSignals::~QuitSignals()
{
    // The default actions come back before the sockets close, so that no later signal writes to a
    // closed descriptor.
    HandleSignals(SIG_DFL);
    writeEnd = -1;
    notifier.reset();
    for (const int fd : fds) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}
