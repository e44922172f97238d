// The millisecond tick table.
#include "core/rti.h"

// Keeps a fixed table of callbacks in which null marks a free slot, and calls the filled slots in
// slot order on each dispatch. Handlers are found by comparing function pointers, and init empties
// the table, so it must run before anything registers.
RtiHandler RTI_handlers[RTI_HANDLER_COUNT];
uint32_t RTI_tick_period = RTI_TICK_MILLISECONDS;

void RTI_Init()
{
    for (RtiHandler& slot : RTI_handlers) {
        slot = nullptr;
    }
}

uint8_t RTI_AddHandler(RtiHandler handler)
{
    // The search goes on past the first gap, as the handler may already sit in a later slot.
    uint8_t free_slot = RTI_HANDLER_COUNT;
    for (uint8_t slot = 0; slot < RTI_HANDLER_COUNT; ++slot) {
        if (RTI_handlers[slot] == handler) {
            return slot;
        }
        if (RTI_handlers[slot] == nullptr && free_slot == RTI_HANDLER_COUNT) {
            free_slot = slot;
        }
    }
    if (free_slot < RTI_HANDLER_COUNT) {
        RTI_handlers[free_slot] = handler;
    }
    return free_slot;
}

void RTI_RemoveHandler(RtiHandler handler)
{
    for (RtiHandler& slot : RTI_handlers) {
        if (slot == handler) {
            slot = nullptr;
            return;
        }
    }
}

void RTI_Dispatch()
{
    for (RtiHandler handler : RTI_handlers) {
        if (handler != nullptr) {
            handler();
        }
    }
}

uint32_t RTI_GetTickPeriod()
{
    return RTI_tick_period;
}

uint32_t RTI_GetFrequency()
{
    return 1000;
}

bool RTI_TakeSecond(uint32_t& accumulator)
{
    if (accumulator < RTI_GetFrequency()) {
        return false;
    }
    // The remainder stays for the next second: 1008 leaves 8.
    accumulator -= RTI_GetFrequency();
    return true;
}
