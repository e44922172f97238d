// Manual operation beyond its check suite: the hand settings of every output standing through the
// tasks of every configuration until manual operation ends and switches them off, the minute
// count, the access-level rules and the mirrored hand settings outside manual operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "control/controller_state.h"
#include "control/manual_operation.h"
#include "core/configuration.h"
#include "core/scheduler.h"
#include "core/sysvar/variable_access.h"
#include "plant_fixture.h"

namespace {

constexpr uint16_t kInstaller = 1;

class ManualOperationTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&MAN_OP_task});
        variable.ACCESS_LEVEL = kInstaller;
    }

    static void Pass() { Run({&MAN_OP_task}); }

    static void Enter(uint8_t minutes)
    {
        variable.MAN_OP_TIME = minutes;
        Pass();
    }
};

// An output manual operation concerns: whether it is switched off when manual operation starts
// and ends, and whether the module that owns it leaves an installer's setting alone meanwhile. The
// others are driven in manual operation too: the compressor relays still stop for a block, an
// alarm or a missing start permission, the additional heat works the heater stages and signals
// from its own hand setting, and the buzzer sounds for alerts.
struct HandSetOutput {
    uint16_t id;
    const char* name;
    bool cleared;
    bool left_alone;
};
#define BY_HAND(name) {ID_##name, #name, true, true}
#define DRIVEN(name) {ID_##name, #name, true, false}
#define NOT_CLEARED(name) {ID_##name, #name, false, true}
const HandSetOutput kHandSetOutputs[] = {
    DRIVEN(COMPRESSOR_E21_E1), DRIVEN(COMPRESSOR_E22_E1), DRIVEN(COMPRESSOR_E23_E1), DRIVEN(COMPRESSOR_E24_E1),
    BY_HAND(CIRCULATION_E11_G1_DIGITAL), BY_HAND(CIRCULATION_E21_G2_DIGITAL), BY_HAND(CIRCULATION_E22_G2_DIGITAL),
    BY_HAND(CIRCULATION_E23_G2_DIGITAL), BY_HAND(CIRCULATION_E24_G2_DIGITAL), BY_HAND(CIRCULATION_E41_G6_DIGITAL),
    BY_HAND(CIRCULATION_E41_G7A_DIGITAL), BY_HAND(CIRCULATION_E41_G7B_DIGITAL), BY_HAND(D_VALVE_E21_Q21),
    BY_HAND(D_VALVE_E22_Q21), BY_HAND(D_VALVE_E23_Q21), BY_HAND(D_VALVE_E24_Q21), BY_HAND(DHW_E41_Q40),
    BY_HAND(FOURWAY_VALVE_E21_Q31), BY_HAND(FOURWAY_VALVE_E22_Q31), BY_HAND(FOURWAY_VALVE_E23_Q31),
    BY_HAND(FOURWAY_VALVE_E24_Q31), BY_HAND(CRANKCASE_HEATER_E21_E111), BY_HAND(CRANKCASE_HEATER_E22_E111),
    BY_HAND(CRANKCASE_HEATER_E23_E111), BY_HAND(CRANKCASE_HEATER_E24_E111), BY_HAND(HEATING_CABLE_E21_E112),
    BY_HAND(HEATING_CABLE_E22_E112), BY_HAND(HEATING_CABLE_E23_E112), BY_HAND(HEATING_CABLE_E24_E112),
    DRIVEN(HW_BUZZER), BY_HAND(HW_COOLING_FAN), BY_HAND(HW_POOL_VALVE_CLOSE), BY_HAND(HW_POOL_VALVE_OPEN),
    DRIVEN(ADDITIONAL_E73_E1_RELAYS), DRIVEN(ADDITIONAL_E73_E1_TRIACS), DRIVEN(ADDITIONAL_E73_E2_RELAYS),
    DRIVEN(ADDITIONAL_E73_E2_TRIACS), DRIVEN(ADDITIONAL_E73_E3_RELAYS), DRIVEN(ADDITIONAL_E73_E3_TRIACS),
    DRIVEN(ADDITIONAL_E73_E4_RELAYS), DRIVEN(ADDITIONAL_E73_E4_TRIACS), DRIVEN(ADDITIONAL_E71_E1_E1),
    DRIVEN(ADDITIONAL_E41_E1_E1), DRIVEN(HW_ADDITIONAL_VALVE_CLOSE), DRIVEN(HW_ADDITIONAL_VALVE_OPEN),
    DRIVEN(ADDITIONAL_SIGNAL_NORMAL), DRIVEN(ADDITIONAL_SIGNAL), DRIVEN(ADDITIONAL_SIGNAL_LIMITATION),
    DRIVEN(ADDITIONAL_ELECTRIC_SIGNAL_1), DRIVEN(ADDITIONAL_ELECTRIC_SIGNAL_2), DRIVEN(ADDITIONAL_ELECTRIC_SIGNAL_3),
    DRIVEN(ADDITIONAL_ELECTRIC_SIGNAL_4), BY_HAND(MAN_OP_TILLSKOTT), BY_HAND(MAN_OP_MIXING_VALVE_OPEN_GLOBAL),
    BY_HAND(MAN_OP_MIXING_VALVE_CLOSE_GLOBAL), BY_HAND(MAN_OP_MIXING_VALVE_G4_GLOBAL),
    BY_HAND(MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL),
    NOT_CLEARED(CIRCULATION_E21_G3_DIGITAL), NOT_CLEARED(CIRCULATION_E22_G3_DIGITAL),
    NOT_CLEARED(CIRCULATION_E23_G3_DIGITAL), NOT_CLEARED(CIRCULATION_E24_G3_DIGITAL),
    NOT_CLEARED(CIRCULATION_E71_G71_DIGITAL), NOT_CLEARED(CIRCULATION_E72_G71_DIGITAL),
};
#undef BY_HAND
#undef DRIVEN
#undef NOT_CLEARED

// The fixed-temperature plants' diverting valves stand at the accumulator whatever runs, and
// manual operation leaves them there rather than switching them to heating for a pass.
bool AtTheAccumulator(uint16_t id)
{
    constexpr uint16_t kValves[] = {ID_D_VALVE_E21_Q21, ID_D_VALVE_E22_Q21, ID_D_VALVE_E23_Q21, ID_D_VALVE_E24_Q21};
    return CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE) && std::ranges::find(kValves, id) != std::end(kValves);
}

// Manual operation switches its outputs off when it starts and when it ends, and meanwhile each
// module that owns one of those set by hand leaves the installer's setting alone: the scheduler
// runs every configuration's tasks over hand settings (the G71 outputs inverted on A/W plants).
// A module not built yet brings its tasks into the configurations' lists, and so into this test,
// when it comes.
TEST_F(ManualOperationTest, HandSettingsStandThroughEveryTaskUntilManualOperationEnds)
{
    variable.SETUP_COMPLETED = 1;
    variable.CIRCULATION_E71_G71_DIGITAL_INVERT = 1;
    variable.CIRCULATION_E72_G71_DIGITAL_INVERT = 1;
    const auto set_all_by_hand = [] {
        for (const HandSetOutput& output : kHandSetOutputs) {
            VARIABLE_Set(output.id, 1);
        }
    };
    const auto expect_switched_off = [](const char* when) {
        for (const HandSetOutput& output : kHandSetOutputs) {
            EXPECT_EQ(VARIABLE_Get(output.id), output.cleared && !AtTheAccumulator(output.id) ? 0 : 1)
                << output.name << " " << when;
        }
    };
    for (uint8_t configuration = 0; configuration < CONFIGURATION_COUNT; ++configuration) {
        SCOPED_TRACE(testing::Message() << "configuration " << +configuration);
        Configure(configuration);
        SCHEDULER_Init();
        set_all_by_hand();
        Enter(30);
        expect_switched_off("on entering");

        variable.CONTROLLER_STATE = DT_HANDKORNING;  // as the state machine follows MAN_OP
        // A turn in which manual operation switches off again what the state before left, then
        // three full turns over the hand settings: an output turned over on every turn shows after
        // an odd number.
        const int turn = SCHEDULER_task_lists[configuration].count + SCHEDULER_GLOBAL_TASK_COUNT + 1;
        for (int pass = 0; pass < turn; ++pass) {
            SCHEDULER_Run();
        }
        set_all_by_hand();
        for (int pass = 0; pass < 3 * turn; ++pass) {
            SCHEDULER_Run();
        }
        for (const HandSetOutput& output : kHandSetOutputs) {
            if (output.left_alone) {
                EXPECT_EQ(VARIABLE_Get(output.id), 1) << output.name << " set by hand";
            }
        }

        variable.MAN_OP_TIME = 0;
        Pass();
        expect_switched_off("on leaving");
        SCHEDULER_Exit();
    }
}

// The freeze guard overrides manual operation and drives the plant itself (in the modulated plant
// under the manual state): manual operation's start leaves its compressor running (stopped, it
// would start again within seconds), and manual operation switches the outputs off once it has the
// plant, when the freeze guard ends, as often as that comes.
TEST_F(ManualOperationTest, TheFreezeGuardKeepsItsOutputsUntilTheStateMachineTakesManualOperationIn)
{
    variable.FREEZEGUARD = 1;
    variable.CONTROLLER_STATE = DT_FREEZEGUARD;
    variable.COMPRESSOR_E21_E1 = 1;
    Enter(30);
    EXPECT_EQ(+variable.MAN_OP, 1);
    EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 1) << "under the freeze guard";
    variable.CONTROLLER_STATE = DT_HANDKORNING;  // the modulated plant's state machine
    Pass();
    EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 1) << "under the freeze guard, in the manual state";
    for (int round = 0; round < 2; ++round) {
        variable.FREEZEGUARD = 0;
        variable.CONTROLLER_STATE = DT_HANDKORNING;
        Pass();
        EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 0) << "the freeze guard over, round " << round;
        variable.FREEZEGUARD = 1;
        variable.CONTROLLER_STATE = DT_FREEZEGUARD;
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
    }
    variable.MAN_OP_TIME = 0;
    Pass();
    EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 1) << "manual operation left under the freeze guard";
}

// Outside manual operation every pass restarts the minute, so the first one counts in full.
TEST_F(ManualOperationTest, OneMinuteEndsOnThePassAfterItsSixtiethSecond)
{
    AdvanceSeconds(30, {&MAN_OP_task});
    Enter(1);
    AdvanceSeconds(59, {&MAN_OP_task});
    EXPECT_EQ(+variable.MAN_OP_TIME, 1);
    EXPECT_EQ(+variable.MAN_OP, 1);
    AdvanceSeconds(1, {&MAN_OP_task});
    EXPECT_EQ(+variable.MAN_OP_TIME, 0);
    EXPECT_EQ(+variable.MAN_OP, 0);
}

TEST_F(ManualOperationTest, TimeStandsAtTheFactoryLevelAndInARigRun)
{
    const struct {
        uint16_t access_level;
        uint8_t rig_run;
        int minutes_left;
    } cases[] = {{1, 0, 8}, {2, 0, 8}, {3, 0, 10}, {7, 0, 10}, {1, 1, 10}};
    for (const auto& c : cases) {
        variable.ACCESS_LEVEL = c.access_level;
        variable.RIGGKORNING = c.rig_run;
        Enter(10);
        AdvanceSeconds(120, {&MAN_OP_task});
        EXPECT_EQ(+variable.MAN_OP_TIME, c.minutes_left) << "access level " << c.access_level << ", rig run "
                                                          << +c.rig_run;
        variable.MAN_OP_TIME = 0;
        Pass();
    }
}

TEST_F(ManualOperationTest, CustomerLevelEndsManualOperationAndTheRigRun)
{
    Enter(10);
    variable.RIGGKORNING = 1;
    variable.CIRCULATION_E11_G1_DIGITAL = 1;
    variable.ACCESS_LEVEL = 0;
    Pass();
    EXPECT_EQ(+variable.MAN_OP, 0);
    EXPECT_EQ(+variable.MAN_OP_TIME, 0);
    EXPECT_EQ(+variable.RIGGKORNING, 0);
    EXPECT_EQ(+variable.CIRCULATION_E11_G1_DIGITAL, 0);
}

TEST_F(ManualOperationTest, HandSettingsFollowTheHeatAndTheMixingValveUntilEntered)
{
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 35;
    variable.MIXING_VALVE_VALVEOPEN_GLOBAL = 1;
    variable.MIXING_VALVE_PUMP_G41_GLOBAL = 1;
    variable.MV_PID_ACTUAL_GLOBAL = 456;
    Pass();
    EXPECT_EQ(+variable.MAN_OP_TILLSKOTT, 1);
    EXPECT_EQ(+variable.MAN_OP_MIXING_VALVE_OPEN_GLOBAL, 1);
    EXPECT_EQ(+variable.MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, 0);
    EXPECT_EQ(+variable.MAN_OP_MIXING_VALVE_G4_GLOBAL, 1);
    EXPECT_EQ(+variable.MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL, 45);

    Enter(5);
    EXPECT_EQ(+variable.MAN_OP_TILLSKOTT, 0);
    EXPECT_EQ(+variable.ADDITIONAL_ELECTRIC_SIGNAL_1, 0);
    EXPECT_EQ(+variable.MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL, 0);
    variable.MAN_OP_TILLSKOTT = 1;
    Pass();
    EXPECT_EQ(+variable.MAN_OP_TILLSKOTT, 1) << "set by hand";
}

}  // namespace
