// Key events: the event queue, its listeners and the key polling with auto-repeat.
#include "core/keyevent.h"

#include "core/keyboard.h"

// Turns polled key states into events in a small ring and hands them on in two stages.
// KEYEVENT_PollTick and KEYEVENT_PollKnob compare or read the raw state and queue through
// KEYEVENT_Put; KEYEVENT_Dispatch then offers the events to the listeners, and KEYEVENT_Get
// returns what they leave. Put clears the dispatched flag and Dispatch sets it, so the main loop
// must dispatch before it reads. Put also stamps the tick of the last event, whichever its source,
// and the auto-repeat of Plus and Minus counts from that stamp.
KeyEventQueue KEYEVENT_queue{};
KeyEventListener KEYEVENT_listeners[KEYEVENT_LISTENER_COUNT]{};

namespace {

// A key whose edges become a press and a release event.
struct EdgeKey {
    uint8_t mask;
    uint32_t press;
    uint32_t release;
};

// The keys without repeat, in the order their edges are queued within one tick.
constexpr EdgeKey kEdgeKeys[] = {
    {KEYBOARD_KEY_ONOFF, KEYEVENT_ONOFF_PRESS, KEYEVENT_ONOFF_RELEASE},
    {KEYBOARD_KEY_INFO, KEYEVENT_INFO_PRESS, KEYEVENT_INFO_RELEASE},
    {KEYBOARD_KEY_ESCAPE, KEYEVENT_ESCAPE_PRESS, KEYEVENT_ESCAPE_RELEASE},
    {KEYBOARD_KEY_MODE, KEYEVENT_MODE_PRESS, KEYEVENT_MODE_RELEASE},
    {KEYBOARD_KEY_MENU, KEYEVENT_MENU_PRESS, KEYEVENT_MENU_RELEASE},
};
constexpr int kEdgeKeyCount = sizeof kEdgeKeys / sizeof kEdgeKeys[0];

// Kept out of kEdgeKeys because these two also need polling while the mask stays the same.
constexpr EdgeKey kPlus{KEYBOARD_KEY_PLUS, KEYEVENT_PLUS_PRESS, KEYEVENT_PLUS_RELEASE};
constexpr EdgeKey kMinus{KEYBOARD_KEY_MINUS, KEYEVENT_MINUS_PRESS, KEYEVENT_MINUS_RELEASE};

bool dispatched = true;
bool knob_down = false;
bool plus_down = false;
bool minus_down = false;
bool edge_key_down[kEdgeKeyCount]{};
uint8_t previous_mask = 0;
bool repeating = false;  // shared by Plus and Minus
uint32_t tick_count = 0;
uint32_t last_event_tick = 0;

// Slots run 0 to 4, so the one after 4 is 0.
uint8_t NextSlot(uint8_t slot)
{
    return static_cast<uint8_t>((slot + 1) % KEYEVENT_QUEUE_SLOTS);
}

// Equal indices mean empty, so a full ring must keep one slot free to look different.
bool QueueEmpty()
{
    return KEYEVENT_queue.read == KEYEVENT_queue.write;
}

// The caller must have checked that the queue is not empty.
uint32_t PopOldest()
{
    const uint32_t event = KEYEVENT_queue.events[KEYEVENT_queue.read];
    KEYEVENT_queue.read = NextSlot(KEYEVENT_queue.read);
    return event;
}

void PollKnobButton()
{
    const bool pressed = KEYBOARD_GetKnobButton() != 0;
    if (!pressed && knob_down) {
        // The key state changes even when a full queue drops the event, so a lost edge is not
        // queued again.
        KEYEVENT_Put(KEYEVENT_KNOB_RELEASE);
        knob_down = false;
    } else if (pressed && !knob_down) {
        KEYEVENT_Put(KEYEVENT_KNOB_PRESS);
        knob_down = true;
    }
}

// Plus or Minus: a press on the edge, repeated while held, a release on the way up.
void PollRepeatingKey(const EdgeKey& key, bool& down, uint8_t mask, uint16_t ticks_since_event)
{
    const bool pressed = (mask & key.mask) != 0;
    if (pressed && !down) {
        KEYEVENT_Put(key.press);
        down = true;
        // The flag is shared, so a new press also puts the other key, if held, back to the long
        // delay.
        repeating = false;
    } else if (pressed) {
        // Each put restarts the count: a press at tick 100 repeats at 145, then at 150 and 155, if
        // no other event comes between.
        if (!repeating && ticks_since_event >= KEYEVENT_REPEAT_DELAY_TICKS) {
            repeating = true;
            KEYEVENT_Put(key.press);
        } else if (repeating && ticks_since_event >= KEYEVENT_REPEAT_INTERVAL_TICKS) {
            KEYEVENT_Put(key.press);
        }
    } else if (down) {
        repeating = false;
        down = false;
        KEYEVENT_Put(key.release);
    }
}

void PollEdgeKeys(uint8_t mask)
{
    for (int i = 0; i < kEdgeKeyCount; ++i) {
        const bool pressed = (mask & kEdgeKeys[i].mask) != 0;
        if (!pressed && edge_key_down[i]) {
            KEYEVENT_Put(kEdgeKeys[i].release);
            edge_key_down[i] = false;
        } else if (pressed && !edge_key_down[i]) {
            KEYEVENT_Put(kEdgeKeys[i].press);
            edge_key_down[i] = true;
        }
    }
}

}  // namespace

void KEYEVENT_Init()
{
    KEYEVENT_queue = KeyEventQueue{};
    tick_count = 0;
    last_event_tick = 0;
    repeating = false;
    dispatched = true;
    for (KeyEventListener& listener : KEYEVENT_listeners) {
        listener = nullptr;
    }
    knob_down = plus_down = minus_down = false;
    for (bool& down : edge_key_down) {
        down = false;
    }
    previous_mask = 0;
    // Comes last: the driver clears its raw state too, so it agrees with the key states cleared
    // above, and starts the polling.
    KEYBOARD_Init(KEYEVENT_PollTick);
}

void KEYEVENT_PollTick()
{
    PollKnobButton();
    const uint8_t mask = KEYBOARD_GetKeys();
    ++tick_count;
    // Taken once for both keys, so an event queued for Plus does not reset the wait of Minus in
    // the same tick. The unsigned subtraction stays right when tick_count wraps.
    const auto ticks_since_event = static_cast<uint16_t>(tick_count - last_event_tick);
    PollRepeatingKey(kPlus, plus_down, mask, ticks_since_event);
    PollRepeatingKey(kMinus, minus_down, mask, ticks_since_event);
    // Plus and Minus are polled before this return because a held key repeats without any change
    // of the mask.
    if (mask == previous_mask) {
        return;
    }
    previous_mask = mask;
    PollEdgeKeys(mask);
}

void KEYEVENT_PollKnob()
{
    const int8_t steps = KEYBOARD_ReadKnob();
    // One step of KEYBOARD_TurnKnob(1) reads as -1 and gives left; a turn by 255 reads as 1 and
    // gives right.
    if (steps < 0) {
        KEYEVENT_Put(KEYEVENT_KNOB_LEFT);
    } else if (steps > 0) {
        KEYEVENT_Put(KEYEVENT_KNOB_RIGHT);
    }
}

void KEYEVENT_Put(uint32_t event)
{
    // The write slot is free even when 4 events wait. With read 0 and write 4, the event goes into
    // slot 4, write wraps to 0, meets read and is set back to 4.
    KEYEVENT_queue.events[KEYEVENT_queue.write] = event;
    KEYEVENT_queue.write = NextSlot(KEYEVENT_queue.write);
    if (KEYEVENT_queue.write == KEYEVENT_queue.read) {
        // The ring already held 4: this event is dropped and its slot reused by the next.
        KEYEVENT_queue.write = static_cast<uint8_t>((KEYEVENT_queue.write + KEYEVENT_QUEUE_SLOTS - 1) %
                                                    KEYEVENT_QUEUE_SLOTS);
    }
    // A dropped event also restarts the repeat wait and calls for a new dispatch.
    last_event_tick = tick_count;
    dispatched = false;
}

void KEYEVENT_Dispatch()
{
    // Set before the listeners run: one that queues an event clears it again, and KEYEVENT_Get
    // then waits for the next dispatch.
    dispatched = true;
    while (!QueueEmpty()) {
        const uint32_t event = KEYEVENT_queue.events[KEYEVENT_queue.read];
        bool consumed = false;
        // The first empty entry ends the search, so the list must have no gaps.
        for (int i = 0; i < KEYEVENT_LISTENER_COUNT && KEYEVENT_listeners[i] != nullptr && !consumed; ++i) {
            consumed = KEYEVENT_listeners[i](event) != 0;
        }
        if (!consumed) {
            // The refused event stays at the head and holds back the later ones. If KEYEVENT_Get
            // does not take it, the next dispatch offers it again.
            return;
        }
        PopOldest();
    }
}

uint32_t KEYEVENT_Get()
{
    if (QueueEmpty() || !dispatched) {
        return KEYEVENT_NONE;
    }
    return PopOldest();
}

// Takes the first free entry, so listeners are asked in the order they were added; false when all
// entries are taken.
bool KEYEVENT_AddListener(KeyEventListener listener)
{
    for (KeyEventListener& slot : KEYEVENT_listeners) {
        if (slot == nullptr) {
            slot = listener;
            return true;
        }
    }
    return false;
}

bool KEYEVENT_RemoveListener(KeyEventListener listener)
{
    // A null would otherwise match a free entry and count as removed.
    if (listener == nullptr) {
        return false;
    }
    for (int i = 0; i < KEYEVENT_LISTENER_COUNT; ++i) {
        if (KEYEVENT_listeners[i] == listener) {
            // Moving the later listeners down keeps their order and closes the gap that would end
            // the dispatch early: A, B, C without A becomes B, C, null.
            for (int j = i; j + 1 < KEYEVENT_LISTENER_COUNT; ++j) {
                KEYEVENT_listeners[j] = KEYEVENT_listeners[j + 1];
            }
            KEYEVENT_listeners[KEYEVENT_LISTENER_COUNT - 1] = nullptr;
            return true;
        }
    }
    return false;
}

// Reads the driver's present state, whatever events are still waiting.
bool KEYEVENT_IsKeyDown(uint8_t mask)
{
    if (mask == 0) {
        return KEYBOARD_GetKnobButton() != 0;
    }
    return (KEYBOARD_GetKeys() & mask) != 0;
}
