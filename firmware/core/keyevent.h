// Key events: turns the keyboard's raw state into a small queue of press, release and knob
// events, with auto-repeat for Plus and Minus, and offers them to up to three listeners
// before the active screen reads what is left.
#pragma once

#include <cstdint>

enum KeyEvent : uint32_t {
    KEYEVENT_KNOB_LEFT = 0,
    KEYEVENT_KNOB_RIGHT = 1,
    KEYEVENT_KNOB_PRESS = 2,
    KEYEVENT_KNOB_RELEASE = 3,
    KEYEVENT_INFO_PRESS = 4,
    KEYEVENT_INFO_RELEASE = 5,
    KEYEVENT_ESCAPE_PRESS = 6,
    KEYEVENT_ESCAPE_RELEASE = 7,
    KEYEVENT_PLUS_PRESS = 8,
    KEYEVENT_PLUS_RELEASE = 9,
    KEYEVENT_MINUS_PRESS = 10,
    KEYEVENT_MINUS_RELEASE = 11,
    KEYEVENT_ONOFF_PRESS = 12,
    KEYEVENT_ONOFF_RELEASE = 13,
    KEYEVENT_MODE_PRESS = 14,
    KEYEVENT_MODE_RELEASE = 15,
    KEYEVENT_MENU_PRESS = 16,
    KEYEVENT_MENU_RELEASE = 17,
    KEYEVENT_NONE = 18,
};

// A listener returns non-zero when it consumed the event.
using KeyEventListener = int (*)(uint32_t event);

constexpr int KEYEVENT_QUEUE_SLOTS = 5;  // one slot stays free: at most 4 events wait
constexpr int KEYEVENT_LISTENER_COUNT = 3;

// Ticks of the millisecond handler from the last queued event to the first repeat of a held
// Plus or Minus key, and between later repeats.
constexpr uint16_t KEYEVENT_REPEAT_DELAY_TICKS = 45;
constexpr uint16_t KEYEVENT_REPEAT_INTERVAL_TICKS = 5;

struct KeyEventQueue {
    uint32_t events[KEYEVENT_QUEUE_SLOTS];
    uint8_t read;
    uint8_t write;
};

extern KeyEventQueue KEYEVENT_queue;
extern KeyEventListener KEYEVENT_listeners[KEYEVENT_LISTENER_COUNT];

// Empties queue and listeners, clears the key states and starts the keyboard driver with
// KEYEVENT_PollTick as its millisecond handler.
void KEYEVENT_Init();
// The millisecond handler: knob button, Plus/Minus with repeat, then the other keys' edges.
void KEYEVENT_PollTick();
// Main-loop step: one knob event per pass, whatever the number of steps.
void KEYEVENT_PollKnob();
// Queues an event; an event that finds 4 waiting is lost.
void KEYEVENT_Put(uint32_t event);
// Main-loop step: offers the waiting events to the listeners, oldest first, until one is not
// consumed.
void KEYEVENT_Dispatch();
// The oldest waiting event, removed; KEYEVENT_NONE when none waits or when an event was queued
// since the last dispatch.
uint32_t KEYEVENT_Get();
bool KEYEVENT_AddListener(KeyEventListener listener);
bool KEYEVENT_RemoveListener(KeyEventListener listener);
// Mask 0 asks for the knob button; otherwise whether any key of the mask is down.
bool KEYEVENT_IsKeyDown(uint8_t mask);
