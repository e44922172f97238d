// PID channels in the controller's float arithmetic: products with 0.1 and 0.01 are formed
// in extended precision and stored as float, as the controller's own results rely on.
#include "core/pid.h"

#include "core/datetime.h"
#include "hal/hal.h"

// Runs up to five PID controllers, each on a record its owner registers. PID_Tick goes through the
// channels: a held one only follows its error, the others go through PID_Calculate, which adds a
// change to the previous output. That makes output_prev the integrator, and PID_Preset can set it.
// Settings and readings are fetched through the record's pointers at each step, so these must stay
// valid while the record is registered. PID_Init empties the channels and so must come before any
// registration.
pid_struct* PID_channel[PID_CHANNEL_COUNT];

namespace {

// Where the channel checks report from: the controller's own module path and lines.
constexpr const char* PID_SOURCE = "..\\Common\\Controller\\PID";
constexpr int REGISTER_LINE = 51;
constexpr int UNREGISTER_LINE = 62;
constexpr int GET_OUTPUT_LINE = 68;
constexpr int PRESET_LINE = 74;

// The literals are doubles, so these constants carry a double's rounding; a long double literal
// could change the last bits of the results.
constexpr long double TENTH = 0.1;
constexpr long double HUNDREDTH = 0.01;

bool ChannelChecked(uint8_t channel, int line)
{
    if (channel < PID_CHANNEL_COUNT) {
        return true;
    }
    HAL_ReportAssert("channel < PID_CHANNEL_COUNT", PID_SOURCE, line);
    return false;
}

// Looks up a channel without reporting; hold and release on a bad or empty channel therefore do
// nothing.
pid_struct* Registered(uint8_t channel)
{
    return channel < PID_CHANNEL_COUNT ? PID_channel[channel] : nullptr;
}

float ErrorOf(const pid_struct& record)
{
    // Positive when the measurement is below the setpoint: 215 against 200 gives 1.5 kelvin.
    return static_cast<float>((*record.setpoint - *record.measurement) * TENTH);
}

void EmptyChannels()
{
    for (pid_struct*& slot : PID_channel) {
        slot = nullptr;
    }
}

}  // namespace

void PID_Init()
{
    EmptyChannels();
    DATETIME_AddTickHandler(PID_Tick);
}

void PID_Exit()
{
    EmptyChannels();
    DATETIME_RemoveTickHandler(PID_Tick);
}

void PID_Register(uint8_t channel, pid_struct* record)
{
    // Checked first, because the range test below reads through two of these pointers.
    const bool complete = record->P != nullptr && record->I != nullptr && record->D != nullptr &&
                          record->measurement != nullptr && record->setpoint != nullptr &&
                          record->min_value != nullptr && record->max_value != nullptr;
    const bool usable = channel < PID_CHANNEL_COUNT && complete;
    if (!usable || *record->min_value > *record->max_value) {
        HAL_ReportAssert("channel < PID_CHANNEL_COUNT && pid_struct->P != NULL && pid_struct->I != NULL && "
                         "pid_struct->D != NULL && pid_struct->measurement != NULL && "
                         "pid_struct->setpoint != NULL && *pid_struct->min_value <= *pid_struct->max_value",
                         PID_SOURCE, REGISTER_LINE);
    }
    if (!usable) {
        return;
    }
    PID_channel[channel] = record;
    // The output stays 0 until the first step or a preset, so PID_Preset must follow the
    // registration. With the errors at 0, the first step takes the whole error as a change.
    record->hold = 0;
    record->error = record->error_prev = 0.0f;
    record->output = record->output_prev = 0.0f;
}

void PID_Unregister(uint8_t channel)
{
    if (ChannelChecked(channel, UNREGISTER_LINE)) {
        PID_channel[channel] = nullptr;
    }
}

int32_t PID_GetOutput(uint8_t channel)
{
    if (!ChannelChecked(channel, GET_OUTPUT_LINE) || PID_channel[channel] == nullptr) {
        return 0;
    }
    return static_cast<int32_t>(static_cast<double>(PID_channel[channel]->output) + 0.5);
}

void PID_Preset(uint8_t channel, int16_t value)
{
    pid_struct* record = Registered(channel);
    if (record == nullptr) {
        HAL_ReportAssert("channel < PID_CHANNEL_COUNT && PID_channel[channel] != NULL", PID_SOURCE, PRESET_LINE);
        return;
    }
    // Both are set because the next step starts from output_prev. The value is not limited here;
    // that step brings it into the range.
    record->output = record->output_prev = value;
}

void PID_Hold(uint8_t channel)
{
    if (pid_struct* record = Registered(channel)) {
        record->hold = 1;
    }
}

void PID_Release(uint8_t channel)
{
    if (pid_struct* record = Registered(channel)) {
        record->hold = 0;
    }
}

uint8_t PID_IsHeld(uint8_t channel)
{
    const pid_struct* record = Registered(channel);
    return record != nullptr ? record->hold : 0;
}

void PID_Tick()
{
    for (pid_struct* record : PID_channel) {
        if (record == nullptr) {
            continue;
        }
        if (record->hold) {
            // With both errors up to date, the first step after release sees only the change since
            // the last held tick, not a jump built up during the hold.
            record->error = record->error_prev = ErrorOf(*record);
        } else {
            PID_Calculate(record);
        }
    }
}

void PID_Calculate(pid_struct* record)
{
    const float e = ErrorOf(*record);
    const float e1 = record->error;
    const float e2 = record->error_prev;
    const float kp = static_cast<float>(*record->P * TENTH);
    const float ti = static_cast<float>(*record->I * TENTH);
    const float td = static_cast<float>(*record->D * TENTH);
    const float hi = *record->max_value;
    const float lo = *record->min_value;
    const float range = hi - lo;
    // The history moves on before the early return below, so it stays current even with an empty
    // range.
    record->error_prev = e1;
    record->error = e;
    if (range == 0.0f) {
        // No range to work in: the output is the one value allowed.
        record->output = record->output_prev = lo;
        return;
    }
    // The second difference of the error: a steady rise such as 1, 2, 3 gives 3 - 4 + 1 = 0.
    const float derivative = static_cast<float>((static_cast<long double>(e) - 2.0L * e1 + e2) * td);
    // One second's share of the integral; the test avoids dividing by an integral time of 0.
    const float integral = ti > 0.0f ? static_cast<float>(static_cast<long double>(e) / ti) : 0.0f;
    // Works in percent of the range. With limits 20 and 70, previous output 45, kp 5, ti 10, td 0
    // and the error going from 1.0 to 1.5, it is 50 + 10 * (0.5 + 0.15) = 56.5 percent, an output
    // of 48.25.
    float percent = static_cast<float>((static_cast<long double>(record->output_prev) - lo) * 100 / range +
                                       (static_cast<long double>(kp) * 100 / range) *
                                           ((static_cast<long double>(e) - e1) + integral + derivative));
    if (percent > 100.0f) {
        percent = 100.0f;
    }
    // Written as a negation so that a NaN also ends at 0, which a plain test for below 0 would let
    // through.
    if (!(percent >= 0.0f)) {
        percent = 0.0f;
    }
    // The limited value is what the next step starts from, so the integral cannot build up beyond
    // either end.
    record->output = record->output_prev =
        static_cast<float>(lo + static_cast<long double>(range) * percent * HUNDREDTH);
}
