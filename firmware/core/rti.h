// The millisecond tick table: the host's periodic tick calls a few registered handlers, and
// each handler learns from the tick period how much controller time one call stands for.
#pragma once

#include <cstdint>

using RtiHandler = void (*)();

constexpr uint8_t RTI_HANDLER_COUNT = 7;

// The host calls the tick table every 16 ms of real time.
constexpr uint32_t RTI_TICK_MILLISECONDS = 16;

extern RtiHandler RTI_handlers[RTI_HANDLER_COUNT];
// Controller milliseconds per RTI_Dispatch call: RTI_TICK_MILLISECONDS times the time factor,
// written by the host.
extern uint32_t RTI_tick_period;

void RTI_Init();
// The slot already holding the handler, else the first empty one; RTI_HANDLER_COUNT when the
// table is full (nothing is registered then).
uint8_t RTI_AddHandler(RtiHandler handler);
void RTI_RemoveHandler(RtiHandler handler);
void RTI_Dispatch();
uint32_t RTI_GetTickPeriod();
// Milliseconds per second: what every second-counting handler compares its accumulator with.
uint32_t RTI_GetFrequency();

// Takes one whole second out of a handler's millisecond accumulator; false when it holds less.
bool RTI_TakeSecond(uint32_t& accumulator);
