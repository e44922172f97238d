// Operating statistics: operating times, starts and energy, month by month.
#pragma once

#include <cstdint>

#include "core/task.h"

// {STATISTICS_Init, the variant's run entry, STATISTICS_Exit}: each variant also stores its own
// counters besides the degree days and the compressors.
extern const TaskDescriptor STATISTICS_TaskElectrAdd;    // electric additional heat
extern const TaskDescriptor STATISTICS_TaskOP;           // external heat source
extern const TaskDescriptor STATISTICS_TaskContactor;    // contactors
extern const TaskDescriptor STATISTICS_TaskElectrAddHz;  // electric additional heat and E21 output sums

// One electric heater board: its presence, output signal (tenths of a percent), the unit it
// serves (0 none, 1..4 = E21..E24) and its energy accumulator (Wh, the fraction carried over).
struct StatisticsHeater {
    uint16_t connected;
    uint16_t signal;
    uint16_t compressor;
    float* energy;
};

constexpr int STATISTICS_HEATER_COUNT = 4;
constexpr int STATISTICS_UNIT_COUNT = 4;

extern const StatisticsHeater STATISTICS_HeaterRecord[STATISTICS_HEATER_COUNT];
extern float STATISTICS_heater_energy[STATISTICS_HEATER_COUNT];
inline auto& STATISTICS_energy = STATISTICS_heater_energy;
// The energy accumulator of the modulated plant's heater in E21's flow (Wh, the fraction carried
// over).
extern float STATISTICS_unit_heater_energy;

// DATE_MIN of the last ten-minute store, and the DATE_MONTH and DATE_YEAR the counters were last
// stored for: the next store rolls the month when the clock shows another month or year, whether
// the clock reached it by itself or the user set it.
extern uint8_t STATISTICS_last_store_minute;
extern uint8_t STATISTICS_last_month;
extern uint8_t STATISTICS_last_year;
// The compressor outputs of E21..E24 seen by the previous start count.
extern uint8_t STATISTICS_compressor_was_on[STATISTICS_UNIT_COUNT];

// The outdoor temperatures of the day being summed for the degree days; it outlives the
// task's init and exit (day 0: no day yet).
struct StatisticsDegreeDay {
    uint8_t day;
    int32_t sum;
    uint8_t count;
};
extern StatisticsDegreeDay STATISTICS_degree_day;

// The calendar hour of the last ten-minute store (year, month, day and hour): a clock set to land on
// the minute last stored, in another hour, day, month or year, skips no store.
extern uint32_t STATISTICS_last_store_hour;

// The month the stored this-month counters belong to, kept in an otherwise unused byte of the
// EEPROM so that a month that changed while the controller was off is still rolled.
constexpr uint16_t STATISTICS_EEPROM_MONTH_ADDR = 0x3FFD;

void STATISTICS_Init();
void STATISTICS_Exit();
void STATISTICS_RunElectrAdd();
void STATISTICS_RunOP();
void STATISTICS_RunContactor();
void STATISTICS_RunElectrAddHz();

// Every second: a sample at each tenth second.
void STATISTICS_SecondTick();
// The ten-second sample of operating times, output sums and heater energy.
void STATISTICS_Sample();
// Every run pass: the degree-day sum and the compressor starts.
void STATISTICS_Update();
void STATISTICS_CountDegreeDays();
void STATISTICS_CountCompressorStarts();
// True once in each minute that is a multiple of 10, in every hour.
bool STATISTICS_IsStoreMinute();

// The ten-minute stores; a month change first moves this month's values to last month.
void STATISTICS_StoreDegreeDays(bool month_changed);
void STATISTICS_StoreCompressor(bool month_changed);
void STATISTICS_StoreElectrAdd(bool month_changed);
void STATISTICS_StoreOP(bool month_changed);
void STATISTICS_StoreContactor(bool month_changed);
void STATISTICS_StoreCompressorHz(bool month_changed);

// The resets the variable-changed hook requests; each clears its counters and stores them.
void STATISTICS_Reset();
void STATISTICS_ResetMonth();
void STATISTICS_ResetCompressor();
void STATISTICS_ResetElectrAdd();
void STATISTICS_ResetOP();
void STATISTICS_ResetContactor();
void STATISTICS_ResetST();
void STATISTICS_ResetSTCompressor();
void STATISTICS_ResetSTCompressorStart();
void STATISTICS_ResetSTElectrAdd();
void STATISTICS_ResetSTOP();
void STATISTICS_ResetSTContactor();
