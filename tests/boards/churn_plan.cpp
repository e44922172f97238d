// The seeded timeline of a churn on the bus.
#include "churn_plan.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <random>

namespace {

// Draws a whole churn ahead of time from one generator, so that a seed gives the same plan again
// with the same standard library. The node slots come first, each walking through its own time and
// adding paired events; then come the silent sockets, and a sort merges all into one timeline.
// Each draw shifts the ones after it, so adding, dropping or reordering one changes the plans that
// seeds give.
constexpr int FEWEST_NODES = 3;
constexpr int MOST_NODES = 5;
constexpr int MOST_SILENT = 3;
// Episodes begin within this span; the last ones end after it.
constexpr double CHURN_SECONDS = 14.0;

// What befalls a node now and then: its chance among the three, and how long it lasts.
struct Episode {
    ChurnAction begins;
    std::optional<ChurnAction> ends;  // none: it is over as it begins
    double chance;
    double shortest;
    double longest;
};
// Stops run past the transport's patience (2 s), so that peers give the stopped node up.
constexpr Episode EPISODES[] = {
    {ChurnAction::Stop, ChurnAction::Resume, 0.6, 2.5, 8.0},
    {ChurnAction::Kill, ChurnAction::Start, 0.2, 0.2, 3.0},
    {ChurnAction::Restart, std::nullopt, 0.2, 0.0, 0.0},
};

const Episode& PickEpisode(std::mt19937_64& random)
{
    double left = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    for (const Episode& episode : EPISODES) {
        // Each chance is taken off the draw in turn: 0.7 is not below 0.6, leaves 0.1, and so
        // falls to Kill.
        if (left < episode.chance) {
            return episode;
        }
        left -= episode.chance;
    }
    // Rounding in the subtractions could leave a draw just under 1 at or above the last chance.
    return EPISODES[0];
}

const char* NameOf(ChurnAction action)
{
    // Indexed by the enum's value, so the order must stay that of ChurnAction.
    constexpr const char* NAMES[] = {"start", "stop", "resume", "kill", "restart", "silent socket", "silent join"};
    return NAMES[static_cast<int>(action)];
}

}  // namespace

ChurnPlan MakeChurnPlan(uint64_t seed)
{
    std::mt19937_64 random(seed);
    const auto between = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    ChurnPlan plan{seed, std::uniform_int_distribution<int>(FEWEST_NODES, MOST_NODES)(random), {}};
    for (int slot = 0; slot < plan.nodes; ++slot) {
        double at = between(0.0, 0.5);
        plan.events.push_back({at, slot, ChurnAction::Start});
        at += between(0.5, 3.0);
        while (at < CHURN_SECONDS) {
            const Episode& episode = PickEpisode(random);
            const double span = between(episode.shortest, episode.longest);
            plan.events.push_back({at, slot, episode.begins});
            if (episode.ends) {
                // The end is added even past CHURN_SECONDS, so that no node is left stopped or
                // killed.
                plan.events.push_back({at + span, slot, *episode.ends});
            }
            // The gap of at least 0.5 s keeps one slot's episodes apart; those of different slots
            // may overlap.
            at += span + between(0.5, 4.0);
        }
    }
    const int silent = std::uniform_int_distribution<int>(0, MOST_SILENT)(random);
    // Silent sockets count from 0 on their own, so the action tells socket 0 from node 0.
    for (int socket = 0; socket < silent; ++socket) {
        const ChurnAction action = std::bernoulli_distribution(0.5)(random) ? ChurnAction::SilentJoin
                                                                            : ChurnAction::SilentSocket;
        plan.events.push_back({between(0.0, CHURN_SECONDS), socket, action});
    }
    std::stable_sort(plan.events.begin(), plan.events.end(),
                     [](const ChurnEvent& a, const ChurnEvent& b) { return a.at < b.at; });
    return plan;
}

std::ostream& operator<<(std::ostream& out, const ChurnEvent& event)
{
    return out << std::fixed << std::setprecision(2) << event.at << " s: " << NameOf(event.action) << " "
               << event.slot;
}

std::ostream& operator<<(std::ostream& out, const ChurnPlan& plan)
{
    out << "seed " << plan.seed << ", " << plan.nodes << " nodes:";
    for (const ChurnEvent& event : plan.events) {
        out << "\n  " << event;
    }
    return out;
}
