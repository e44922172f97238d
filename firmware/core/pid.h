// PID channels: modules that drive a continuous output register a record on one of five
// channels, and every registered channel that is not held takes one step each second.
#pragma once

#include <cstdint>

#include "core/sysvar/packed_ptr.h"

constexpr uint8_t PID_CHANNEL_COUNT = 5;

// A channel's record; it belongs to the registering module, the channel only points to it.
// The inputs are usually system variables, read where they stand.
struct pid_struct {
    PackedPtr<int16_t> max_value;     // upper end of the output range
    PackedPtr<int16_t> min_value;     // lower end of the output range
    PackedPtr<uint16_t> P;            // gain in tenths: percent of the range per kelvin
    PackedPtr<uint16_t> I;            // integral time in tenths of a second; 0 switches it off
    PackedPtr<uint16_t> D;            // derivative time in tenths of a second
    PackedPtr<int16_t> measurement;   // tenths of a degree
    PackedPtr<int16_t> setpoint;      // tenths of a degree
    float output;                     // in the units of the range
    float output_prev;                // the integrating state
    float error;                      // kelvin, last step
    float error_prev;                 // kelvin, the step before
    uint8_t hold;                     // 1: output frozen, error tracked
};

extern pid_struct* PID_channel[PID_CHANNEL_COUNT];

// Empty every channel and add / remove the one-second step.
void PID_Init();
void PID_Exit();

// Stores the record on the channel and clears its state. A bad channel or an absent member
// is reported and registers nothing; a minimum above the maximum is reported only.
void PID_Register(uint8_t channel, pid_struct* record);
void PID_Unregister(uint8_t channel);
// The channel's output rounded half up; 0 for a bad or empty channel.
int32_t PID_GetOutput(uint8_t channel);
// Starting output of a registered channel, e.g. a compressor's start-up frequency.
void PID_Preset(uint8_t channel, int16_t value);
void PID_Hold(uint8_t channel);
void PID_Release(uint8_t channel);
uint8_t PID_IsHeld(uint8_t channel);

// One second: held channels track their error, the others take a step.
void PID_Tick();
// One step of the velocity-form controller in percent of the output range.
void PID_Calculate(pid_struct* record);
