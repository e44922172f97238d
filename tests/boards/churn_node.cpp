// A program-like node on the bus between processes, run in a child process by the churn tests.
#include "churn_node.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "bus/TCANSim.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count, as its allocator replaces the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A program's event loop sends what waits in the backlogs this often while anything waits.
constexpr auto FLUSH_INTERVAL = std::chrono::milliseconds(20);

// Identifier bits of a node's frames: the slot above the incarnation.
constexpr int SLOT_SHIFT = 20;
// Covers the low 20 bits, so slot 3 in incarnation 2 sends as 0x300002; an incarnation of 2^20 or
// more would be cut to these bits.
constexpr uint32_t INCARNATION_BITS = (1u << SLOT_SHIFT) - 1;

// Bytes the heap holds now.
uint64_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps separately are counted in hblkhd and not in uordblks, so large
    // buffers would be missed without the sum.
    return info.uordblks + info.hblkhd;
#endif
}

// Set when the node runs again after a stop, so that the stop is not taken for a long pass.
volatile sig_atomic_t resumed = 0;
void NoteResumed(int) { resumed = 1; }

void Note(ChurnFinding& finding, uint32_t sender, uint32_t incarnation, uint32_t after, uint32_t next)
{
    // fetch_add returns the count before the addition, so only the first finding fills in the
    // details and later ones just raise the count.
    if (finding.count.fetch_add(1) == 0) {
        finding.sender = sender;
        finding.incarnation = incarnation;
        finding.after = after;
        finding.next = next;
    }
}

void Raise(std::atomic<int64_t>& most, int64_t value)
{
    int64_t seen = most.load();
    // A failed exchange reloads `seen`, so the loop ends once `value` is stored or something at
    // least as large is already there.
    while (value > seen && !most.compare_exchange_weak(seen, value)) {
    }
}

// Frame data: its number, then the sender's loss and give-up counters as it was sent, each
// little-endian. A receiver that finds frames missing between two it heard knows that the
// sender said so when either counter moved in between.
struct NumberedFrame {
    uint32_t sequence;
    uint16_t lost;
    uint16_t given_up;

    void Write(uint8_t* data) const
    {
        for (int i = 0; i < 4; ++i) {
            data[i] = static_cast<uint8_t>(sequence >> (8 * i));
        }
        for (int i = 0; i < 2; ++i) {
            data[4 + i] = static_cast<uint8_t>(lost >> (8 * i));
            data[6 + i] = static_cast<uint8_t>(given_up >> (8 * i));
        }
    }
    static NumberedFrame Read(const uint8_t* data)
    {
        // Starts from zero because the bytes are ORed in below.
        NumberedFrame frame{};
        for (int i = 0; i < 4; ++i) {
            // Widened before the shift: a byte of 128 or more moved up by 24 would not fit a
            // signed int.
            frame.sequence |= static_cast<uint32_t>(data[i]) << (8 * i);
        }
        for (int i = 0; i < 2; ++i) {
            frame.lost = static_cast<uint16_t>(frame.lost | data[4 + i] << (8 * i));
            frame.given_up = static_cast<uint16_t>(frame.given_up | data[6 + i] << (8 * i));
        }
        return frame;
    }
};

// A single-threaded loop around one transport: Run waits, drains, sends, flushes and publishes in
// turn. Hear checks each incoming frame against the last one from the same sender and records the
// findings in the shared slot.
class ChurnNode {
public:
    ChurnNode(ChurnShared& shared, int slot, const ChurnNodeOptions& options)
        : slot_(shared.slots[slot]),
          identifier_(static_cast<uint32_t>(slot) << SLOT_SHIFT | (slot_.incarnation & INCARNATION_BITS)),
          options_(options),
          random_(options.seed * CHURN_MOST_NODES + static_cast<uint64_t>(slot) + (uint64_t{slot_.incarnation} << 32))
    {
        // The callback keeps `this`, so the node must stay at its address while the endpoint can
        // call it.
        node_ = endpoint_.AddNode(CanSimReceiveCallback::Bind<&ChurnNode::Hear>(this));
    }

    int Run(const CanBusTransport::Location& location)
    {
        std::string error;
        transport_ = CanBusTransport::Open(hub_, location, error);
        if (!transport_) {
            return 10;
        }
        // Measured after the transport is open, so what joining allocates belongs to the baseline
        // and not to later growth.
        slot_.heap_at_start = HeapInUse();
        slot_.heap_most = slot_.heap_at_start.load();
        Clock::time_point next_send = Clock::now();
        Clock::time_point next_flush = next_send;
        while (!slot_.leave) {
            // next_flush counts only while there is a backlog; otherwise a flush time long past
            // would make every wait return at once.
            const bool readable = WaitForWork(std::min(next_send, transport_->HasBacklog() ? next_flush : next_send));
            // Cleared after the wait and before the pass is timed: a stop during the wait does not
            // matter, while one during the pass is still seen by Publish.
            resumed = 0;
            const Clock::time_point start = Clock::now();
            if (readable) {
                transport_->Drain();
            }
            if (start >= next_send) {
                SendSome();
                // A late node does not make up for missed sends. With a 25 ms interval and a send
                // due at 100, starting at 110 gives 125, but starting at 180 gives 180.
                next_send = std::max(next_send + options_.send_interval, start);
            }
            if (transport_->HasBacklog() && start >= next_flush) {
                transport_->Flush();
                next_flush = start + FLUSH_INTERVAL;
            }
            Publish(start);
        }
        transport_.reset();  // leaves
        return 0;
    }

private:
    // Whether datagrams wait, once they do or `until` comes.
    bool WaitForWork(Clock::time_point until)
    {
        // Clamped because poll takes a negative time-out as endless; the upper bound lets Run look
        // at `leave` at least every 20 ms while idle. A signal makes poll return -1, which counts
        // as nothing to read.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd readable{transport_->SocketFd(), POLLIN, 0};
        return poll(&readable, 1, static_cast<int>(std::clamp<int64_t>(left, 0, FLUSH_INTERVAL.count()))) == 1;
    }

    // One frame, or now and then a burst.
    void SendSome()
    {
        // With the defaults 0.1 * 25 / 1000 = 0.0025, one burst in about 400 calls. The options
        // must keep this between 0 and 1, as the distribution requires.
        const double chance = options_.bursts_per_second * options_.send_interval.count() / 1000.0;
        const int frames = std::bernoulli_distribution(chance)(random_)
                               ? std::uniform_int_distribution<int>(100, 2 * CanBusTransport::BACKLOG_LIMIT)(random_)
                               : 1;
        for (int i = 0; i < frames; ++i) {
            uint8_t data[8];
            // Numbers start at 1. The counters are read afresh for each frame, so a loss in the
            // middle of a burst shows in the frames after it.
            NumberedFrame{++sent_, static_cast<uint16_t>(transport_->Counters().lost),
                          static_cast<uint16_t>(transport_->Counters().given_up)}
                .Write(data);
            endpoint_.Send(node_, identifier_, data, sizeof data, false);
        }
        slot_.sent = sent_;
    }

    void Publish(Clock::time_point start)
    {
        slot_.listed = static_cast<uint32_t>(transport_->Peers().size());
        // Load, compare and store are separate steps, which is enough because only this node
        // writes the value.
        slot_.heap_most = std::max<uint64_t>(slot_.heap_most, HeapInUse());
        // The steady clock runs on while the process is stopped, so a pass with a stop in it would
        // look far too long.
        if (!resumed) {
            Raise(slot_.longest_pass_us,
                  std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
        }
    }

    void Hear(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender)
    {
        const uint32_t sender = (identifier & CANSIM_IDENTIFIER_MASK) >> SLOT_SHIFT;
        // Keeps `sender` inside streams_ and `heard`, and makes sure Read finds all eight bytes.
        if (sender >= CHURN_MOST_NODES || length != 8) {
            return;
        }
        const uint32_t incarnation = identifier & INCARNATION_BITS;
        const NumberedFrame frame = NumberedFrame::Read(data);
        Stream& stream = streams_[sender];
        // Gaps are judged only within one incarnation. After 5, frame 8 with unchanged counters is
        // an unsaid loss of 6 and 7; had either counter moved, it would pass. The first frame of a
        // newer incarnation is taken as it comes, whatever its number.
        if (stream.incarnation == incarnation) {
            if (frame.sequence <= stream.last.sequence) {
                Note(slot_.disorder, sender, incarnation, stream.last.sequence, frame.sequence);
            } else if (frame.sequence > stream.last.sequence + 1 && frame.lost == stream.last.lost &&
                       frame.given_up == stream.last.given_up) {
                Note(slot_.unsaid_loss, sender, incarnation, stream.last.sequence, frame.sequence);
            }
        } else if (incarnation < stream.incarnation) {
            Note(slot_.disorder, sender, incarnation, stream.last.sequence, frame.sequence);
        }
        // Stored even after a finding, so one gap is noted once and the next frame is compared
        // with this one.
        stream = {incarnation, frame};
        slot_.heard[sender] = uint64_t{incarnation} << 32 | frame.sequence;
    }

    // What this node last heard from one sender.
    struct Stream {
        uint32_t incarnation = 0;
        NumberedFrame last{};
    };

    ChurnSlot& slot_;
    const uint32_t identifier_;
    const ChurnNodeOptions options_;
    std::mt19937_64 random_;
    CanBusHub hub_;
    // Declared after hub_ and before transport_: both are given the hub, and members are destroyed
    // in reverse order, so the hub outlives them.
    TCANSim endpoint_{CanSimEndpointKind::Controller, hub_};
    int node_;
    std::unique_ptr<CanBusTransport> transport_;
    uint32_t sent_ = 0;
    Stream streams_[CHURN_MOST_NODES];
};

}  // namespace

ChurnMemory::ChurnMemory()
{
    // MAP_SHARED makes children forked later write to the same pages as the test; with a private
    // mapping each would change its own copy.
    void* memory = mmap(nullptr, sizeof(ChurnShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    shared_ = memory == MAP_FAILED ? nullptr : new (memory) ChurnShared;
}

ChurnMemory::~ChurnMemory()
{
    if (shared_ != nullptr) {
        // Placement new built the object, so its destructor is called by hand before the pages go.
        shared_->~ChurnShared();
        munmap(shared_, sizeof(ChurnShared));
    }
}

int RunChurnNode(const CanBusTransport::Location& location, ChurnShared& shared, int slot,
                 const ChurnNodeOptions& options)
{
    struct sigaction action {};
    action.sa_handler = NoteResumed;
    // Installed before the node exists, so its first pass is covered too. The handler belongs to
    // the whole calling process.
    sigaction(SIGCONT, &action, nullptr);
    ChurnNode node(shared, slot, options);
    return node.Run(location);
}

bool ChurnHeardSince(const ChurnShared& shared, int receiver, int sender, uint32_t after)
{
    // Loaded once, so incarnation and number come from the same frame.
    const uint64_t heard = shared.slots[receiver].heard[sender];
    // With incarnation 2 and frame 5 heard, `after` 4 gives true and 5 gives false. Once the
    // sender's slot moves on to incarnation 3, the answer is false until a frame of that one is
    // heard.
    return heard >> 32 == shared.slots[sender].incarnation && static_cast<uint32_t>(heard) > after;
}
