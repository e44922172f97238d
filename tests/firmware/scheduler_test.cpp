// The task scheduler over a recording task set shaped like the firmware's: which entries run,
// in which order, and when nothing runs at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../firmware_reset.h"
#include "control/additional_heat/additional_heat.h"
#include "control/additional_heat_modulated.h"
#include "control/alarm_mode.h"
#include "control/circulation.h"
#include "control/compressor_fixed.h"
#include "control/compressor_modulated.h"
#include "control/controller_state.h"
#include "control/controller_state_modulated.h"
#include "control/cooling_fan.h"
#include "control/crankcase_heater.h"
#include "control/defrost.h"
#include "control/dhw.h"
#include "control/diverting_valve.h"
#include "control/envelope.h"
#include "control/exercise.h"
#include "control/extra_boards.h"
#include "control/four_way_valve.h"
#include "control/freeze_guard.h"
#include "control/heating.h"
#include "control/heating_cable.h"
#include "control/heating_season.h"
#include "control/holiday.h"
#include "control/manual_operation.h"
#include "control/pool.h"
#include "control/room.h"
#include "control/screed_drying.h"
#include "control/sensors.h"
#include "control/statistics.h"
#include "control/vsh.h"
#include "core/external_input.h"
#include "core/scheduler.h"
#include "core/sysvar/sysvar.h"

namespace {

// Shared call log of the recorders, in call order. The entries of a TaskDescriptor are plain
// functions without an object, so they can only write to something global. It outlives a test,
// which is why SetUp clears it and Steps clears it again before counting.
std::vector<std::string> calls;

// Every record the firmware's lists and global tasks hold, by name.
const std::map<const TaskDescriptor*, std::string>& RecordNames()
{
    // Keyed by the record's address, so a task that stands in several lists has one name. A record
    // put into a firmware list or the global tasks must be entered here too: Substitute looks it
    // up with at(), which throws while the fixture is being built.
    static const std::map<const TaskDescriptor*, std::string> names = {
        {&ALARM_MODE_task, "ALARM_MODE"}, {&BIVALENCE_STOP_task, "BIVALENCE_STOP"}, {&EXERCISE_task, "EXERCISE"},
        {&EXTERNAL_INPUT_task, "EXTERNAL_INPUT"}, {&FREEZEGUARD_task, "FREEZEGUARD"}, {&ROOM_task, "ROOM"},
        {&HOLIDAY_task, "HOLIDAY"}, {&MAN_OP_task, "MAN_OP"}, {&POOL_task, "POOL"},
        {&SCREED_DRYING_task, "SCREED_DRYING"}, {&MV_task, "MV"}, {&DHW_task, "DHW"},
        {&DHW_task_Realestate, "DHW_Realestate"}, {&HEATING_SEASON_task, "HEATING_SEASON"},
        {&HEATING_SEASON_task_Realestate, "HEATING_SEASON_Realestate"},
        {&SENSORS_tasks[SENSORS_TASK_MODULATED], "SENSORS_Modulated"}, {&SENSORS_tasks[SENSORS_TASK_LW], "SENSORS_LW"},
        {&SENSORS_tasks[SENSORS_TASK_AW], "SENSORS_AW"},
        {&SENSORS_tasks[SENSORS_TASK_LW_REALESTATE], "SENSORS_LWRealestate"},
        {&SENSORS_tasks[SENSORS_TASK_AW_REALESTATE], "SENSORS_AWRealestate"},
        {&HEATING_task_Modulated, "HEATING_Modulated"}, {&HEATING_task, "HEATING"},
        {&HEATING_task_Realestate, "HEATING_Realestate"}, {&CIRCULATION_Task_LW, "CIRCULATION_LW"},
        {&CIRCULATION_Task_AW, "CIRCULATION_AW"}, {&COOLING_FAN_task, "COOLING_FAN"},
        {&ENVELOPE_task_LW, "ENVELOPE_LW"}, {&ENVELOPE_task_LWFixedTemp, "ENVELOPE_LWFixedTemp"},
        {&ENVELOPE_task_AW, "ENVELOPE_AW"}, {&ENVELOPE_task_LWRealestate, "ENVELOPE_LWRealestate"},
        {&ENVELOPE_task_AWRealestate, "ENVELOPE_AWRealestate"},
        {&CONTROLLERSTATE_MODULATED_task, "CONTROLLERSTATE_MODULATED"}, {&CONTROLLERSTATE_task, "CONTROLLERSTATE"},
        {&COMPRESSOR_MODULATED_task, "COMPRESSOR_MODULATED"}, {&COMPRESSOR_FIXED_task_LW, "COMPRESSOR_FIXED_LW"},
        {&COMPRESSOR_FIXED_task_LWFixedTemp, "COMPRESSOR_FIXED_LWFixedTemp"},
        {&COMPRESSOR_FIXED_task_LWRealestate, "COMPRESSOR_FIXED_LWRealestate"},
        {&COMPRESSOR_FIXED_task_AW, "COMPRESSOR_FIXED_AW"},
        {&COMPRESSOR_FIXED_task_AWFixedTemp, "COMPRESSOR_FIXED_AWFixedTemp"},
        {&COMPRESSOR_FIXED_task_AWRealestate, "COMPRESSOR_FIXED_AWRealestate"},
        {&ADDITIONAL_HEAT_MODULATED_task, "ADDITIONAL_HEAT_MODULATED"},
        {&ADDITIONAL_HEAT_task_LWElectric, "ADDITIONAL_HEAT_LWElectric"},
        {&ADDITIONAL_HEAT_task_AWElectric, "ADDITIONAL_HEAT_AWElectric"},
        {&ADDITIONAL_HEAT_task_LWRealestateElectric, "ADDITIONAL_HEAT_LWRealestateElectric"},
        {&ADDITIONAL_HEAT_task_AWRealestateElectric, "ADDITIONAL_HEAT_AWRealestateElectric"},
        {&ADDITIONAL_HEAT_task_LWExternal, "ADDITIONAL_HEAT_LWExternal"},
        {&ADDITIONAL_HEAT_task_AWExternal, "ADDITIONAL_HEAT_AWExternal"},
        {&ADDITIONAL_HEAT_task_LWRealestateExternal, "ADDITIONAL_HEAT_LWRealestateExternal"},
        {&ADDITIONAL_HEAT_task_AWRealestateExternal, "ADDITIONAL_HEAT_AWRealestateExternal"},
        {&ADDITIONAL_HEAT_task_LWFixedTemp, "ADDITIONAL_HEAT_LWFixedTemp"},
        {&ADDITIONAL_HEAT_task_AWFixedTemp, "ADDITIONAL_HEAT_AWFixedTemp"}, {&DEFROST_Task, "DEFROST"},
        {&HEATING_CABLE_task, "HEATING_CABLE"}, {&CRANKCASE_HEATER_task, "CRANKCASE_HEATER"},
        {&FOURWAYVALVE_task, "FOURWAYVALVE"}, {&D_VALVE_task_LW, "D_VALVE_LW"}, {&D_VALVE_task_AW, "D_VALVE_AW"},
        {&D_VALVE_task_FixedTemp, "D_VALVE_FixedTemp"}, {&STATISTICS_TaskElectrAddHz, "STATISTICS_ElectrAddHz"},
        {&STATISTICS_TaskElectrAdd, "STATISTICS_ElectrAdd"}, {&STATISTICS_TaskOP, "STATISTICS_OP"},
        {&STATISTICS_TaskContactor, "STATISTICS_Contactor"},
    };
    return names;
}

// Upper bound on the distinct records. The 62 names above plus PID, VSH and COMM need at most 65
// slots, and unused slots do no harm. Indexing by slot is not range-checked, so raise this before
// the records outgrow it.
constexpr size_t kSlots = 80;
// Name of the record each slot stands for, filled by RecordingTaskSet::Substitute and read only
// when a recorder is called. Each new task set overwrites the names from slot 0 on.
std::array<std::string, kSlots> slot_names;

// One instantiation per slot gives each record its own three functions. The slot number in the
// type is how a call without arguments knows whose name to log.
template <size_t Slot>
struct Recorder {
    static void Init() { calls.push_back(slot_names[Slot] + ".init"); }
    static void Run() { calls.push_back(slot_names[Slot] + ".run"); }
    static void Exit() { calls.push_back(slot_names[Slot] + ".exit"); }
};

// Expands the index sequence into one descriptor per slot, 0 to kSlots - 1. The initialisers are
// positional, so init, run, exit must stay in the order of TaskDescriptor's members.
template <size_t... Slot>
std::array<TaskDescriptor, kSlots> MakeRecorders(std::index_sequence<Slot...>)
{
    return {TaskDescriptor{Recorder<Slot>::Init, Recorder<Slot>::Run, Recorder<Slot>::Exit}...};
}

// The firmware's task set with every record replaced by one that records its calls under
// the record's name; the frame records as PID and VSH, the communication module as COMM.
class RecordingTaskSet {
public:
    // Walks the firmware's own tables, so order and sharing of records carry over unchanged. The
    // set ends up pointing into this object's members; a copy would still point into the original.
    RecordingTaskSet() : records(MakeRecorders(std::make_index_sequence<kSlots>{}))
    {
        const SchedulerTaskSet& firmware = SCHEDULER_firmware_tasks;
        for (uint8_t c = 0; c < CONFIGURATION_COUNT; ++c) {
            std::vector<const TaskDescriptor*>& list = list_tasks[c];
            for (uint8_t i = 0; i < firmware.lists[c].count; ++i) {
                list.push_back(Substitute(firmware.lists[c].tasks[i], ""));
            }
            // Take data() only once the list is complete, since a later push_back may move the
            // elements.
            lists[c] = {static_cast<uint8_t>(list.size()), list.data()};
        }
        for (uint8_t i = 0; i < SCHEDULER_GLOBAL_TASK_COUNT; ++i) {
            globals[i] = Substitute(firmware.globals[i], "");
        }
        // The frame records have no entry in RecordNames and so bring their names along.
        frame = {Substitute(firmware.frame[0], "PID"), Substitute(firmware.frame[1], "VSH")};
        // The communication module is filed under the null key, which no list entry can take: a
        // null there would already have thrown in the name lookup.
        set = {lists.data(), globals.data(), frame.data(), Substitute(nullptr, "COMM")};
    }

    // The substitute of a firmware record, open to change: the set holds pointers, so an entry
    // replaced here takes effect at the scheduler's next call. Throws if the record is not part of
    // the firmware's set.
    TaskDescriptor& Record(const TaskDescriptor* firmware_record) { return records[substitutes.at(firmware_record)]; }

    SchedulerTaskSet set{};

private:
    const TaskDescriptor* Substitute(const TaskDescriptor* firmware_record, const std::string& name)
    {
        // The size is read before the insertion, so new records get slots 0, 1, 2 and so on. A
        // record met again, such as DHW in list 1 after list 0, is not added and keeps its first
        // slot and name.
        auto [found, added] = substitutes.try_emplace(firmware_record, substitutes.size());
        if (added) {
            slot_names[found->second] = name.empty() ? RecordNames().at(firmware_record) : name;
        }
        return &records[found->second];
    }

    std::array<TaskDescriptor, kSlots> records;
    std::map<const TaskDescriptor*, size_t> substitutes;
    std::array<std::vector<const TaskDescriptor*>, CONFIGURATION_COUNT> list_tasks;
    std::array<TaskList, CONFIGURATION_COUNT> lists{};
    std::array<const TaskDescriptor*, SCHEDULER_GLOBAL_TASK_COUNT> globals{};
    std::array<const TaskDescriptor*, SCHEDULER_FRAME_COUNT> frame{};
};

// Every test gets a new fixture object and with it a new recording set, so entries that one test
// replaces do not reach the next.
class SchedulerTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        calls.clear();
        SCHEDULER_tasks = &recording.set;
    }
    void TearDown() override
    {
        // The recording set dies with the fixture, so the scheduler must be pointed back at the
        // firmware's tables before that.
        SCHEDULER_tasks = &SCHEDULER_firmware_tasks;
        FirmwareTest::TearDown();
    }

    // Only writes the settings. The scheduler sees them at its next Init, Run or Exit, which lets
    // a test change the configuration behind its back.
    static void Configure(uint8_t configuration, uint8_t setup_completed = 1)
    {
        variable.CONFIGURATION = configuration;
        variable.SETUP_COMPLETED = setup_completed;
    }

    // The calls of `count` run steps.
    static std::vector<std::string> Steps(int count)
    {
        // Drops whatever was logged before, the calls of SCHEDULER_Init for instance, so the
        // result holds these steps alone.
        calls.clear();
        for (int i = 0; i < count; ++i) {
            SCHEDULER_Run();
        }
        return calls;
    }

    static std::vector<std::string> Entries(const std::vector<std::string>& names, const std::string& entry)
    {
        std::vector<std::string> result;
        for (const std::string& name : names) {
            result.push_back(name + "." + entry);
        }
        return result;
    }

    static std::vector<std::string> Reversed(std::vector<std::string> names)
    {
        return {names.rbegin(), names.rend()};
    }

    static std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> result;
        for (const auto& part : parts) {
            result.insert(result.end(), part.begin(), part.end());
        }
        return result;
    }

    RecordingTaskSet recording;

    // The expected orders are written out by hand rather than read from the firmware's tables, so
    // a task moved, added or dropped there fails the tests.
    const std::vector<std::string> globals = {"ALARM_MODE", "BIVALENCE_STOP", "EXERCISE", "EXTERNAL_INPUT",
        "FREEZEGUARD", "ROOM", "HOLIDAY", "MAN_OP", "POOL", "SCREED_DRYING", "MV"};
    const std::vector<std::string> list0 = {"DHW", "HEATING_SEASON", "SENSORS_Modulated", "HEATING_Modulated",
        "CIRCULATION_LW", "COOLING_FAN", "ENVELOPE_LW", "CONTROLLERSTATE_MODULATED", "COMPRESSOR_MODULATED",
        "ADDITIONAL_HEAT_MODULATED", "D_VALVE_LW", "STATISTICS_ElectrAddHz"};
    const std::vector<std::string> list1 = {"DHW", "HEATING_SEASON", "SENSORS_LW", "HEATING", "ENVELOPE_LW",
        "CONTROLLERSTATE", "COMPRESSOR_FIXED_LW", "ADDITIONAL_HEAT_LWElectric", "CIRCULATION_LW", "D_VALVE_LW",
        "STATISTICS_ElectrAdd"};
    const std::vector<std::string> list4 = {"DHW", "HEATING_SEASON", "SENSORS_AW", "HEATING", "ENVELOPE_AW",
        "CONTROLLERSTATE", "DEFROST", "COMPRESSOR_FIXED_AW", "HEATING_CABLE", "CRANKCASE_HEATER", "CIRCULATION_AW",
        "FOURWAYVALVE", "ADDITIONAL_HEAT_AWElectric", "D_VALVE_AW", "STATISTICS_ElectrAdd"};
};

TEST_F(SchedulerTest, ACycleRunsTheListThenTheGlobalTasksThenOneEmptyCall)
{
    Configure(0);
    SCHEDULER_Init();
    const std::vector<std::string> cycle = Joined({Entries(list0, "run"), Entries(globals, "run")});

    // 12 list tasks and 11 global tasks make 23 steps of one task each; step 24 calls nothing and
    // step 25 begins the list again.
    EXPECT_EQ(Steps(23), cycle);
    EXPECT_TRUE(Steps(1).empty());
    EXPECT_EQ(Steps(1), std::vector<std::string>{"DHW.run"});
}

TEST_F(SchedulerTest, InitAndExitMirrorEachOther)
{
    Configure(1);
    SCHEDULER_Init();
    const std::vector<std::string> inits = calls;
    calls.clear();
    SCHEDULER_Exit();

    // Frame first, then global tasks, then the list, and the exact reverse on exit. COMM is in
    // neither: SCHEDULER_Init and SCHEDULER_Exit leave the communication module alone, unlike a
    // restart from within a run step.
    EXPECT_EQ(inits, Joined({{"PID.init", "VSH.init"}, Entries(globals, "init"), Entries(list1, "init")}));
    EXPECT_EQ(calls, Joined({Entries(Reversed(list1), "exit"), Entries(Reversed(globals), "exit"),
                         {"VSH.exit", "PID.exit"}}));
    // A plain exit keeps the configuration on record; only a lost run condition resets it to
    // CONFIGURATION_NONE.
    EXPECT_EQ(SCHEDULER_initialised_configuration, 1);
}

// Power-down before a run step has picked up a change exits what was initialised: the old
// list, or nothing when the run condition came to hold only after the last init.
TEST_F(SchedulerTest, ExitMirrorsTheInitThatRanThoughTheConfigurationChangedSince)
{
    Configure(1);
    SCHEDULER_Init();
    Configure(4);
    calls.clear();
    SCHEDULER_Exit();
    EXPECT_EQ(calls, Joined({Entries(Reversed(list1), "exit"), Entries(Reversed(globals), "exit"),
                         {"VSH.exit", "PID.exit"}}));

    // With set-up pending the init does nothing. Completing the set-up afterwards must not make
    // the exit run for tasks that were never initialised.
    Configure(1, 0);
    SCHEDULER_Init();
    Configure(1);
    calls.clear();
    SCHEDULER_Exit();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SchedulerTest, AConfigurationChangeRestartsEverythingAndRunsTheFirstTaskInOneCall)
{
    Configure(1);
    SCHEDULER_Init();
    // Stops in the middle of the list, so that the DHW.run expected below proves the restart also
    // returns to the first step.
    Steps(5);
    Configure(4);

    EXPECT_EQ(Steps(1), Joined({Entries(Reversed(list1), "exit"), Entries(Reversed(globals), "exit"),
                            {"VSH.exit", "PID.exit", "COMM.exit", "PID.init", "VSH.init"},
                            Entries(globals, "init"), Entries(list4, "init"), {"COMM.init", "DHW.run"}}));
    EXPECT_EQ(variable.CONFIGURATION, 4);
    EXPECT_EQ(SCHEDULER_initialised_configuration, 4);
}

TEST_F(SchedulerTest, TheFirstValidConfigurationInitialisesWithoutAnExit)
{
    Configure(255);
    SCHEDULER_Init();
    Configure(0);

    // Nothing was initialised under 255, so no task exits, yet the communication module is still
    // exited and initialised around the inits.
    EXPECT_EQ(Steps(1), Joined({{"COMM.exit", "PID.init", "VSH.init"}, Entries(globals, "init"),
                            Entries(list0, "init"), {"COMM.init", "DHW.run"}}));
}

// Not configured: 255 as the Part has it, any other value beyond the lists, or set-up pending.
TEST_F(SchedulerTest, WithoutAConfigurationNothingRunsAtAll)
{
    // 11 is the first value past the last list, number 10. 2 has a list, so there only the pending
    // set-up holds the tasks back.
    for (auto [configuration, setup_completed] : {std::pair{255, 1}, {200, 1}, {11, 1}, {2, 0}}) {
        SCOPED_TRACE(configuration);
        Configure(configuration, setup_completed);
        SCHEDULER_Init();
        SCHEDULER_Run();
        SCHEDULER_Exit();
        // The log is not cleared between the rounds, and it has to stay empty through all of them.
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(SCHEDULER_initialised_configuration, CONFIGURATION_NONE);
    }
}

// The run condition lost while the tasks run (set-up marked incomplete, or the configuration set
// to none) exits them at once under the configuration they were initialised for, and sends the
// outputs their exits opened; once it holds again the tasks start afresh.
TEST_F(SchedulerTest, ALostRunConditionExitsTheTasksAtOnceAndItsReturnInitialisesThemAfresh)
{
    // Static because the replacement below must convert to a plain function pointer, which a
    // lambda with captures cannot do.
    static uint8_t configuration_seen_by_exit = 0;
    recording.Record(&SENSORS_tasks[SENSORS_TASK_AW]).exit = [] {
        configuration_seen_by_exit = variable.CONFIGURATION;
        // Logs the same text as the recorder it replaces, so the expected exit order still
        // matches.
        calls.push_back("SENSORS_AW.exit");
    };
    const std::vector<std::string> exits = Joined({Entries(Reversed(list4), "exit"), Entries(Reversed(globals), "exit"),
                                                   {"VSH.exit", "PID.exit", "COMM.run"}});
    for (auto [configuration, setup_completed] : {std::pair{4, 0}, {255, 1}}) {
        SCOPED_TRACE(configuration);
        Configure(4);
        SCHEDULER_Init();
        Steps(2);
        Configure(configuration, setup_completed);
        // Without this the 4 seen in the first round would satisfy the check in the second.
        configuration_seen_by_exit = 0;

        EXPECT_EQ(Steps(1), exits);
        // The second round shows the point: the setting is already 255 when the step starts, the
        // exit still reads 4, and afterwards the setting is 255 again.
        EXPECT_EQ(configuration_seen_by_exit, 4);
        EXPECT_EQ(variable.CONFIGURATION, configuration);
        EXPECT_EQ(SCHEDULER_initialised_configuration, CONFIGURATION_NONE);
        EXPECT_TRUE(Steps(3).empty());
        calls.clear();
        SCHEDULER_Exit();
        EXPECT_TRUE(calls.empty()) << "exited twice";
    }
    Configure(4);
    EXPECT_EQ(Steps(1), Joined({{"COMM.exit", "PID.init", "VSH.init"}, Entries(globals, "init"),
                            Entries(list4, "init"), {"COMM.init", "DHW.run"}}));
}

TEST_F(SchedulerTest, AnAbsentEntryIsSkippedButKeepsItsStep)
{
    recording.Record(&DHW_task).run = nullptr;
    // Must be removed before SCHEDULER_Init, which would otherwise have called it already.
    recording.Record(&CRANKCASE_HEATER_task).init = nullptr;
    Configure(4);
    SCHEDULER_Init();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CRANKCASE_HEATER.init"), 0);

    // The first step belongs to DHW and passes without a call; HEATING_SEASON does not move up
    // into it.
    EXPECT_TRUE(Steps(1).empty());
    EXPECT_EQ(Steps(1), std::vector<std::string>{"HEATING_SEASON.run"});
}

// Checks the firmware's real tables without the fixture, as the recording set copies whatever they
// hold.
TEST(SchedulerTables, ListsHoldTheirTasksAndShareRecords)
{
    // Indexed by configuration; 12, 11 and 15 at 0, 1 and 4 agree with list0, list1 and list4
    // above.
    const std::array<uint8_t, CONFIGURATION_COUNT> counts = {12, 11, 11, 11, 15, 15, 15, 11, 11, 15, 15};
    for (uint8_t c = 0; c < CONFIGURATION_COUNT; ++c) {
        EXPECT_EQ(SCHEDULER_task_lists[c].count, counts[c]) << int(c);
    }
    // Index 10 is the last of the 11 tasks of list 7, as 14 is of the 15 in list 10 below.
    // Comparing addresses shows that the very same record is used, not an equal one.
    EXPECT_EQ(SCHEDULER_task_lists[7].tasks[10], &STATISTICS_TaskOP);
    EXPECT_EQ(SCHEDULER_task_lists[10].tasks[14], &STATISTICS_TaskElectrAdd);
    EXPECT_EQ(SCHEDULER_task_lists[3].tasks[9], &D_VALVE_task_FixedTemp);
    EXPECT_EQ(SCHEDULER_global_tasks[3], &EXTERNAL_INPUT_task);
}

}  // namespace
