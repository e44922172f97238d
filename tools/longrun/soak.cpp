// A fault soak: its timeline, the run, the check, and what it prints.
#include "soak.h"

#include <string>
#include <utility>

// Turns a seed into a checked and printable result. SOAK_Run passes one report through three
// steps, each reading what the one before stored: the timeline drawn from the seed and settings,
// the run played from that timeline, and the breaches found by holding the run against it.
// SOAK_Lines later reads only the finished report, so the text can be made without running
// anything again.
SoakReport SOAK_Run(uint64_t seed, int configuration, const std::string& folder, uint32_t fault_seconds,
                    const SoakSettings& settings)
{
    SoakReport report;
    report.timeline = SOAK_Timeline(seed, configuration, fault_seconds, settings);
    // The timeline sets both the run's length and its scenario, so it has to be complete before
    // this call.
    report.run = LONGRUN_Run(configuration, folder, report.timeline.length, {}, report.timeline.scenario);
    report.breaches = SOAK_Check(report.timeline, report.run);
    return report;
}

namespace {

// Each setting a soak may be chosen with, as its timeline names it.
constexpr std::pair<bool SoakSettings::*, const char*> CHOSEN_SETTINGS[] = {
    {&SoakSettings::additional_heat_blocked, "additional heat blocked by the user; "},
    {&SoakSettings::hot_water_at_night, "hot water only from 22:00 to 6:00 by the user's week program; "},
    {&SoakSettings::hot_water_off, "E21's hot water off; "},
    {&SoakSettings::no_restart_time, "no restart time; "},
    {&SoakSettings::low_extra_hot_water_stop, "extra hot water to 50 degrees; "},
    {&SoakSettings::comfort_hot_water, "hot water at comfort; "},
    {&SoakSettings::no_request_block_time, "no block time of the heating request; "},
    {&SoakSettings::low_heat_carrier_block, "the heat carriers blocked above 65 degrees; "},
    {&SoakSettings::hot_gas_stop_in_reach, "the units' hot-gas stop at 90 degrees; "},
    {&SoakSettings::brine_warning_in_reach, "the units' low-brine warning of T10 at 1.0 degrees; "},
    {&SoakSettings::condenser_limit_in_reach, "the low-condenser limit at 20.0 degrees; "},
    {&SoakSettings::flow_limit_in_reach, "the heating curve's highest flow at 35.0 degrees; "},
    {&SoakSettings::away_on_holiday, "the user away on holiday; "},
    {&SoakSettings::screed_drying, "screed drying on a mild day; "},
    {&SoakSettings::freeze_guard_in_reach, "the heating season off, the freeze guard from 20 to 30 degrees; "},
    {&SoakSettings::loose_phase_monitor, "a phase monitor on a loose wire; "},
    {&SoakSettings::loose_board, "a base board on a loose connection; "},
    {&SoakSettings::blinking_board, "a board's power blipping; "},
    {&SoakSettings::blinking_compressor_board, "a compressor's board's power blipping; "},
};

// "brand 7's factory settings; additional heat blocked by the user; " for the settings not the usual.
std::string SettingsText(const SoakSettings& settings)
{
    // The usual brand adds no text, so with no setting chosen either the result is empty and the
    // caller's line begins at the hot-water heater.
    std::string text =
        settings.brand != BRAND_HALVORN ? "brand " + std::to_string(settings.brand) + "'s factory settings; " : "";
    for (const auto& [chosen, named] : CHOSEN_SETTINGS) {
        // The member pointer picks the flag out of this soak's settings. A new flag in
        // SoakSettings needs its own row in CHOSEN_SETTINGS, or the soak runs with it and the
        // printout does not say so.
        if (settings.*chosen) {
            text += named;
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> SOAK_Lines(const SoakReport& report)
{
    const SoakTimeline& timeline = report.timeline;
    // Two lines open the list. Every settings text ends in "; ", which lets the heater's text
    // follow directly; the second line ends in "faults:" to head the deeper-indented lines below.
    std::vector<std::string> lines = {
        "soak of seed " + std::to_string(timeline.seed) + ", " + LONGRUN_Summary(report.run),
        "  " + SettingsText(timeline.settings) + "hot-water heater " +
            (timeline.immersion_heater ? "fitted" : "not fitted") +
            "; exercise run set to " + SOAK_Clock(timeline.exercise) + "; the user acknowledges every alert from " +
            SOAK_Clock(timeline.acknowledged) + "; faults:"};
    for (const SoakFault& fault : timeline.faults) {
        lines.push_back("    " + SOAK_FaultLine(fault));
    }
    // The timeline goes along with the breaches because each is printed with the faults that led
    // to it.
    for (const std::string& line : SOAK_BreachLines(timeline, report.breaches)) {
        lines.push_back("  " + line);
    }
    for (const std::string& line : LONGRUN_DistinctReports(report.run.reports)) {
        lines.push_back("  reported: " + line);
    }
    // A run can fail with no breach listed: one report from the firmware is enough, and then only
    // the "reported:" lines show why.
    lines.push_back(std::string("  ") + (report.Passed() ? "every rule held" : "FAILED"));
    return lines;
}
