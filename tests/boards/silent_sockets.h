// Sockets in a bus folder that never read: bound there, some sending a join to the sockets
// they are given, as a program that hangs right after it starts would.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bus/CanBusDatagram.h"

class SilentSockets {
public:
    SilentSockets() = default;
    ~SilentSockets()
    {
        for (int fd : fds) {
            close(fd);
        }
    }
    SilentSockets(const SilentSockets&) = delete;
    SilentSockets& operator=(const SilentSockets&) = delete;

    // Binds a socket at `path`; false when it cannot.
    bool Bind(const std::string& path)
    {
        fds.push_back(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        const sockaddr_un own = Address(path);
        return bind(fds.back(), reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0;
    }

    // Sends a join from the socket bound last to each of `joined`; how many were taken.
    size_t SendJoins(const std::vector<std::string>& joined) const
    {
        uint8_t join[CANBUS_DATAGRAM_MAX_SIZE];
        const size_t size = CanBusEncodeDatagram({CanBusMessage::Join, {}}, join);
        size_t taken = 0;
        for (const std::string& target : joined) {
            const sockaddr_un to = Address(target);
            taken += sendto(fds.back(), join, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
                     static_cast<ssize_t>(size);
        }
        return taken;
    }

    size_t Count() const { return fds.size(); }

private:
    static sockaddr_un Address(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        return address;
    }

    std::vector<int> fds;
};
