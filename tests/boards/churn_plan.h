// The seeded timeline of a churn on the bus: program-like nodes start, stop and resume (as by
// Ctrl+Z or a debugger), are killed with their sockets left and started again, or end and start
// again, at random times and for random spans that overlap; sockets that never read come and
// stay. At the end every node runs.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

enum class ChurnAction {
    Start,         // a new incarnation of the slot's node joins the bus
    Stop,          // stopped: it reads and sends nothing until resumed
    Resume,
    Kill,          // ended at once: its socket stays in the bus folder
    Restart,       // ends well, leaving the bus, and a new incarnation starts
    SilentSocket,  // a socket that never reads is bound in the bus folder
    SilentJoin,    // one that also sends a join to every socket there
};

struct ChurnEvent {
    double at;  // seconds from the start of the churn
    int slot;   // the node's, or the silent socket's number
    ChurnAction action;
};

struct ChurnPlan {
    uint64_t seed;
    int nodes;
    std::vector<ChurnEvent> events;  // in order of time
};

ChurnPlan MakeChurnPlan(uint64_t seed);

std::ostream& operator<<(std::ostream& out, const ChurnPlan& plan);
std::ostream& operator<<(std::ostream& out, const ChurnEvent& event);
