// The enrolment table: the 39 check modules in their fixed order of initialisation, each with the
// checks it enrols when complete. A module not built yet has no entry points ({}); enrolling it
// means writing checks/<module name>.cpp and filling its row with its two entry points.
#include "CheckModules.h"

#include <iterator>
#include <string_view>

#include "Test.h"

namespace {

// CheckModules_InitAll walks the rows downwards and CheckModules_ExitAll upwards, so moving a row
// changes the order in which the checks are enrolled and run. Adding or removing a row, or
// changing its count, also means changing the totals 39 and 537 asserted below.
constexpr CheckModule kTable[] = {
    {"Test_VarmeOkaMinska", 2, {Test_VarmeOkaMinska_Init, Test_VarmeOkaMinska_Exit}},
    {"Test_Additional_Heat_X15", 5, {Test_Additional_Heat_X15_Init, Test_Additional_Heat_X15_Exit}},
    {"Test_Additional_Heat", 50, {Test_Additional_Heat_Init, Test_Additional_Heat_Exit}},
    {"Test_Alert", 17, {Test_Alert_Init, Test_Alert_Exit}},
    {"Test_Circulation", 22, {Test_Circulation_Init, Test_Circulation_Exit}},
    {"Test_Common", 45, {Test_Common_Init, Test_Common_Exit}},
    {"Test_Compressor_Fixed", 41, {Test_Compressor_Fixed_Init, Test_Compressor_Fixed_Exit}},
    {"Test_Compressor_Modulated", 8, {Test_Compressor_Modulated_Init, Test_Compressor_Modulated_Exit}},
    {"Test_Cooling", 10, {Test_Cooling_Init, Test_Cooling_Exit}},
    {"Test_CrankcaseHeater", 6, {Test_CrankcaseHeater_Init, Test_CrankcaseHeater_Exit}},
    {"Test_DateTime", 45, {Test_DateTime_Init, Test_DateTime_Exit}},
    {"Test_Curve", 22, {Test_Curve_Init, Test_Curve_Exit}},
    {"Test_Defrosting", 12, {Test_Defrosting_Init, Test_Defrosting_Exit}},
    {"Test_DHW", 12, {Test_DHW_Init, Test_DHW_Exit}},
    {"Test_Envelope", 15, {Test_Envelope_Init, Test_Envelope_Exit}},
    {"Test_FourWayValve", 6, {Test_FourWayValve_Init, Test_FourWayValve_Exit}},
    {"Test_Freezeguard1a", 3, {Test_Freezeguard1a_Init, Test_Freezeguard1a_Exit}},
    {"Test_Heating_Integral", 1, {Test_Heating_Integral_Init, Test_Heating_Integral_Exit}},
    {"Test_Heating_VSH", 12, {Test_Heating_VSH_Init, Test_Heating_VSH_Exit}},
    {"Test_HeatingCable1a", 7, {Test_HeatingCable1a_Init, Test_HeatingCable1a_Exit}},
    {"Test_Larm", 5, {Test_Larm_Init, Test_Larm_Exit}},
    {"Test_ManualOperation_Modulated", 1, {Test_ManualOperation_Modulated_Init, Test_ManualOperation_Modulated_Exit}},
    {"Test_PID", 1, {Test_PID_Init, Test_PID_Exit}},
    {"Test_Pool", 4, {Test_Pool_Init, Test_Pool_Exit}},
    {"Test_Queue", 7, {Test_Queue_Init, Test_Queue_Exit}},
    {"Test_RoomSensor1a", 9, {Test_RoomSensor1a_Init, Test_RoomSensor1a_Exit}},
    {"Test_Sensors", 57, {Test_Sensors_Init, Test_Sensors_Exit}},
    {"Test_SlabDrying", 13, {Test_SlabDrying_Init, Test_SlabDrying_Exit}},
    {"Test_Statistics", 20, {Test_Statistics_Init, Test_Statistics_Exit}},
    {"Test_SysVar", 1, {Test_SysVar_Init, Test_SysVar_Exit}},
    {"Test_Timers", 4, {Test_Timers_Init, Test_Timers_Exit}},
    {"Test_VariableSetpointHysteresis", 10, {Test_VariableSetpointHysteresis_Init, Test_VariableSetpointHysteresis_Exit}},
    {"Test_Heating", 8, {Test_Heating_Init, Test_Heating_Exit}},
    {"Test_ExternInput", 1, {Test_ExternInput_Init, Test_ExternInput_Exit}},
    {"Test_Compressor", 9, {Test_Compressor_Init, Test_Compressor_Exit}},
    {"Test_Holiday", 1, {Test_Holiday_Init, Test_Holiday_Exit}},
    {"Test_ControllerState", 7, {Test_ControllerState_Init, Test_ControllerState_Exit}},
    {"Test_D-Valve", 22, {Test_D_Valve_Init, Test_D_Valve_Exit}},
    {"Test_StringData", 16, {Test_StringData_Init, Test_StringData_Exit}},
};

// Evaluated by the compiler through the static_assert below, so a malformed row stops the build
// and costs nothing at run time.
constexpr bool EveryRowIsWellFormed()
{
    int total = 0;
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        const CheckModule& module = kTable[i];
        const std::string_view name = module.name;
        // "Test_" alone is 5 characters long, so a size of 5 means that no area follows the
        // prefix.
        if (!name.starts_with("Test_") || name.size() == 5 || module.checks <= 0) {
            return false;
        }
        // Comparing with the earlier rows is enough, as each pair of rows then meets once: row 3
        // is held against rows 0, 1 and 2.
        for (std::size_t j = 0; j < i; ++j) {
            if (name == kTable[j].name) {
                return false;
            }
        }
        total += module.checks;
    }
    // Guards the counts against a slip in one row: writing 51 for the 50 of Test_Additional_Heat
    // would make the sum 538 and fail the build.
    return total == 537;
}

static_assert(std::size(kTable) == 39, "the table holds all 39 check modules, enrolled or not yet");
static_assert(EveryRowIsWellFormed(),
              "each row: a distinct Test_<Area> name and its checks; 537 checks in all");

// True from CheckModules_InitAll until CheckModules_ExitAll; it tells a repeated InitAll that an
// enrolment has to be ended first.
bool initialised = false;

}  // namespace

std::span<const CheckModule> CheckModules_Table()
{
    return kTable;
}

// Compares by content and case, with the hyphen as written in the table: "Test_D-Valve" is found,
// "Test_D_Valve" is not. The pointer leads into the static table, so it stays valid and the caller
// must not delete it.
const CheckModule* CheckModules_Find(const std::string& name)
{
    for (const CheckModule& module : kTable) {
        if (name == module.name) {
            return &module;
        }
    }
    return nullptr;
}

std::vector<EnrolledModule> CheckModules_InitAll()
{
    if (initialised) {
        CheckModules_ExitAll();
    }
    initialised = true;
    std::vector<EnrolledModule> enrolled;
    for (const CheckModule& module : kTable) {
        if (!module.Enrolled()) {
            continue;
        }
        // The initialisers return nothing, so the number is taken from the registry's growth: if
        // the first two modules enrolled 2 and 5 checks, the third starts from 7, and a count of
        // 57 after it yields 50. This is the real number, not the one stated in the row.
        const int before = TestList::Count();
        module.entries.init();
        enrolled.push_back({module.name, TestList::Count() - before});
    }
    return enrolled;
}

// Does not look at the flag itself: it calls the exit function of each enrolled module even when
// no initialiser has run.
void CheckModules_ExitAll()
{
    for (auto module = std::rbegin(kTable); module != std::rend(kTable); ++module) {
        if (module->Enrolled()) {
            module->entries.exit();
        }
    }
    // The registry is emptied only after the exit functions have destroyed the checks it lists.
    TestList::Reset();
    initialised = false;
}
