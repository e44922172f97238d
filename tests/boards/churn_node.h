// Program-like nodes on the bus between processes, for the tests that stop, kill and restart
// them: each runs in a child process of its own, sends numbered frames as a program's boards and
// controller do, and publishes in memory shared with the test what it has heard, how many peers
// it lists, its heap and its longest pass, and every frame it finds lost without its sender
// having said so.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "bus/CanBusTransport.h"

constexpr int CHURN_MOST_NODES = 8;

// The first frames found missing, or arriving out of order, from one sender: the receiver
// heard `after` and then `next` of incarnation `incarnation` of node `sender`.
struct ChurnFinding {
    std::atomic<uint32_t> count{0};
    std::atomic<uint32_t> sender{0};
    std::atomic<uint32_t> incarnation{0};
    std::atomic<uint32_t> after{0};
    std::atomic<uint32_t> next{0};
};

// The last frame a node heard from the node of another slot: its sender's incarnation (0 for
// none heard) above its number, in one word so that the test never reads half of it.
using ChurnHeard = std::atomic<uint64_t>;

// One slot: a node that runs there, ends, and is started again as its next incarnation.
struct ChurnSlot {
    // Written by the test.
    std::atomic<uint32_t> incarnation{0};  // of the node started last, from 1
    std::atomic<bool> leave{false};        // the node leaves the bus and ends

    // Written by the node.
    std::atomic<uint32_t> sent{0};  // the number of the last frame sent, from 1
    std::atomic<uint32_t> listed{0};  // how many peers it lists
    std::atomic<uint64_t> heap_at_start{0};  // bytes in use once it has joined
    std::atomic<uint64_t> heap_most{0};      // the most in use since
    std::atomic<int64_t> longest_pass_us{0}; // its longest pass of work while running
    ChurnFinding unsaid_loss;  // frames missing while their sender's loss counters stood still
    ChurnFinding disorder;     // a frame again, or an earlier one after a later one
    ChurnHeard heard[CHURN_MOST_NODES] = {};
};

struct ChurnShared {
    ChurnSlot slots[CHURN_MOST_NODES];
};

// The shared memory, mapped before the children are forked; unmapped with the test.
class ChurnMemory {
public:
    ChurnMemory();
    ~ChurnMemory();
    ChurnMemory(const ChurnMemory&) = delete;
    ChurnMemory& operator=(const ChurnMemory&) = delete;

    ChurnShared& operator*() const { return *shared_; }
    ChurnShared* operator->() const { return shared_; }

private:
    ChurnShared* shared_;
};

struct ChurnNodeOptions {
    uint64_t seed = 1;
    std::chrono::milliseconds send_interval{25};
    // Now and then a burst, as a board's parameter dump, beyond what a peer's backlog holds.
    double bursts_per_second = 0.1;
};

// The body of a node's child process: joins the bus at `location` as the slot's current
// incarnation, serves it as a program's event loop does until the slot says leave, then leaves.
// 0 when it left well.
int RunChurnNode(const CanBusTransport::Location& location, ChurnShared& shared, int slot,
                 const ChurnNodeOptions& options);

// Whether `receiver`'s node has heard a frame of `sender`'s current incarnation numbered above
// `after`.
bool ChurnHeardSince(const ChurnShared& shared, int receiver, int sender, uint32_t after);
