// Key events: the queue that holds four, Plus/Minus repeat timing, knob steps, key order and
// the listeners.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../firmware_reset.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/rti.h"

namespace {

// Drives the key and knob input of the firmware and checks which events come out, in what order
// and on which tick. Key changes become events when RTI_Dispatch runs a tick, and knob steps when
// KEYEVENT_PollKnob reads their count, while some tests queue events directly. Drain then
// dispatches and reads the way the active screen does. Keys, queue and listeners are global, so
// the base reset and KEYEVENT_Init come before each test.
class KeyEvents : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        KEYEVENT_Init();
    }

    // What the active screen reads after a dispatch.
    static std::vector<uint32_t> Drain()
    {
        // Without this dispatch KEYEVENT_Get would return KEYEVENT_NONE for events queued since
        // the last one.
        KEYEVENT_Dispatch();
        std::vector<uint32_t> events;
        for (uint32_t event = KEYEVENT_Get(); event != KEYEVENT_NONE; event = KEYEVENT_Get()) {
            events.push_back(event);
        }
        return events;
    }
};

TEST_F(KeyEvents, AKeyNumberOutsideOneToSevenIsReportedAndChangesNoKey)
{
    // The highest valid key stays held, so a bad number that pressed or released some key would
    // show in the key state.
    KEYBOARD_PressKey(KEYBOARD_KEY_COUNT);
    const uint8_t no_keys[] = {0, KEYBOARD_KEY_COUNT + 1, 255};
    for (uint8_t key : no_keys) {
        KEYBOARD_PressKey(key);
        KEYBOARD_ReleaseKey(key);
    }
    EXPECT_EQ(KEYBOARD_GetKeys(), KEYBOARD_KEY_MINUS);
    // Three bad numbers, each pressed and released, give six reports.
    EXPECT_EQ(TakeReports(), std::vector<std::string>(6, "assert key >= 1 && key <= KEYBOARD_KEY_COUNT"));
}

TEST_F(KeyEvents, QueueHoldsFourAndAFreshEventHidesTheQueueUntilDispatch)
{
    for (uint32_t event : {KEYEVENT_INFO_PRESS, KEYEVENT_INFO_RELEASE, KEYEVENT_MODE_PRESS, KEYEVENT_MODE_RELEASE,
                           KEYEVENT_MENU_PRESS}) {
        KEYEVENT_Put(event);
    }
    EXPECT_EQ(KEYEVENT_Get(), KEYEVENT_NONE);  // queued since the last dispatch
    // Five events were put; the fifth, the Menu press, found the queue full and is lost, and the
    // older four stay.
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{KEYEVENT_INFO_PRESS, KEYEVENT_INFO_RELEASE, KEYEVENT_MODE_PRESS,
                                              KEYEVENT_MODE_RELEASE}));
    // The lost event's slot is reused: the queue goes on working.
    KEYEVENT_Put(KEYEVENT_ESCAPE_PRESS);
    EXPECT_EQ(Drain(), std::vector<uint32_t>{KEYEVENT_ESCAPE_PRESS});
}

TEST_F(KeyEvents, HeldPlusRepeatsAfter45TicksThenEvery5)
{
    KEYBOARD_PressKey(6);
    std::vector<std::pair<int, uint32_t>> seen;
    for (int tick = 1; tick <= 62; ++tick) {
        RTI_Dispatch();
        // Draining on every tick ties each event to the tick that queued it.
        for (uint32_t event : Drain()) {
            seen.emplace_back(tick, event);
        }
    }
    KEYBOARD_ReleaseKey(6);
    RTI_Dispatch();
    for (uint32_t event : Drain()) {
        seen.emplace_back(63, event);
    }
    // The press at tick 1 repeats at 1 + 45 = 46, then at 51, 56 and 61; the next would be due at
    // 66, but the key is released for tick 63.
    const std::vector<std::pair<int, uint32_t>> expected = {
        {1, KEYEVENT_PLUS_PRESS},  {46, KEYEVENT_PLUS_PRESS}, {51, KEYEVENT_PLUS_PRESS},
        {56, KEYEVENT_PLUS_PRESS}, {61, KEYEVENT_PLUS_PRESS}, {63, KEYEVENT_PLUS_RELEASE},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(KeyEvents, AnyQueuedEventRestartsTheRepeatSpacing)
{
    KEYBOARD_PressKey(7);
    for (int tick = 1; tick <= 40; ++tick) {
        RTI_Dispatch();
    }
    Drain();  // the press of tick 1
    KEYBOARD_TurnKnob(1);
    KEYEVENT_PollKnob();  // queued at tick 40
    std::vector<int> presses;
    for (int tick = 41; tick <= 90; ++tick) {
        RTI_Dispatch();
        for (uint32_t event : Drain()) {
            if (event == KEYEVENT_MINUS_PRESS) {
                presses.push_back(tick);
            }
        }
    }
    // Undisturbed, the press of tick 1 would repeat at 46. The knob event at tick 40 starts the
    // wait again, so the first repeat comes at 40 + 45 = 85 and the next at 90.
    EXPECT_EQ(presses, (std::vector<int>{85, 90}));
}

TEST_F(KeyEvents, KnobStepsBetweenPassesGiveOneEvent)
{
    // As a signed byte 255 is -1, so the three turns add up to -3; only the direction reaches the
    // event, not the number of steps.
    KEYBOARD_TurnKnob(255);
    KEYBOARD_TurnKnob(255);
    KEYBOARD_TurnKnob(255);
    KEYEVENT_PollKnob();
    KEYEVENT_PollKnob();  // the rest of the count went with the first read
    EXPECT_EQ(Drain(), std::vector<uint32_t>{KEYEVENT_KNOB_RIGHT});
    KEYBOARD_TurnKnob(2);
    KEYEVENT_PollKnob();
    EXPECT_EQ(Drain(), std::vector<uint32_t>{KEYEVENT_KNOB_LEFT});
}

TEST_F(KeyEvents, KeysOfOneTickQueueInFixedOrderReleaseBeforePress)
{
    KEYBOARD_PressKey(2);  // Mode
    KEYBOARD_PressKey(3);  // Info
    KEYBOARD_PressKnob();
    RTI_Dispatch();
    // The keys were pressed as Mode, Info, knob, yet the events follow the fixed key order.
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{KEYEVENT_KNOB_PRESS, KEYEVENT_INFO_PRESS, KEYEVENT_MODE_PRESS}));
    EXPECT_TRUE(KEYEVENT_IsKeyDown(0));
    // One held key of the mask is enough: Info is down, Menu is not.
    EXPECT_TRUE(KEYEVENT_IsKeyDown(KEYBOARD_KEY_INFO | KEYBOARD_KEY_MENU));
    EXPECT_FALSE(KEYEVENT_IsKeyDown(KEYBOARD_KEY_MENU));
    KEYBOARD_ReleaseKey(2);
    KEYBOARD_PressKey(1);  // On/Off
    RTI_Dispatch();
    RTI_Dispatch();  // nothing changed: no event
    // The order goes by key first, so the On/Off press precedes the release of Mode.
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{KEYEVENT_ONOFF_PRESS, KEYEVENT_MODE_RELEASE}));
}

// The listeners are plain functions without a context argument, so they log their calls here; the
// test clears it before use.
std::vector<int> offered;

int ListenerA(uint32_t) { offered.push_back(0); return 0; }
int ListenerB(uint32_t event) { offered.push_back(1); return event == KEYEVENT_INFO_PRESS; }
int ListenerC(uint32_t) { offered.push_back(2); return 0; }

TEST_F(KeyEvents, ListenersConsumeInOrderAndAnUnconsumedEventWaitsForTheScreen)
{
    offered.clear();
    EXPECT_TRUE(KEYEVENT_AddListener(ListenerA));
    EXPECT_TRUE(KEYEVENT_AddListener(ListenerB));
    EXPECT_TRUE(KEYEVENT_AddListener(ListenerC));
    EXPECT_FALSE(KEYEVENT_AddListener(ListenerA));
    KEYEVENT_Put(KEYEVENT_INFO_PRESS);
    KEYEVENT_Put(KEYEVENT_MENU_PRESS);
    KEYEVENT_Put(KEYEVENT_INFO_PRESS);
    // The first is consumed by B; the second passes all three and stops the dispatch.
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{KEYEVENT_MENU_PRESS, KEYEVENT_INFO_PRESS}));
    // B consumes the first Info press, so C is not asked. Menu passes 0, 1, 2 and ends the
    // dispatch, so the second Info press is offered to nobody and reaches the screen although B
    // would consume it.
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 0, 1, 2}));

    EXPECT_TRUE(KEYEVENT_RemoveListener(ListenerA));
    EXPECT_FALSE(KEYEVENT_RemoveListener(ListenerA));
    // Removing A moves the later listeners down one slot, keeping their order and leaving the
    // freed slot null.
    EXPECT_EQ(KEYEVENT_listeners[0], &ListenerB);
    EXPECT_EQ(KEYEVENT_listeners[1], &ListenerC);
    EXPECT_EQ(KEYEVENT_listeners[2], nullptr);
}

}  // namespace
