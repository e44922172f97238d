// The bus between processes under churn: program-like nodes in child processes that send all
// along, are stopped (as by Ctrl+Z or a debugger) for spans that overlap, resumed, killed with
// their sockets left, and restarted, beside sockets that never read. First one order played
// step by step, then a seeded churn checked by rules: once every node has run for 3 s since it
// last started or resumed, every pair hears each other; no frame to a peer a node lists is lost
// without the node saying so; heaps and the bus folder stay bounded; nobody stalls: two nodes
// that have both run that long keep hearing each other, whatever the others do.
// More seeds by hand: ORVO_BUS_CHURN_SEEDS=FIRST-LAST boards-tests --gtest_filter='*BusChurnSoak*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../temp_folder.h"
#include "bus/CanBusFolder.h"
#include "child_process.h"
#include "churn_node.h"
#include "churn_plan.h"
#include "silent_sockets.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long every node runs, since it last started or resumed, before every pair must hear
// each other.
constexpr auto SETTLING = std::chrono::seconds(3);
// A node's heap may grow this far beyond what it held once joined: what waits for its peers
// (at most BACKLOG_LIMIT frames each) and the joins it offers again.
constexpr uint64_t HEAP_ALLOWANCE = 1 << 20;

bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + PATIENCE;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The most a churn has seen of what its rules bound.
struct ChurnFigures {
    std::chrono::milliseconds longest_wait{0};  // for every pair to hear each other once settled
    uint64_t most_heap_growth = 0;              // bytes
    int64_t longest_pass_us = 0;
};

// The nodes of a churn, each in a child process of its own, in their slots.
class ChurnNodes {
public:
    ChurnNodes(const CanBusTransport::Location& location, ChurnShared& shared, ChurnNodeOptions options)
        : location_(location), shared_(shared), options_(options)
    {
    }

    // A new incarnation joins in the slot; false when its process could not be made.
    bool Start(int slot)
    {
        ChurnSlot& state = shared_.slots[slot];
        state.leave = false;
        state.sent = 0;
        state.longest_pass_us = 0;
        state.heap_at_start = 0;
        state.heap_most = 0;
        for (ChurnHeard& heard : state.heard) {
            heard = 0;
        }
        ++state.incarnation;
        children_[slot] = std::make_unique<Child>([this, slot] {
            return RunChurnNode(location_, shared_, slot, options_);
        });
        return children_[slot]->Started();
    }
    // Whether the node of the slot has ended without being told to (it could not join, or
    // crashed).
    bool EndedUnbidden(int slot) const
    {
        return children_[slot] && !shared_.slots[slot].leave && children_[slot]->HasEnded();
    }
    std::string HowItEnded(int slot) const { return children_[slot]->HowItEnded(); }
    bool Stop(int slot) { return children_[slot]->Stop(); }
    bool Resume(int slot) { return children_[slot]->Resume(); }
    void Kill(int slot) { children_[slot]->Kill(); }
    // Leaves the bus and ends; true when it ended well.
    bool End(int slot)
    {
        shared_.slots[slot].leave = true;
        return children_[slot]->Wait() == 0;
    }

    // The number of the last frame each slot's node has sent.
    std::vector<uint32_t> Sent(int nodes) const
    {
        std::vector<uint32_t> sent;
        for (int slot = 0; slot < nodes; ++slot) {
            sent.push_back(shared_.slots[slot].sent);
        }
        return sent;
    }

    uint32_t SentBy(int slot) const { return shared_.slots[slot].sent; }
    bool Heard(int receiver, int sender, uint32_t after) const
    {
        return ChurnHeardSince(shared_, receiver, sender, after);
    }

    // The pairs of nodes where one has not heard a frame of the other sent after `since`.
    std::string Unheard(const std::vector<uint32_t>& since) const
    {
        std::ostringstream unheard;
        const int nodes = static_cast<int>(since.size());
        for (int receiver = 0; receiver < nodes; ++receiver) {
            for (int sender = 0; sender < nodes; ++sender) {
                if (sender != receiver && !Heard(receiver, sender, since[sender])) {
                    unheard << " " << receiver << " not " << sender << ";";
                }
            }
        }
        return unheard.str();
    }

    // Waits for every pair to hear each other after this moment; what went unheard when the
    // patience ran out.
    std::optional<std::string> EveryPairHears(int nodes) const
    {
        const std::vector<uint32_t> since = Sent(nodes);
        if (WaitUntil([&] { return Unheard(since).empty(); })) {
            return std::nullopt;
        }
        return "never heard:" + Unheard(since);
    }

    // A rule the nodes' own records show broken, if any.
    std::optional<std::string> BrokenRule(int nodes) const
    {
        std::ostringstream broken;
        for (int slot = 0; slot < nodes; ++slot) {
            const ChurnSlot& state = shared_.slots[slot];
            Describe(broken, slot, "lost frames unsaid", state.unsaid_loss);
            Describe(broken, slot, "heard frames out of order", state.disorder);
            if (state.heap_most > state.heap_at_start + HEAP_ALLOWANCE) {
                broken << " node " << slot << "'s heap grew by " << state.heap_most - state.heap_at_start << " bytes;";
            }
        }
        return broken.str().empty() ? std::nullopt : std::optional<std::string>(broken.str());
    }

    void Measure(int nodes, ChurnFigures& figures) const
    {
        for (int slot = 0; slot < nodes; ++slot) {
            const ChurnSlot& state = shared_.slots[slot];
            figures.most_heap_growth = std::max<uint64_t>(figures.most_heap_growth,
                                                          state.heap_most - std::min(state.heap_most, state.heap_at_start));
            figures.longest_pass_us = std::max<int64_t>(figures.longest_pass_us, state.longest_pass_us);
        }
    }

private:
    static void Describe(std::ostream& out, int receiver, const char* what, const ChurnFinding& finding)
    {
        if (finding.count > 0) {
            out << " node " << receiver << " " << what << " " << finding.count << " times, first from node "
                << finding.sender << " (incarnation " << finding.incarnation << "): " << finding.after << " then "
                << finding.next << ";";
        }
    }

    const CanBusTransport::Location location_;
    ChurnShared& shared_;
    const ChurnNodeOptions options_;
    std::unique_ptr<Child> children_[CHURN_MOST_NODES];
};

// The bus folder is made at once: silent sockets may come before the first node.
class BusChurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(CanBusPrepareFolder(location.root, error) && CanBusPrepareFolder(folder, error)) << error;
    }

    TempFolder temporary{"orvo-bus-churn"};
    const CanBusTransport::Location location{temporary.path.string() + "/buses", "churn"};
    const std::string folder = location.root + "/" + location.bus_name;
    ChurnMemory shared;
};

// X is stopped, and Y and Z give it up; Y is stopped while X still is, and Z's frames fill its
// queue; X resumes, finds Y's queue full and gives Y up; Y resumes. Neither lists the other, and
// neither would ever send the other a frame: each offers the other its join again.
TEST_F(BusChurnTest, ProgramsWhoseStopsOverlapMeetAgain)
{
    constexpr int X = 0, Y = 1, Z = 2, NODES = 3;
    ChurnNodeOptions options;
    options.bursts_per_second = 0;
    ChurnNodes nodes(location, *shared, options);
    const auto lists = [&](int slot, uint32_t peers) {
        return WaitUntil([&] { return shared->slots[slot].listed == peers; });
    };
    for (int slot : {X, Y, Z}) {
        ASSERT_TRUE(nodes.Start(slot));
    }
    ASSERT_EQ(nodes.EveryPairHears(NODES), std::nullopt) << "before the stops";

    ASSERT_TRUE(nodes.Stop(X));
    ASSERT_TRUE(lists(Y, 1) && lists(Z, 1)) << "Y and Z give the stopped X up";
    ASSERT_TRUE(nodes.Stop(Y));
    ASSERT_TRUE(lists(Z, 0)) << "Z gives Y up: its queue is full";
    ASSERT_TRUE(nodes.Resume(X));
    ASSERT_TRUE(lists(X, 1)) << "X finds Y's queue full and gives it up";
    ASSERT_TRUE(nodes.Resume(Y));

    EXPECT_EQ(nodes.EveryPairHears(NODES), std::nullopt);
    EXPECT_EQ(nodes.BrokenRule(NODES), std::nullopt);
    for (int slot : {X, Y, Z}) {
        EXPECT_TRUE(nodes.End(slot)) << slot;
    }
}

// One seeded churn played out in real time. The churn's clock stands still while the rules
// wait for an event, so that a loaded machine only makes the churn take longer.
class ChurnSoak {
public:
    ChurnSoak(const ChurnPlan& plan, const CanBusTransport::Location& location, ChurnShared& shared)
        : plan_(plan),
          folder_(location.root + "/" + location.bus_name),
          nodes_(location, shared, OptionsFor(plan.seed)),
          up_since_(static_cast<size_t>(plan.nodes))
    {
    }

    // The first rule broken, at the churn's time; nothing when every rule held.
    std::optional<std::string> Run()
    {
        size_t next = 0;
        bool settled = false;
        while (next < plan_.events.size() || !settled) {
            for (; next < plan_.events.size() && plan_.events[next].at <= Now(); ++next) {
                if (std::optional<std::string> failed = Apply(plan_.events[next])) {
                    return failed;
                }
                settled = false;
            }
            if (std::optional<std::string> broken = nodes_.BrokenRule(plan_.nodes)) {
                return At(*broken);
            }
            nodes_.Measure(plan_.nodes, figures);
            for (int slot = 0; slot < plan_.nodes; ++slot) {
                if (up_since_[static_cast<size_t>(slot)] && nodes_.EndedUnbidden(slot)) {
                    return At(" node " + std::to_string(slot) + " ended by itself: " + nodes_.HowItEnded(slot));
                }
            }
            if (std::optional<std::string> stalled = CheckRunningPairs()) {
                return At(*stalled);
            }
            if (!settled && EveryNodeRunsSince(SETTLING)) {
                if (std::optional<std::string> broken = CheckSettled()) {
                    return At(*broken);
                }
                settled = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int slot = 0; slot < plan_.nodes; ++slot) {
            if (!nodes_.End(slot)) {
                return At("node " + std::to_string(slot) + " did not leave well");
            }
        }
        return std::nullopt;
    }

    ChurnFigures figures;

private:
    static ChurnNodeOptions OptionsFor(uint64_t seed)
    {
        ChurnNodeOptions options;
        options.seed = seed;
        return options;
    }

    double Now() const { return std::chrono::duration<double>(Clock::now() - origin_ - frozen_).count(); }

    std::string At(const std::string& what) const
    {
        std::ostringstream text;
        text << std::fixed;
        text.precision(2);
        text << "at " << Now() << " s:" << what << "\n" << plan_;
        return text.str();
    }

    std::optional<std::string> Apply(const ChurnEvent& event)
    {
        const auto failed = [&](const char* what) {
            std::ostringstream text;
            text << " " << event << ": " << what;
            return At(text.str());
        };
        const size_t slot = static_cast<size_t>(event.slot);
        switch (event.action) {
        case ChurnAction::Start:
            if (!nodes_.Start(event.slot)) {
                return failed("could not be started");
            }
            break;
        case ChurnAction::Stop:
            if (!nodes_.Stop(event.slot)) {
                return failed("did not stop");
            }
            up_since_[slot].reset();
            return std::nullopt;
        case ChurnAction::Resume:
            if (!nodes_.Resume(event.slot)) {
                return failed("did not resume");
            }
            break;
        case ChurnAction::Kill:
            nodes_.Kill(event.slot);
            up_since_[slot].reset();
            return std::nullopt;
        case ChurnAction::Restart:
            if (!nodes_.End(event.slot)) {
                return failed("did not leave well");
            }
            if (!nodes_.Start(event.slot)) {
                return failed("could not be started");
            }
            break;
        case ChurnAction::SilentSocket:
        case ChurnAction::SilentJoin:
            if (!silent_.Bind(folder_ + "/silent" + std::to_string(event.slot) + ".sock")) {
                return failed("could not be bound");
            }
            if (event.action == ChurnAction::SilentJoin) {
                silent_.SendJoins(SocketsInFolder());  // a stopped node's full queue takes none
            }
            return std::nullopt;
        }
        up_since_[slot] = Now();
        return std::nullopt;
    }

    bool RunsSince(int slot, std::chrono::seconds span) const
    {
        const std::optional<double>& since = up_since_[static_cast<size_t>(slot)];
        return since && Now() - *since >= std::chrono::duration<double>(span).count();
    }
    bool EveryNodeRunsSince(std::chrono::seconds span) const
    {
        for (int slot = 0; slot < plan_.nodes; ++slot) {
            if (!RunsSince(slot, span)) {
                return false;
            }
        }
        return true;
    }

    // Two nodes that have both run for SETTLING keep hearing each other, whatever the others
    // do: a stopped, killed or silent one holds up neither. Each hears a frame of the other sent
    // after the last it heard within PATIENCE.
    std::optional<std::string> CheckRunningPairs()
    {
        const Clock::time_point now = Clock::now();
        for (int receiver = 0; receiver < plan_.nodes; ++receiver) {
            for (int sender = 0; sender < plan_.nodes; ++sender) {
                std::optional<Awaited>& awaited = awaited_[receiver][sender];
                if (sender == receiver || !RunsSince(receiver, SETTLING) || !RunsSince(sender, SETTLING)) {
                    awaited.reset();
                } else if (!awaited || nodes_.Heard(receiver, sender, awaited->after)) {
                    awaited = Awaited{nodes_.SentBy(sender), now};
                } else if (now - awaited->since > PATIENCE) {
                    return " node " + std::to_string(receiver) + " heard nothing new of node " + std::to_string(sender) +
                           " while both ran";
                }
            }
        }
        return std::nullopt;
    }

    // Every pair hears each other, and the folder holds the sockets of the nodes and the
    // silent ones: each node that started removed those that killed nodes left.
    std::optional<std::string> CheckSettled()
    {
        const Clock::time_point waiting = Clock::now();
        const std::optional<std::string> unheard = nodes_.EveryPairHears(plan_.nodes);
        const auto waited = Clock::now() - waiting;
        frozen_ += waited;
        figures.longest_wait =
            std::max(figures.longest_wait, std::chrono::duration_cast<std::chrono::milliseconds>(waited));
        if (unheard) {
            return " " + *unheard;
        }
        const size_t sockets = SocketsInFolder().size();
        if (sockets != static_cast<size_t>(plan_.nodes) + silent_.Count()) {
            return " the bus folder holds " + std::to_string(sockets) + " sockets";
        }
        return std::nullopt;
    }

    std::vector<std::string> SocketsInFolder() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            paths.push_back(entry.path().string());
        }
        return paths;
    }

    const ChurnPlan& plan_;
    const std::string folder_;
    ChurnNodes nodes_;
    SilentSockets silent_;
    std::vector<std::optional<double>> up_since_;  // the churn's time a node last started or resumed
    // What each node of a running pair waits to hear of the other: a frame numbered above
    // `after`, awaited since `since`.
    struct Awaited {
        uint32_t after;
        Clock::time_point since;
    };
    std::optional<Awaited> awaited_[CHURN_MOST_NODES][CHURN_MOST_NODES];
    const Clock::time_point origin_ = Clock::now();
    Clock::duration frozen_{0};
};

// The seeds ORVO_BUS_CHURN_SEEDS gives (FIRST-LAST, at most MOST_SEEDS of them, or one), else
// those ctest runs. Anything else is said, and runs none.
constexpr uint64_t MOST_SEEDS = 100000;

std::vector<uint64_t> ChurnSeeds()
{
    const char* given = std::getenv("ORVO_BUS_CHURN_SEEDS");
    if (given == nullptr) {
        return {5, 7, 10};  // each of these split the bus before programs given up were offered the join again
    }
    const std::string text = given;
    const size_t dash = text.find('-');
    const std::string first_text = text.substr(0, dash);
    const std::string last_text = dash == std::string::npos ? first_text : text.substr(dash + 1);
    const auto whole = [](const std::string& digits) {
        return !digits.empty() && digits.size() <= 18 && digits.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!whole(first_text) || !whole(last_text) || std::stoull(first_text) > std::stoull(last_text) ||
        std::stoull(last_text) - std::stoull(first_text) >= MOST_SEEDS) {
        std::cerr << "ORVO_BUS_CHURN_SEEDS is " << text << ": it takes a seed or a range FIRST-LAST of at most "
                  << MOST_SEEDS << " seeds\n";
        return {};
    }
    std::vector<uint64_t> seeds;
    for (uint64_t seed = std::stoull(first_text); seed <= std::stoull(last_text); ++seed) {
        seeds.push_back(seed);
    }
    return seeds;
}

class BusChurnSoak : public BusChurnTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(BusChurnSoak, EveryRuleHolds)
{
    const ChurnPlan plan = MakeChurnPlan(GetParam());
    ChurnSoak soak(plan, location, *shared);
    if (const std::optional<std::string> broken = soak.Run()) {
        ADD_FAILURE() << *broken;
    }
    std::cout << "seed " << plan.seed << ": every pair heard each other " << soak.figures.longest_wait.count()
              << " ms after settling at the most; heap grew by " << soak.figures.most_heap_growth
              << " bytes at the most; the longest pass took " << soak.figures.longest_pass_us << " us\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BusChurnSoak, ::testing::ValuesIn(ChurnSeeds()),
                         [](const ::testing::TestParamInfo<uint64_t>& seed) { return std::to_string(seed.param); });

}  // namespace
