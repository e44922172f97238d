// Board presence: counters refreshed by frames and emptied by the tick, expected-board masks,
// and the connection alerts they drive.
#include "communication_fixture.h"
#include "core/alert/alertlog.h"
#include "core/communication/communication_presence.h"
#include "core/ram.h"
#include "core/sysvar/sysvar_eeprom.h"

namespace {

// Drives the counters by hand: a frame refreshes them, a tick takes a second off, and a restart
// registers the alerts of another configuration.
class Presence : public CommunicationFixture {
protected:
    // The frame is processed at once, without an output pass or a tick, so a test sees just what
    // the reception changed.
    static void Frame(unsigned type, unsigned node, unsigned reg = 0)
    {
        Receive(CANID_Make(type, node, reg), {0});
        COMMUNICATION_ProcessReceived();
    }

    static void Ticks(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            COMMUNICATION_BoardTimeoutTick();
        }
    }

    // The exit has to come before the new configuration is set, as it removes the alerts
    // registered under the old one; the start then registers those of the new one and presets the
    // counters of the boards it expects.
    static void Restart(uint8_t configuration)
    {
        COMMUNICATION_Exit();
        variable.CONFIGURATION = configuration;
        COMMUNICATION_Init();
    }
};

TEST_F(Presence, AFrameRefreshesItsBoardAndRecordsItAsExpected)
{
    variable.IOB2741_SUB_COOLING_CONNECTED = 0;
    variable.ACCESSORIES_CONNECTED_BITMASK = 0;
    // Node 1 of the cooling type is the sub-cooling board. Its frame fills the counter, sets bit 4
    // in the mask and stores the mask, so the board is still expected after the controller
    // restarts.
    Frame(BOARD_IOB2741_COOLING, 1);
    EXPECT_EQ(+variable.IOB2741_SUB_COOLING_CONNECTED, COMMUNICATION_board_timeout);
    EXPECT_EQ(+variable.ACCESSORIES_CONNECTED_BITMASK, 1 << 4);
    EXPECT_EQ(SYSVAR_Read(ID_ACCESSORIES_CONNECTED_BITMASK), 1 << 4);

    // For this board a frame does one thing more: it also sets the acknowledgement of its sensor.
    variable.SLN317C_CONNECTED_BITMASK = 0;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 0;
    Frame(BOARD_SLN317C, 0);
    EXPECT_EQ(+variable.SLN317C_CONNECTED_BITMASK, 1);
    EXPECT_EQ(+variable.SENSORS_E11_T5_ACKNOWLEDGED, 1);

    // Two ways of refreshing are told apart by starting from 200, which is above the time-out.
    // This counter is overwritten and drops to the time-out, while the add-on board's keeps the
    // larger value, so a longer preset survives a frame.
    variable.KDM5238_CONNECTED = 200;
    Frame(BOARD_KDM5238, 3);
    EXPECT_EQ(+variable.KDM5238_CONNECTED, COMMUNICATION_board_timeout) << "set, not raised";
    variable.KDM4471_3_CONNECTED = 200;
    Frame(BOARD_KDM4471, 2);
    EXPECT_EQ(+variable.KDM4471_3_CONNECTED, 200) << "raised, never lowered";
}

// A board heard since the power-up and silent now is lost: what its list carries is from before
// it fell silent. One never heard is not while no board has been heard (none on the bus, as in a
// check run), nor is one whose other list is present; the module restarted for a configuration
// keeps what it heard, a power-up forgets it, and a board silent since the power-up is lost once
// the others have answered and the time-out has run.
TEST_F(Presence, ABoardHeardAndFallenSilentIsLostUntilItIsHeardAgain)
{
    Restart(1);
    const uint32_t e21_t8 = COMMUNICATION_ListsCarrying(ID_SENSORS_E21_T8);
    ASSERT_NE(e21_t8 & (1u << 5), 0u) << "the L/W base board's list";
    // Empties the counter that the start preset, so that only the missing first frame keeps the
    // board from counting as lost.
    variable.IOB37702_1_LW_CONNECTED = 0;
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "never heard";
    Frame(BOARD_IOB37702_LW, 0);
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "present";
    // The frame set the counter to the time-out, so exactly that many ticks bring it to 0.
    Ticks(COMMUNICATION_board_timeout);
    ASSERT_EQ(+variable.IOB37702_1_LW_CONNECTED, 0);
    EXPECT_TRUE(COMMUNICATION_BoardsLost(e21_t8));
    Restart(1);
    // The restart presets the counter again, and while it runs the board passes for present. Four
    // ticks use it up, and the memory of the earlier frame makes the board lost once more.
    Ticks(4);
    EXPECT_TRUE(COMMUNICATION_BoardsLost(e21_t8)) << "across the module's restart, once its preset has run";
    // Being lost is judged over all lists that carry the value: one present list is enough to deny
    // it, even while the base board stays silent.
    variable.IOBK27_CONNECTED = 10;
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "another list carrying it present";
    variable.IOBK27_CONNECTED = 0;
    Frame(BOARD_IOB37702_LW, 0);
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "heard again";
    // The counter is emptied first. The board was heard before, so without the power-up it would
    // be lost here, and the next check shows that the power-up forgot it.
    variable.IOB37702_1_LW_CONNECTED = 0;
    RAM_PowerUp();
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "forgotten at a power-up";
    // From this frame on the bus is known to work. The base board has sent nothing since the
    // power-up, yet it becomes lost when a full time-out has passed.
    Frame(BOARD_KDM4471, 0);
    EXPECT_FALSE(COMMUNICATION_BoardsLost(e21_t8)) << "another board heard, the time-out not yet run";
    Ticks(COMMUNICATION_board_timeout);
    EXPECT_TRUE(COMMUNICATION_BoardsLost(e21_t8)) << "silent since the power-up while another board answered";
}

TEST_F(Presence, BaseBoardsUseTheirOwnCountersUntilConfigured)
{
    // Without a configuration the type and node of a frame pick the counter, so node 1 fills the
    // second and node 3 the fourth of its type. Nothing is recorded as expected and no start is
    // counted.
    Restart(255);
    variable.IOB37702_CONNECTED_BITMASK = 0;
    // The count is compared with its value at the beginning, as earlier starts may already be in
    // it.
    const uint8_t boots = variable.IOB37702_BOOT_COUNT;
    Frame(BOARD_IOB37702_LW, 1);
    Frame(BOARD_IOB37702_AW_RE_COMP, 3);
    EXPECT_EQ(+variable.IOB37702_2_LW_CONNECTED, COMMUNICATION_board_timeout);
    EXPECT_EQ(+variable.IOB37702_4_AW_RE_COMP_CONNECTED, COMMUNICATION_board_timeout);
    EXPECT_EQ(+variable.IOB37702_CONNECTED_BITMASK, 0);
    Frame(BOARD_IOB37702_LW, 0, CAN_REGISTER_ANNOUNCEMENT);
    EXPECT_EQ(+variable.IOB37702_BOOT_COUNT, boots);

    Restart(2);
    // The same frame now also sets bit 1 of the mask, and the second alert slot watches this
    // board's counter. The announcement raises the start count by one.
    Frame(BOARD_IOB37702_LW, 1);
    EXPECT_EQ(COMMUNICATION_base_board_alerts[1].counter, &variable.IOB37702_2_LW_CONNECTED);
    EXPECT_EQ(+variable.IOB37702_CONNECTED_BITMASK, 1 << 1);
    Frame(BOARD_IOB37702_LW, 0, CAN_REGISTER_ANNOUNCEMENT);
    EXPECT_EQ(+variable.IOB37702_BOOT_COUNT, boots + 1);
}

// Every base board announces its start as the first liquid/water base board: the announcement
// counts the start and makes no board present, so that a first base board without power does not
// look present while another board starts.
TEST_F(Presence, AnAnnouncementCountsAStartAndMakesNoBoardPresent)
{
    for (const uint8_t configuration : {uint8_t{255}, uint8_t{2}}) {
        SCOPED_TRACE(+configuration);
        Restart(configuration);
        variable.IOB37702_CONNECTED_BITMASK = 0;
        // Cleared after the restart, which may have preset it. An ordinary frame from this address
        // would fill the counter again, so a 0 below shows that the announcement register is
        // treated differently.
        variable.IOB37702_1_LW_CONNECTED = 0;
        Frame(BOARD_IOB37702_LW, 0, CAN_REGISTER_ANNOUNCEMENT);
        EXPECT_EQ(+variable.IOB37702_1_LW_CONNECTED, 0);
        EXPECT_EQ(+variable.IOB37702_CONNECTED_BITMASK, 0);
    }
}

TEST_F(Presence, ASilentExpectedBoardRaisesItsAlertAndLeavesTheMaskOnceAcknowledged)
{
    variable.HW_SYSTEM_ON = 1;
    variable.KDM4471_CONNECTED_BITMASK = 0;
    Frame(BOARD_KDM4471, 2);
    ASSERT_EQ(variable.KDM4471_CONNECTED_BITMASK, 1 << 2);
    // The tick that empties the counter does not raise the alert yet; the next one does. The board
    // stays in the mask meanwhile, so it goes on being expected until somebody has seen the alert.
    Ticks(COMMUNICATION_board_timeout);
    EXPECT_EQ(+variable.KDM4471_3_CONNECTED, 0);
    EXPECT_FALSE(ALERT_IsActive(AlertID(89)));
    Ticks(1);
    EXPECT_TRUE(ALERT_IsActive(AlertID(89)));
    EXPECT_EQ(+variable.KDM4471_CONNECTED_BITMASK, 1 << 2);

    // Acknowledging alone does not drop the board. The following tick ends the alert, clears the
    // bit and stores the mask, so that a board taken out for good raises no alert after a restart.
    ALERT_Acknowledge(AlertID(89));
    Ticks(1);
    EXPECT_FALSE(ALERT_IsActive(AlertID(89)));
    EXPECT_EQ(+variable.KDM4471_CONNECTED_BITMASK, 0);
    EXPECT_EQ(SYSVAR_Read(ID_KDM4471_CONNECTED_BITMASK), 0);

    Frame(BOARD_KDM4471, 2);
    EXPECT_EQ(+variable.KDM4471_CONNECTED_BITMASK, 1 << 2) << "its next frame makes it expected again";
}

TEST_F(Presence, CountersRunDownWhileSwitchedOffButNoAlertChanges)
{
    // Switched off, the base board's counter runs from 2 to 0 and stays there for the other three
    // ticks, with no alert. The counter of the board expected through the mask does not move from
    // 1.
    variable.HW_SYSTEM_ON = 0;
    variable.IOB2741_CONNECTED_BITMASK = 1;
    variable.IOB2741_1_EXTERN_HEAT_CONNECTED = 1;
    variable.IOBK27_CONNECTED = 2;
    Ticks(5);
    EXPECT_EQ(+variable.IOBK27_CONNECTED, 0);
    EXPECT_FALSE(ALERT_IsActive(AlertID(82)));
    EXPECT_FALSE(ALERT_IsActive(AlertID(84)));
    EXPECT_EQ(+variable.IOB2741_1_EXTERN_HEAT_CONNECTED, 1) << "masked boards count only while on";
}

TEST_F(Presence, EachConfigurationExpectsItsBaseBoards)
{
    struct Case {
        uint8_t configuration;
        unsigned type;
        AlertID alert;
        uint8_t* counter;
    };
    const Case cases[] = {
        {0, BOARD_IOBK27, AlertID(82), &variable.IOBK27_CONNECTED},
        {1, BOARD_IOB37702_LW, AlertID(84), &variable.IOB37702_1_LW_CONNECTED},
        {4, BOARD_IOB37702_AW_COMP, AlertID(84), &variable.IOB37702_1_AW_COMP_CONNECTED},
        {5, BOARD_IOB37702_AW_HEAT, AlertID(86), &variable.IOB37702_1_AW_HEAT_CONNECTED},
        {7, BOARD_IOB37702_LW_RE, AlertID(84), &variable.IOB37702_1_LW_RE_CONNECTED},
        {9, BOARD_IOB37702_AW_RE_COMP, AlertID(84), &variable.IOB37702_1_AW_RE_COMP_CONNECTED},
        {10, BOARD_IOB37702_AW_RE_HEAT, AlertID(86), &variable.IOB37702_1_AW_RE_HEAT_CONNECTED},
    };
    variable.HW_SYSTEM_ON = 1;
    for (const Case& c : cases) {
        // The restart presets the counters, so the one under test is emptied afterwards; a single
        // tick is then enough to raise the alert.
        Restart(c.configuration);
        *c.counter = 0;
        Ticks(1);
        EXPECT_TRUE(ALERT_IsActive(c.alert)) << int(c.configuration);
        // One frame and one tick end the alert without an acknowledgement, because the board is
        // heard again. Only a board that stays silent has to be acknowledged.
        Frame(c.type, 0);
        EXPECT_EQ(*c.counter, COMMUNICATION_board_timeout) << int(c.configuration);
        Ticks(1);
        EXPECT_FALSE(ALERT_IsActive(c.alert)) << int(c.configuration);
    }
}

TEST_F(Presence, AirWaterRealEstateCompressorBoardsArePresentAndGetTheirOutputs)
{
    Restart(9);
    // Starts with no board present, so that the two frames below are what makes the real-estate
    // boards present.
    OnlyPresent({});
    variable.HW_SYSTEM_ON = 1;
    Frame(BOARD_IOB37702_AW_RE_COMP, 0);
    Frame(BOARD_IOB37702_AW_RE_HEAT, 0);
    Ticks(1);
    EXPECT_FALSE(ALERT_IsActive(AlertID(84)));
    TakeSent();
    // Makes the output pass due in the next run, after the frames sent so far have been thrown
    // away.
    COMMUNICATION_pass_countdown = 0;
    COMMUNICATION_Run();
    bool compressor_board_driven = false;
    for (const SentFrame& frame : TakeSent()) {
        // The compressor board must get at least one frame under its own type, and none may go out
        // under the liquid/water real-estate type.
        compressor_board_driven |= CANID_BoardType(frame.id) == BOARD_IOB37702_AW_RE_COMP;
        EXPECT_NE(CANID_BoardType(frame.id), static_cast<unsigned>(BOARD_IOB37702_LW_RE));
    }
    EXPECT_TRUE(compressor_board_driven);
}

// Two-slot configurations register alerts 84 and 85 only: base boards beyond those slots, seen
// now or recorded by an earlier real-estate configuration, are none of theirs.
TEST_F(Presence, OnlyTheConfigurationsBaseBoardSlotsAreExpected)
{
    variable.HW_SYSTEM_ON = 1;
    for (uint8_t configuration : {0, 1, 4}) {
        Restart(configuration);
        variable.IOB37702_CONNECTED_BITMASK = 0;
        // Nodes 2 and 3 belong to the third and fourth slots, which these configurations do not
        // have, so their frames leave the mask empty.
        Frame(BOARD_IOB37702_LW_RE, 2);
        Frame(BOARD_IOB37702_AW_RE_COMP, 3);
        EXPECT_EQ(+variable.IOB37702_CONNECTED_BITMASK, 0) << int(configuration);

        // All four boards are now marked as expected. The second slot's counter is filled and runs
        // out, the extra tick raising alert 85, which shows that the mask was followed. Alerts 279
        // and 280 stay silent, and bits 2 and 3 (0x0C) remain set.
        variable.IOB37702_CONNECTED_BITMASK = 0x0F;
        *COMMUNICATION_base_board_alerts[1].counter = COMMUNICATION_board_timeout;
        Ticks(COMMUNICATION_board_timeout + 1);
        EXPECT_FALSE(ALERT_IsActive(AlertID(279))) << int(configuration);
        EXPECT_FALSE(ALERT_IsActive(AlertID(280))) << int(configuration);
        EXPECT_TRUE(ALERT_IsActive(AlertID(85))) << int(configuration);
        EXPECT_EQ(variable.IOB37702_CONNECTED_BITMASK & 0x0C, 0x0C) << "kept for a real-estate configuration";
    }
}

TEST_F(Presence, TheFirstAddOnBoardIsAlwaysExpectedInSomeConfigurations)
{
    variable.HW_SYSTEM_ON = 1;
    // An empty counter is enough for alert 87 here, with no frame from the board before it.
    variable.KDM4471_1_CONNECTED = 0;
    Ticks(1);
    EXPECT_TRUE(ALERT_IsActive(AlertID(87)));

    // This brand with this configuration is an exception. The mask is cleared as well, since a
    // recorded board would be expected by that route and raise the alert all the same.
    variable.UI_BRAND = 4;
    variable.CONFIGURATION_HALVORN = 2;
    Restart(1);
    variable.KDM4471_1_CONNECTED = 0;
    variable.KDM4471_CONNECTED_BITMASK = 0;
    Ticks(1);
    EXPECT_FALSE(ALERT_IsActive(AlertID(87)));
}

TEST_F(Presence, PresetsReachOnlyTheExpectedBoards)
{
    // Bit 6 stands for the seventh circuit, which therefore gets the preset. The pool board's bit
    // is not set, so its counter stays 0. The first add-on board and the base board need no bit in
    // these two masks.
    variable.IOB2741_CONNECTED_BITMASK = 1 << 6;
    variable.ACCESSORIES_CONNECTED_BITMASK = 0;
    variable.IOB2741_POOL_CONNECTED = 0;
    COMMUNICATION_SetBoardTimeouts(255);
    EXPECT_EQ(+variable.IOBK27_CONNECTED, 255);
    EXPECT_EQ(+variable.IOB2741_7_EXTERN_HEAT_CONNECTED, 255);
    EXPECT_EQ(+variable.KDM4471_1_CONNECTED, 255);
    EXPECT_EQ(*COMMUNICATION_base_board_alerts[0].counter, 255);
    EXPECT_EQ(+variable.IOB2741_POOL_CONNECTED, 0);
}

TEST_F(Presence, TheModuleRegistersItsAlertsForTheConfigurationAndRemovesThemAgain)
{
    struct Case {
        uint8_t configuration;
        AlertID alert;
        uint16_t text;  // 0: not registered
        uint8_t category;
    };
    const Case cases[] = {
        {7, AlertID(81), 2288, ALERT_CATEGORY_M},
        {7, AlertID(91), 706, ALERT_CATEGORY_M},
        {7, AlertID(124), 1067, ALERT_CATEGORY_M},
        {7, AlertID(125), 0, 0},
        {7, AlertID(280), 1649, ALERT_CATEGORY_M},
        {7, AlertID(98), 2188, ALERT_CATEGORY_M},
        {7, AlertID(329), 3747, ALERT_CATEGORY_Z},
        {4, AlertID(84), 707, ALERT_CATEGORY_M},
        {4, AlertID(279), 0, 0},
    };
    // A text of 0 means that the configuration did not register the alert: 280 exists under
    // configuration 7, while 279 does not under 4, which has two base board slots. After the exit
    // the text must be 0 for each of them.
    for (const Case& c : cases) {
        Restart(c.configuration);
        EXPECT_EQ(ALERT_info[c.alert].TextTag, c.text) << int(c.configuration) << " " << c.alert;
        EXPECT_EQ(ALERT_info[c.alert].Category, c.category) << int(c.configuration) << " " << c.alert;
    }
    COMMUNICATION_Exit();
    for (const Case& c : cases) {
        EXPECT_EQ(ALERT_info[c.alert].TextTag, 0) << c.alert;
    }
    // Makes up for the exit above, so that the test ends with the module running.
    COMMUNICATION_Init();
}

}  // namespace
