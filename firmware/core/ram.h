// The modules' own state in the controller's RAM, as program start leaves it. A power cut loses it
// all: the next power-up starts every module afresh. What the hardware keeps through a power cut
// (the EEPROM and flash images, the clock, the scheduler's run positions) is not part of it, nor is
// what each module's init sets up again at power-up (timers, alerts, tick handlers, PID channels).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

// Every module's own state back to its start, as the hardware's RAM comes up at power-up.
void RAM_PowerUp();

// An object, or each of an array's, back to its value-initialised start.
template <typename T>
void RAM_Clear(T& object)
{
    object = T{};
}

template <typename T, size_t N>
void RAM_Clear(T (&objects)[N])
{
    std::fill(std::begin(objects), std::end(objects), T{});
}
