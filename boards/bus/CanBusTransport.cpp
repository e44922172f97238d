// The cross-process bus transport over AF_UNIX datagram sockets.
#include "bus/CanBusTransport.h"

#include <dirent.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "bus/CanBusFolder.h"

namespace {

constexpr const char* SOCKET_SUFFIX = ".sock";

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A name unique to this process and, within it, to this transport.
std::string OwnSocketName()
{
    static unsigned opened = 0;
    return std::to_string(getpid()) + "-" + std::to_string(opened++) + SOCKET_SUFFIX;
}

// The sender's user, as the kernel vouches for it.
bool SentByThisUser(msghdr& message)
{
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS &&
            header->cmsg_len == CMSG_LEN(sizeof(ucred))) {
            ucred credentials{};
            std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
            return credentials.uid == getuid();
        }
    }
    return false;
}

// Which file a name stands for.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// A socket of this user's at `path` itself (never through a link), as it stands now.
std::optional<FileIdentity> SocketIdentity(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid()) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

// A socket that refused a join is left by a program that ended without leaving (killed):
// nobody listens there any more. It is removed when it is still the socket that refused, a
// socket of this user's in the bus folder (this user's own, closed to others); a link, another
// kind of file or a socket bound anew at that name stays.
void RemoveIfStale(const std::string& path, const std::optional<FileIdentity>& refused)
{
    if (refused && SocketIdentity(path) == refused) {
        unlink(path.c_str());
    }
}

// What a peer has not read yet counts against the sender's send buffer, so a socket that joins
// and never reads keeps what it was sent out of this buffer for as long as it lives. Frames go
// only to peers that have shown they read, but every such socket still holds the one answer to
// its join: the buffer is made as large as the system allows (the kernel caps the request).
constexpr int SEND_BUFFER_REQUEST = 4 << 20;

int OpenSocket(const std::string& path, std::string& error)
{
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        error = path + " is too long for a socket address";
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &SEND_BUFFER_REQUEST, sizeof SEND_BUFFER_REQUEST) != 0) {
        error = std::string("cannot make the bus socket: ") + std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    // A socket of that name is left from an earlier process with this process's id.
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
        unlink(path.c_str());
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "cannot bind " + path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<CanBusTransport::Location> CanBusTransport::DesktopLocation(std::string& error)
{
    std::optional<std::string> name = CanBusNameFromEnvironment(error);
    if (!name) {
        return std::nullopt;
    }
    return Location{CanBusDefaultRoot(), *name};
}

std::unique_ptr<CanBusTransport> CanBusTransport::Open(CanBusHub& hub, const Location& location,
                                                       std::string& error)
{
    if (!CanBusIsValidName(location.bus_name)) {
        error = "not a valid bus name: " + location.bus_name;
        return nullptr;
    }
    const std::string folder = location.root + "/" + location.bus_name;
    if (!CanBusPrepareFolder(location.root, error) || !CanBusPrepareFolder(folder, error)) {
        return nullptr;
    }
    const std::string path = folder + "/" + OwnSocketName();
    const int fd = OpenSocket(path, error);
    if (fd < 0) {
        return nullptr;
    }
    std::unique_ptr<CanBusTransport> transport(new CanBusTransport(hub, folder, path, fd));
    transport->AnnounceToFolder();
    return transport;
}

CanBusTransport::CanBusTransport(CanBusHub& hub, std::string folder, std::string path, int fd)
    : hub_(hub), folder_(std::move(folder)), path_(std::move(path)), fd_(fd)
{
    hub_.SetOutlet(this);
}

// The leave follows what still waits for each peer, as far as its queue takes them now.
CanBusTransport::~CanBusTransport()
{
    std::erase_if(peers_, [](const Peer& peer) { return !peer.listed; });
    for (Peer& peer : peers_) {
        peer.backlog.push_back({CanBusMessage::Leave, {}});
    }
    Flush();
    hub_.SetOutlet(nullptr);
    close(fd_);
    unlink(path_.c_str());
}

// Every socket in the folder hears the join; those alive answer and become peers then.
void CanBusTransport::AnnounceToFolder()
{
    for (const std::string& path : SocketsInFolder()) {
        // Taken before the join, so that a socket bound anew at that name meanwhile is left alone.
        const std::optional<FileIdentity> before = SocketIdentity(path);
        switch (SendTo(path, {CanBusMessage::Join, {}})) {
        case Delivery::Full:
        case Delivery::Held:
            peers_.push_back({path, false, {{CanBusMessage::Join, {}}}, std::nullopt, std::nullopt});
            break;
        case Delivery::Refused:
            RemoveIfStale(path, before);
            break;
        case Delivery::Failed:
            ++counters_.lost;
            break;
        case Delivery::Sent:
        case Delivery::Gone:
            break;
        }
    }
    Flush();
}

std::vector<std::string> CanBusTransport::SocketsInFolder() const
{
    std::vector<std::string> paths;
    DIR* folder = opendir(folder_.c_str());
    if (folder == nullptr) {
        return paths;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string path = folder_ + "/" + entry->d_name;
        if (std::string_view(entry->d_name).ends_with(SOCKET_SUFFIX) && path != path_) {
            paths.push_back(path);
        }
    }
    closedir(folder);
    return paths;
}

CanBusTransport::Delivery CanBusTransport::SendTo(const std::string& peer, const CanBusDatagram& datagram)
{
    sockaddr_un address{};
    if (!FillAddress(peer, address)) {
        return Delivery::Gone;
    }
    uint8_t bytes[CANBUS_DATAGRAM_MAX_SIZE];
    const size_t size = CanBusEncodeDatagram(datagram, bytes);
    ssize_t sent;
    do {
        sent = sendto(fd_, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                      sizeof address);
    } while (sent < 0 && errno == EINTR);
    if (sent >= 0) {
        return Delivery::Sent;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return OwnBufferFull() ? Delivery::Held : Delivery::Full;
    }
    if (errno == ECONNREFUSED) {
        return Delivery::Refused;
    }
    return errno == ENOENT ? Delivery::Gone : Delivery::Failed;
}

void CanBusTransport::Broadcast(const CanSimFrame& frame, CanSimOrigin sender)
{
    for (Peer& peer : peers_) {
        if (!peer.listed) {
            continue;
        }
        if (peer.backlog.size() < BACKLOG_LIMIT) {
            peer.backlog.push_back({CanBusMessage::Frame, frame, sender});
        } else {
            ++counters_.lost;
        }
    }
    Flush();
}

// A socket that is not listed is kept only while a join or an answer waits for it; its answer lists it.
void CanBusTransport::Flush()
{
    const Clock::time_point now = Clock::now();
    std::erase_if(peers_, [&](Peer& peer) { return !FlushPeer(peer, now) || (!peer.listed && peer.backlog.empty()); });
}

bool CanBusTransport::FlushPeer(Peer& peer, Clock::time_point now)
{
    if (peer.reoffer_at && now < *peer.reoffer_at) {
        return true;
    }
    while (!peer.backlog.empty()) {
        switch (SendTo(peer.path, peer.backlog.front())) {
        case Delivery::Gone:
        case Delivery::Refused:
            return false;
        case Delivery::Full:
            return StillWaitedFor(peer, now);
        case Delivery::Held:
            return true;
        case Delivery::Failed:
            ++counters_.lost;
            break;
        case Delivery::Sent:
            break;
        }
        peer.full_since.reset();
        peer.backlog.pop_front();
    }
    return true;
}

// A peer given up holds only a join or the answer to its join: that is kept for a program that
// was stopped, and lists this one once it reads it. The queue stays full meanwhile, so each
// offer after the first is refused at once.
bool CanBusTransport::StillWaitedFor(Peer& peer, Clock::time_point now)
{
    if (!peer.full_since) {
        peer.full_since = now;
    }
    if (now - *peer.full_since < patience_) {
        return true;
    }
    if (!peer.reoffer_at) {
        ++counters_.given_up;
        if (peer.listed) {
            counters_.lost += static_cast<unsigned>(peer.backlog.size());
            peer.listed = false;
            peer.backlog.assign(1, {CanBusMessage::Join, {}});
        }
        if (Reoffered() >= REOFFERED_LIMIT) {
            counters_.lost += static_cast<unsigned>(peer.backlog.size());
            return false;
        }
    }
    peer.reoffer_at = now + REOFFER_INTERVAL;
    return true;
}

size_t CanBusTransport::Reoffered() const
{
    return static_cast<size_t>(
        std::count_if(peers_.begin(), peers_.end(), [](const Peer& peer) { return peer.reoffer_at.has_value(); }));
}

// The kernel refuses a datagram when what the peers have not read of this socket's fills its
// send buffer, whatever the peer; otherwise only when the peer's own queue is full.
bool CanBusTransport::OwnBufferFull() const
{
    int unread = 0;
    int buffer = 0;
    socklen_t size = sizeof buffer;
    return ioctl(fd_, SIOCOUTQ, &unread) == 0 && getsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, &size) == 0 &&
           unread >= buffer;
}

bool CanBusTransport::HasBacklog() const
{
    return std::any_of(peers_.begin(), peers_.end(), [](const Peer& peer) { return !peer.backlog.empty(); });
}

std::vector<std::string> CanBusTransport::Peers() const
{
    std::vector<std::string> paths;
    for (const Peer& peer : peers_) {
        if (peer.listed) {
            paths.push_back(peer.path);
        }
    }
    return paths;
}

int CanBusTransport::Drain(int limit)
{
    int read = 0;
    while (read < limit) {
        uint8_t bytes[CANBUS_DATAGRAM_MAX_SIZE + 1];
        iovec buffer{bytes, sizeof bytes};
        // Room beyond a local address: the kernel reports a path that fills its field without
        // a zero as one byte longer than the field.
        sockaddr_storage address{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr message{};
        message.msg_name = &address;
        message.msg_namelen = sizeof address;
        message.msg_iov = &buffer;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t size = recvmsg(fd_, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (size < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        ++read;
        const std::optional<std::string> sender = SenderInFolder(address, message.msg_namelen);
        const std::optional<CanBusDatagram> datagram =
            (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0 ? CanBusDecodeDatagram(bytes, static_cast<size_t>(size))
                                                                 : std::nullopt;
        const bool trusted = sender && SentByThisUser(message);
        if (!trusted || !datagram) {
            ++counters_.dropped;
            if (trusted) {
                TellOtherVersion(*sender, bytes, static_cast<size_t>(size));
            }
            continue;
        }
        ++counters_.accepted;
        Handle(*sender, *datagram);
    }
    Flush();
    return read;
}

// Only sockets bound in the bus folder are peers: a path there, one plain name ending in the
// socket suffix, not this transport's own.
std::optional<std::string> CanBusTransport::SenderInFolder(const sockaddr_storage& storage, unsigned address_length) const
{
    const auto& address = reinterpret_cast<const sockaddr_un&>(storage);
    const size_t offset = offsetof(sockaddr_un, sun_path);
    if (address_length <= offset || address_length > sizeof address || address.sun_path[0] == '\0') {
        return std::nullopt;  // unnamed, abstract, or a path without its terminating zero
    }
    const std::string path(address.sun_path, strnlen(address.sun_path, address_length - offset));
    const std::string prefix = folder_ + "/";
    if (!path.starts_with(prefix) || path == path_) {
        return std::nullopt;
    }
    const std::string_view name = std::string_view(path).substr(prefix.size());
    if (name.find('/') != std::string_view::npos || name.size() <= std::strlen(SOCKET_SUFFIX) ||
        !name.ends_with(SOCKET_SUFFIX)) {
        return std::nullopt;
    }
    return path;
}

void CanBusTransport::Handle(const std::string& sender, const CanBusDatagram& datagram)
{
    switch (datagram.type) {
    case CanBusMessage::Join: {
        // What already waits for it (a join or an answer) draws its answer in turn.
        Peer& peer = Meet(sender);
        if (!peer.listed && peer.backlog.empty()) {
            peer.backlog.push_back({CanBusMessage::JoinAck, {}});
        }
        break;
    }
    case CanBusMessage::JoinAck: {
        // The sender has read what this process sent it (its join or its answer), and is
        // listed; the answer back shows it that this process reads too.
        Peer& peer = Meet(sender);
        if (!peer.listed) {
            peer.listed = true;
            peer.backlog.push_back({CanBusMessage::JoinAck, {}});
        }
        break;
    }
    case CanBusMessage::Leave:
        Forget(sender);
        break;
    case CanBusMessage::Frame: {
        // Only a process that lists this one sends it frames; one not listed here was given up
        // while it did not read, and reads again. The join or answer that waits for it is moot.
        Peer& peer = Meet(sender);
        if (!peer.listed) {
            peer.listed = true;
            peer.backlog.clear();
        }
        hub_.DeliverFromOutside(datagram.frame, datagram.sender);
        break;
    }
    }
}

CanBusTransport::Peer& CanBusTransport::Meet(const std::string& path)
{
    const auto known = std::find_if(peers_.begin(), peers_.end(), [&](const Peer& peer) { return peer.path == path; });
    if (known == peers_.end()) {
        return peers_.emplace_back(Peer{path, false, {}, std::nullopt, std::nullopt});
    }
    known->reoffer_at.reset();
    return *known;
}

void CanBusTransport::Forget(const std::string& peer)
{
    std::erase_if(peers_, [&](const Peer& listed) { return listed.path == peer; });
}

// A program of an older (or newer) build on the same bus: nothing it sends is understood here,
// nor what this program sends there, and the user is told so once for each version, naming the
// first program heard speaking it.
void CanBusTransport::TellOtherVersion(const std::string& sender, const uint8_t* bytes, size_t size)
{
    const std::optional<uint8_t> version = CanBusOtherVersion(bytes, size);
    if (version && !versions_told_.test(*version)) {
        versions_told_.set(*version);
        const std::string name = sender.substr(folder_.size() + 1);
        hub_.SayOnce("the bus peer " + name + " speaks version " + std::to_string(*version) +
                     " of the bus datagrams, this program version " + std::to_string(CANBUS_DATAGRAM_VERSION) +
                     ": what it sends is refused");
    }
}
