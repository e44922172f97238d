// Manual operation beyond its check suite: the hand settings of every output standing through the
// tasks of every configuration until manual operation ends and switches them off, the minute
// count, the access-level rules and the mirrored hand settings outside manual operation.
#include <gtest/gtest.h>

#include <cstdint>

#include "control/controller_state.h"
#include "control/manual_operation.h"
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

// An output an installer may set by hand, and whether manual operation switches it off when it
// starts and ends.
struct HandSetOutput {
    uint16_t id;
    const char* name;
    bool cleared;
};
#define CLEARED(name) {ID_##name, #name, true}
#define KEPT(name) {ID_##name, #name, false}
const HandSetOutput kHandSetOutputs[] = {
    CLEARED(COMPRESSOR_E21_E1), CLEARED(COMPRESSOR_E22_E1), CLEARED(COMPRESSOR_E23_E1), CLEARED(COMPRESSOR_E24_E1),
    CLEARED(CIRCULATION_E11_G1_DIGITAL), CLEARED(CIRCULATION_E21_G2_DIGITAL), CLEARED(CIRCULATION_E22_G2_DIGITAL),
    CLEARED(CIRCULATION_E23_G2_DIGITAL), CLEARED(CIRCULATION_E24_G2_DIGITAL), CLEARED(CIRCULATION_E41_G6_DIGITAL),
    CLEARED(CIRCULATION_E41_G7A_DIGITAL), CLEARED(CIRCULATION_E41_G7B_DIGITAL), CLEARED(D_VALVE_E21_Q21),
    CLEARED(D_VALVE_E22_Q21), CLEARED(D_VALVE_E23_Q21), CLEARED(D_VALVE_E24_Q21), CLEARED(DHW_E41_Q40),
    CLEARED(FOURWAY_VALVE_E21_Q31), CLEARED(FOURWAY_VALVE_E22_Q31), CLEARED(FOURWAY_VALVE_E23_Q31),
    CLEARED(FOURWAY_VALVE_E24_Q31), CLEARED(CRANKCASE_HEATER_E21_E111), CLEARED(CRANKCASE_HEATER_E22_E111),
    CLEARED(CRANKCASE_HEATER_E23_E111), CLEARED(CRANKCASE_HEATER_E24_E111), CLEARED(HEATING_CABLE_E21_E112),
    CLEARED(HEATING_CABLE_E22_E112), CLEARED(HEATING_CABLE_E23_E112), CLEARED(HEATING_CABLE_E24_E112),
    CLEARED(HW_BUZZER), CLEARED(HW_COOLING_FAN), CLEARED(HW_POOL_VALVE_CLOSE), CLEARED(HW_POOL_VALVE_OPEN),
    CLEARED(ADDITIONAL_E73_E1_RELAYS), CLEARED(ADDITIONAL_E73_E1_TRIACS), CLEARED(ADDITIONAL_E73_E2_RELAYS),
    CLEARED(ADDITIONAL_E73_E2_TRIACS), CLEARED(ADDITIONAL_E73_E3_RELAYS), CLEARED(ADDITIONAL_E73_E3_TRIACS),
    CLEARED(ADDITIONAL_E73_E4_RELAYS), CLEARED(ADDITIONAL_E73_E4_TRIACS), CLEARED(ADDITIONAL_E71_E1_E1),
    CLEARED(ADDITIONAL_E41_E1_E1), CLEARED(HW_ADDITIONAL_VALVE_CLOSE), CLEARED(HW_ADDITIONAL_VALVE_OPEN),
    CLEARED(ADDITIONAL_SIGNAL_NORMAL), CLEARED(ADDITIONAL_SIGNAL), CLEARED(ADDITIONAL_SIGNAL_LIMITATION),
    CLEARED(ADDITIONAL_ELECTRIC_SIGNAL_1), CLEARED(ADDITIONAL_ELECTRIC_SIGNAL_2),
    CLEARED(ADDITIONAL_ELECTRIC_SIGNAL_3), CLEARED(ADDITIONAL_ELECTRIC_SIGNAL_4), CLEARED(MAN_OP_TILLSKOTT),
    CLEARED(MAN_OP_MIXING_VALVE_OPEN_GLOBAL), CLEARED(MAN_OP_MIXING_VALVE_CLOSE_GLOBAL),
    CLEARED(MAN_OP_MIXING_VALVE_G4_GLOBAL), CLEARED(MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL),
    KEPT(CIRCULATION_E21_G3_DIGITAL), KEPT(CIRCULATION_E22_G3_DIGITAL), KEPT(CIRCULATION_E23_G3_DIGITAL),
    KEPT(CIRCULATION_E24_G3_DIGITAL), KEPT(CIRCULATION_E71_G71_DIGITAL), KEPT(CIRCULATION_E72_G71_DIGITAL),
};
#undef CLEARED
#undef KEPT

// Manual operation switches its outputs off when it starts and when it ends, and meanwhile each
// module that owns one leaves the installer's setting alone: the scheduler runs every
// configuration's tasks over hand settings (the G71 outputs inverted on A/W plants). A module not
// built yet brings its tasks into the configurations' lists, and so into this test, when it comes.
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
            EXPECT_EQ(VARIABLE_Get(output.id), output.cleared ? 0 : 1) << output.name << " " << when;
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
        set_all_by_hand();
        // Three full turns: an output turned over on every turn shows after an odd number.
        const int turn = SCHEDULER_task_lists[configuration].count + SCHEDULER_GLOBAL_TASK_COUNT + 1;
        for (int pass = 0; pass < 3 * turn; ++pass) {
            SCHEDULER_Run();
        }
        for (const HandSetOutput& output : kHandSetOutputs) {
            EXPECT_EQ(VARIABLE_Get(output.id), 1) << output.name << " set by hand";
        }

        variable.MAN_OP_TIME = 0;
        Pass();
        expect_switched_off("on leaving");
        SCHEDULER_Exit();
    }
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
