// Operating statistics: the ten-second sample, the degree days and compressor starts of every
// run pass, the ten-minute store with its month roll, and the resets the user asks for.
#include "control/statistics.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>

#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"

float STATISTICS_heater_energy[STATISTICS_HEATER_COUNT];
float STATISTICS_unit_heater_energy;
uint8_t STATISTICS_last_store_minute;
uint8_t STATISTICS_last_month;
uint8_t STATISTICS_last_year;
uint8_t STATISTICS_compressor_was_on[STATISTICS_UNIT_COUNT];
StatisticsDegreeDay STATISTICS_degree_day;

uint32_t STATISTICS_last_store_hour;

#define HEATER(n)                                                                                          \
    StatisticsHeater                                                                                       \
    {                                                                                                      \
        ID_KDM4471_##n##_CONNECTED, ID_ADDITIONAL_ELECTRIC_SIGNAL_OUT_##n, ID_ADDITIONAL_CONNECTED_COMPRESSOR_##n, \
            &STATISTICS_heater_energy[n - 1]                                                               \
    }
const StatisticsHeater STATISTICS_HeaterRecord[STATISTICS_HEATER_COUNT] = {HEATER(1), HEATER(2), HEATER(3), HEATER(4)};
#undef HEATER

namespace {

constexpr uint32_t kSampleSeconds = 10;
constexpr uint8_t kStoreMinutes = 10;
constexpr uint32_t kHoursPerDay = 24;
// Spans of the calendar hour's key: each month and day number below its span.
constexpr uint32_t kMonthsPerYearKey = 13;
constexpr uint32_t kDaysPerMonthKey = 32;
constexpr uint32_t kWholeValve = 100;  // HW_POOL_VALVE: percent towards heating
constexpr double kFullSignal = 1000;    // a heater's signal: tenths of a percent
constexpr uint32_t kE21Number = 1;      // the unit a heater serves: 1..4 = E21..E24
constexpr uint16_t kUnitHeaterStages[] = {ID_ADDITIONAL_E73_E1_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS,
                                          ID_ADDITIONAL_E73_E3_RELAYS};

// A counter family: the total, this month, last month and the short-time value the user resets.
struct Family {
    uint16_t total;
    uint16_t this_month;
    uint16_t last_month;
    uint16_t short_time;
};

#define FAMILY(name, short_time_name) \
    Family { ID_##name, ID_##name##_THIS_MONTH, ID_##name##_LAST_MONTH, ID_##short_time_name }
#define UNIT_FAMILY(n, kind) FAMILY(STATS_E2##n##_COMPRESSOR_##kind, STATS_E2##n##_ST_COMPRESSOR_##kind)
#define SHARED_FAMILY(name) FAMILY(STATS_##name, STATS_ST_##name)

// A unit's compressor times and starts, in the order of their month roll.
enum UnitFamily : uint8_t {
    kTimeHeating,
    kTimeDhw,
    kTimePool,
    kStartsDhw,
    kStartsHeating,
    kStartsPool,
    kUnitFamilies,
};

// The output sums of E21's compressor: its output value added at every sample it runs.
struct OutputSums {
    Family heating;
    Family dhw;
};

constexpr OutputSums kOutputSums{UNIT_FAMILY(1, HZ_HEATING), UNIT_FAMILY(1, HZ_DHW)};

struct Unit {
    uint16_t compressor;       // output, 0 = off
    uint16_t valve;            // diverting valve, non-zero = hot water
    uint16_t pool_request;
    uint16_t heating_request;
    const OutputSums* output_sums;
    Family family[kUnitFamilies];
};

#define UNIT(n, output_sums)                                                                               \
    Unit                                                                                                   \
    {                                                                                                      \
        ID_COMPRESSOR_E2##n##_E1, ID_D_VALVE_E2##n##_Q21, ID_POOL_E2##n##_REQUEST, ID_HEATING_E2##n##_REQUEST, \
            output_sums,                                                                                   \
        {                                                                                                  \
            UNIT_FAMILY(n, HEATING), UNIT_FAMILY(n, DHW), UNIT_FAMILY(n, POOL), UNIT_FAMILY(n, START_DHW),  \
                UNIT_FAMILY(n, START_HEATING), UNIT_FAMILY(n, START_POOL)                                  \
        }                                                                                                  \
    }
constexpr Unit kUnits[STATISTICS_UNIT_COUNT] = {UNIT(1, &kOutputSums), UNIT(2, nullptr), UNIT(3, nullptr),
                                                UNIT(4, nullptr)};
#undef UNIT

constexpr Family kElectricHeating = SHARED_FAMILY(ELECTR_ADD_HEATING);
constexpr Family kElectricDhw = SHARED_FAMILY(ELECTR_ADD_DHW);
constexpr Family kElectricPool = SHARED_FAMILY(ELECTR_ADD_POOL);
constexpr Family kExternalHeating = SHARED_FAMILY(OP_HEATING);
constexpr Family kExternalDhw = SHARED_FAMILY(OP_DHW);
constexpr Family kContactor1 = SHARED_FAMILY(CONTACTOR_1);
constexpr Family kContactor2 = SHARED_FAMILY(CONTACTOR_2);

constexpr Family kElectric[] = {kElectricHeating, kElectricDhw, kElectricPool};
constexpr Family kExternal[] = {kExternalHeating, kExternalDhw};
constexpr Family kContactors[] = {kContactor1, kContactor2};
constexpr Family kOutputSumFamilies[] = {kOutputSums.dhw, kOutputSums.heating};

#undef SHARED_FAMILY
#undef UNIT_FAMILY
#undef FAMILY

// A family that counts the seconds an output is on; the contactors keep no short-time value.
struct TimedOutput {
    uint16_t output;
    Family family;
    bool short_time;
};

constexpr TimedOutput kTimedOutputs[] = {
    {ID_HW_CONTACTOR_1, kContactor1, false},
    {ID_HW_CONTACTOR_2, kContactor2, false},
    {ID_ADDITIONAL_E71_E1_E1, kExternalHeating, true},
    {ID_ADDITIONAL_E41_E1_E1, kExternalDhw, true},
};

// The degree-day base temperature of each month, January first.
constexpr uint16_t kBaseTemps[] = {
    ID_STATS_BASE_TEMP_JAN, ID_STATS_BASE_TEMP_FEB, ID_STATS_BASE_TEMP_MAR, ID_STATS_BASE_TEMP_APR,
    ID_STATS_BASE_TEMP_MAY, ID_STATS_BASE_TEMP_JUN, ID_STATS_BASE_TEMP_JUL, ID_STATS_BASE_TEMP_AUG,
    ID_STATS_BASE_TEMP_SEP, ID_STATS_BASE_TEMP_OCT, ID_STATS_BASE_TEMP_NOV, ID_STATS_BASE_TEMP_DEC,
};

// Set at init when the stored this-month counters belong to another month than the clock's.
bool month_roll_pending = false;

bool IsMonth(uint8_t month) { return month >= 1 && month <= 12; }

uint32_t Get(uint16_t id) { return static_cast<uint32_t>(VARIABLE_Get(id)); }

void Add(uint16_t id, uint32_t amount) { VARIABLE_Set(id, static_cast<int32_t>(Get(id) + amount)); }

void Clear(std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids) {
        VARIABLE_Set(id, 0);
    }
}

void ClearAndSave(std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids) {
        VARIABLE_Set(id, 0);
        SYSVAR_Save(id);
    }
}

void CountTotalAndMonth(const Family& family, uint32_t amount)
{
    Add(family.total, amount);
    Add(family.this_month, amount);
}

void Count(const Family& family, uint32_t amount)
{
    CountTotalAndMonth(family, amount);
    Add(family.short_time, amount);
}

void ClearFamily(const Family& family)
{
    Clear({family.total, family.this_month, family.last_month, family.short_time});
}

// This month becomes last month, which is saved, and this month starts from 0.
void Roll(const Family& family)
{
    VARIABLE_Set(family.last_month, VARIABLE_Get(family.this_month));
    SYSVAR_Save(family.last_month);
    VARIABLE_Set(family.this_month, 0);
}

void Save(const Family& family)
{
    SYSVAR_Save(family.total);
    SYSVAR_Save(family.this_month);
    SYSVAR_Save(family.short_time);
}

void Store(std::span<const Family> families, bool month_changed)
{
    if (month_changed) {
        std::for_each(families.begin(), families.end(), Roll);
    }
    std::for_each(families.begin(), families.end(), Save);
}

uint32_t PoolValvePercent() { return std::min<uint32_t>(variable.HW_POOL_VALVE, kWholeValve); }

bool DeliversHotWater(const Unit& unit) { return VARIABLE_Get(unit.valve) != 0; }

// Compressor time of each running unit, split between heating and pool by the pool valve while
// the pool board is there, and E21's output sums.
void SampleUnits()
{
    const bool pool_board = variable.IOB2741_POOL_CONNECTED != 0;
    const uint32_t valve = PoolValvePercent();
    const uint32_t heating_share = valve * kSampleSeconds / kWholeValve;
    const uint32_t pool_share = (kWholeValve - valve) * kSampleSeconds / kWholeValve;
    for (const Unit& unit : kUnits) {
        const uint32_t output = Get(unit.compressor);
        if (output == 0) {
            continue;
        }
        if (DeliversHotWater(unit)) {
            Count(unit.family[kTimeDhw], kSampleSeconds);
            if (unit.output_sums != nullptr) {
                Count(unit.output_sums->dhw, output);
            }
        } else if (pool_board) {
            Count(unit.family[kTimeHeating], heating_share);
            Count(unit.family[kTimePool], pool_share);
        } else {
            Count(unit.family[kTimeHeating], kSampleSeconds);
            if (unit.output_sums != nullptr) {
                Count(unit.output_sums->heating, output);
            }
        }
    }
}

void SampleTimedOutputs()
{
    for (const TimedOutput& timed : kTimedOutputs) {
        if (VARIABLE_Get(timed.output) == 0) {
            continue;
        }
        if (timed.short_time) {
            Count(timed.family, kSampleSeconds);
        } else {
            CountTotalAndMonth(timed.family, kSampleSeconds);
        }
    }
}

// Books the whole Wh of a heater's accumulator where its unit delivers: hot water, heating, or
// heating and pool by the pool valve (each part truncated). Returns the Wh booked.
uint32_t BookEnergy(uint32_t unit_number, float energy)
{
    const auto whole = static_cast<uint16_t>(energy);
    if (unit_number >= 1 && unit_number <= STATISTICS_UNIT_COUNT && DeliversHotWater(kUnits[unit_number - 1])) {
        Count(kElectricDhw, whole);
        return whole;
    }
    const uint32_t valve = PoolValvePercent();
    if (unit_number == 0 || valve == kWholeValve) {
        Count(kElectricHeating, whole);
        return whole;
    }
    const auto pool = static_cast<uint16_t>((kWholeValve - valve) * static_cast<double>(energy) / kWholeValve);
    const auto heating = static_cast<uint16_t>(valve * static_cast<double>(energy) / kWholeValve);
    Count(kElectricPool, pool);
    Count(kElectricHeating, heating);
    return static_cast<uint32_t>(pool) + heating;
}

// A heater's energy over ten seconds at `signal` (tenths of a percent) of the power per unit
// (tenths of a kW), in Wh, booked where unit `unit_number` delivers; the fraction stays for the
// next sample.
void AddHeaterEnergy(float& energy, double signal, uint32_t unit_number)
{
    const double sample = signal * variable.ADDITIONAL_TOTAL_POWER_PER_UNIT / 3600.0;
    energy = static_cast<float>(energy + sample);
    energy = static_cast<float>(energy - static_cast<double>(BookEnergy(unit_number, energy)));
}

// Each present heater board with a signal.
void SampleHeaters()
{
    if (variable.ADDITIONAL_SIGNAL_LIMITATION == 0) {
        return;
    }
    for (const StatisticsHeater& heater : STATISTICS_HeaterRecord) {
        const uint32_t signal = Get(heater.signal);
        if (VARIABLE_Get(heater.connected) == 0 || signal == 0) {
            continue;
        }
        AddHeaterEnergy(*heater.energy, signal, Get(heater.compressor));
    }
}

// The modulated plant's heater in E21's flow: each of its relay stages that is on gives a third
// of the power per unit.
void SampleUnitHeater()
{
    if (!CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED)) {
        return;
    }
    const auto stages_on = std::count_if(std::begin(kUnitHeaterStages), std::end(kUnitHeaterStages),
                                         [](uint16_t stage) { return VARIABLE_Get(stage) != 0; });
    if (stages_on != 0) {
        const double signal = static_cast<double>(stages_on) * kFullSignal / std::size(kUnitHeaterStages);
        AddHeaterEnergy(STATISTICS_unit_heater_energy, signal, kE21Number);
    }
}

UnitFamily StartFamily(const Unit& unit)
{
    if (DeliversHotWater(unit)) {
        return kStartsDhw;
    }
    if (VARIABLE_Get(unit.pool_request) != 0 && VARIABLE_Get(unit.heating_request) != 0) {
        return kStartsPool;
    }
    return kStartsHeating;
}

// The day's mean outdoor temperature below the month's base temperature, added to this month.
// A day without a sample adds nothing.
void AddDegreeDays()
{
    const StatisticsDegreeDay& day = STATISTICS_degree_day;
    const uint8_t month = variable.DATE_MONTH;
    if (day.count == 0 || !IsMonth(month)) {
        return;
    }
    const int32_t mean = day.sum / day.count;
    const int32_t base = static_cast<int8_t>(VARIABLE_Get(kBaseTemps[month - 1])) * 10;
    const int32_t added = std::max<int32_t>(0, base - mean);
    variable.STATS_DEGREE_DAYS_THIS_MONTH = static_cast<int16_t>(variable.STATS_DEGREE_DAYS_THIS_MONTH + added);
    SYSVAR_Save(ID_STATS_DEGREE_DAYS_THIS_MONTH);
}

uint8_t StoredCountersMonth()
{
    uint8_t month = 0;
    EXTEEPROM_Read(1, STATISTICS_EEPROM_MONTH_ADDR, &month, 1);
    return month;
}

// The stored counters belong to the clock's month from now on.
void KeepCountersMonth()
{
    month_roll_pending = false;
    const uint8_t month = variable.DATE_MONTH;
    if (IsMonth(month) && StoredCountersMonth() != month) {
        EXTEEPROM_WriteBoth(STATISTICS_EEPROM_MONTH_ADDR, &month, 1);
    }
}

using StoreFunction = void (*)(bool month_changed);

void RememberStoredMonth()
{
    STATISTICS_last_month = variable.DATE_MONTH;
    STATISTICS_last_year = variable.DATE_YEAR;
}

bool MonthChangedSinceStore()
{
    return STATISTICS_last_month != variable.DATE_MONTH || STATISTICS_last_year != variable.DATE_YEAR ||
           month_roll_pending;
}

// One run pass: the degree days and starts, and at a store minute the stores.
void Run(std::initializer_list<StoreFunction> variant_stores)
{
    STATISTICS_Update();
    if (STATISTICS_IsStoreMinute()) {
        const bool month_changed = MonthChangedSinceStore();
        STATISTICS_StoreDegreeDays(month_changed);
        for (StoreFunction store : variant_stores) {
            store(month_changed);
        }
        RememberStoredMonth();
    }
}

// ---- Resets: cleared values are saved at once, or by the store that follows.

void ClearMonths(std::span<const Family> families)
{
    for (const Family& family : families) {
        ClearAndSave({family.this_month, family.last_month});
    }
}

void ClearShortTimes(std::span<const Family> families)
{
    for (const Family& family : families) {
        ClearAndSave({family.short_time});
    }
}

void ClearUnitShortTimes(std::initializer_list<UnitFamily> kinds)
{
    for (const Unit& unit : kUnits) {
        for (UnitFamily kind : kinds) {
            ClearAndSave({unit.family[kind].short_time});
        }
    }
}

// Every value of the families cleared, then stored as after a month change.
void ResetFamilies(std::span<const Family> families, StoreFunction store)
{
    std::for_each(families.begin(), families.end(), ClearFamily);
    store(true);
}

// The hour of the month the clock shows.
uint32_t CalendarHour()
{
    const uint32_t day =
        (variable.DATE_YEAR * kMonthsPerYearKey + variable.DATE_MONTH) * kDaysPerMonthKey + variable.DATE_DAY;
    return day * kHoursPerDay + variable.DATE_HOUR;
}

// A minute that is a multiple of ten and not the one last stored.
bool IsNewStoreMinute()
{
    const uint8_t minute = variable.DATE_MIN;
    return minute % kStoreMinutes == 0
        && (minute != STATISTICS_last_store_minute || CalendarHour() != STATISTICS_last_store_hour);
}

}  // namespace

const TaskDescriptor STATISTICS_TaskElectrAdd{STATISTICS_Init, STATISTICS_RunElectrAdd, STATISTICS_Exit};
const TaskDescriptor STATISTICS_TaskOP{STATISTICS_Init, STATISTICS_RunOP, STATISTICS_Exit};
const TaskDescriptor STATISTICS_TaskContactor{STATISTICS_Init, STATISTICS_RunContactor, STATISTICS_Exit};
const TaskDescriptor STATISTICS_TaskElectrAddHz{STATISTICS_Init, STATISTICS_RunElectrAddHz, STATISTICS_Exit};

void STATISTICS_Init()
{
    STATISTICS_last_store_minute = variable.DATE_MIN;
    RememberStoredMonth();
    std::fill(std::begin(STATISTICS_compressor_was_on), std::end(STATISTICS_compressor_was_on), 0);
    std::fill(std::begin(STATISTICS_heater_energy), std::end(STATISTICS_heater_energy), 0.0F);
    STATISTICS_unit_heater_energy = 0.0F;
    STATISTICS_last_store_hour = CalendarHour();
    const uint8_t stored = StoredCountersMonth();
    month_roll_pending = IsMonth(stored) && IsMonth(variable.DATE_MONTH) && stored != variable.DATE_MONTH;
    DATETIME_AddTickHandler(STATISTICS_SecondTick);
}

void STATISTICS_Exit() { DATETIME_RemoveTickHandler(STATISTICS_SecondTick); }

// The heater boards' energy is counted wherever boards heat: the plants whose own family is the
// external heat source or the contactors store it too (the brine/water real-estate plant with
// electric heat runs the external variant, the fixed-temperature plants have heater boards beside
// their contactors), so that a power cut does not take it back.
void STATISTICS_RunElectrAdd() { Run({STATISTICS_StoreElectrAdd}); }
void STATISTICS_RunOP() { Run({STATISTICS_StoreOP, STATISTICS_StoreElectrAdd}); }
void STATISTICS_RunContactor() { Run({STATISTICS_StoreContactor, STATISTICS_StoreElectrAdd}); }
void STATISTICS_RunElectrAddHz() { Run({STATISTICS_StoreElectrAdd, STATISTICS_StoreCompressorHz}); }

void STATISTICS_SecondTick()
{
    if (variable.DATE_SEC % kSampleSeconds == 0) {
        STATISTICS_Sample();
    }
}

void STATISTICS_Sample()
{
    Add(ID_STATS_CONTROL, kSampleSeconds);
    SampleTimedOutputs();
    SampleUnits();
    SampleHeaters();
    SampleUnitHeater();
}

void STATISTICS_Update()
{
    STATISTICS_CountDegreeDays();
    STATISTICS_CountCompressorStarts();
}

void STATISTICS_CountDegreeDays()
{
    StatisticsDegreeDay& day = STATISTICS_degree_day;
    if (day.day == 0) {
        day.day = variable.DATE_DAY;
    }
    if (IsNewStoreMinute()) {
        day.sum += variable.SENSORS_E10_T2_TEMP;
        ++day.count;
    }
    if (variable.DATE_DAY != day.day) {
        AddDegreeDays();
        day = {variable.DATE_DAY, 0, 0};
    }
}

void STATISTICS_CountCompressorStarts()
{
    for (int unit = 0; unit < STATISTICS_UNIT_COUNT; ++unit) {
        const auto output = static_cast<uint8_t>(Get(kUnits[unit].compressor));
        if (output != 0 && STATISTICS_compressor_was_on[unit] == 0) {
            Count(kUnits[unit].family[StartFamily(kUnits[unit])], 1);
        }
        STATISTICS_compressor_was_on[unit] = output;
    }
}

bool STATISTICS_IsStoreMinute()
{
    if (!IsNewStoreMinute()) {
        return false;
    }
    STATISTICS_last_store_minute = variable.DATE_MIN;
    STATISTICS_last_store_hour = CalendarHour();
    return true;
}

void STATISTICS_StoreDegreeDays(bool month_changed)
{
    if (month_changed) {
        variable.STATS_DEGREE_DAYS_LAST_MONTH = variable.STATS_DEGREE_DAYS_THIS_MONTH;
        SYSVAR_Save(ID_STATS_DEGREE_DAYS_LAST_MONTH);
        variable.STATS_DEGREE_DAYS_THIS_MONTH = 0;
    }
    SYSVAR_Save(ID_STATS_DEGREE_DAYS_THIS_MONTH);
    KeepCountersMonth();
    VARIABLE_HandleChange(ID_STATS_CONTROL);
    STATISTICS_StoreCompressor(month_changed);
}

// Compressor times and starts of every unit; of E21's output sums only the total and the
// short-time value (their months are stored with STATISTICS_StoreCompressorHz).
void STATISTICS_StoreCompressor(bool month_changed)
{
    if (month_changed) {
        for (const Unit& unit : kUnits) {
            std::for_each(std::begin(unit.family), std::end(unit.family), Roll);
        }
    }
    for (const Unit& unit : kUnits) {
        std::for_each(std::begin(unit.family), std::end(unit.family), Save);
    }
    for (const Family& sums : kOutputSumFamilies) {
        SYSVAR_Save(sums.total);
        SYSVAR_Save(sums.short_time);
    }
}

void STATISTICS_StoreElectrAdd(bool month_changed) { Store(kElectric, month_changed); }
void STATISTICS_StoreOP(bool month_changed) { Store(kExternal, month_changed); }
void STATISTICS_StoreContactor(bool month_changed) { Store(kContactors, month_changed); }
void STATISTICS_StoreCompressorHz(bool month_changed) { Store(kOutputSumFamilies, month_changed); }

void STATISTICS_Reset()
{
    variable.STATS_CONTROL = 0;
    variable.STATS_CONTROL_RESET = 0;
    STATISTICS_ResetST();
    STATISTICS_ResetCompressor();
    STATISTICS_StoreDegreeDays(true);
    STATISTICS_ResetElectrAdd();
    STATISTICS_ResetOP();
    STATISTICS_ResetContactor();
    STATISTICS_StoreCompressorHz(true);
}

void STATISTICS_ResetMonth()
{
    for (const Unit& unit : kUnits) {
        ClearMonths(unit.family);
    }
    ClearMonths(kElectric);
    ClearMonths(kExternal);
    ClearMonths(kContactors);
}

// Every compressor time and start; of E21's output sums the total and short-time value only.
void STATISTICS_ResetCompressor()
{
    for (const Unit& unit : kUnits) {
        std::for_each(std::begin(unit.family), std::end(unit.family), ClearFamily);
    }
    for (const Family& sums : kOutputSumFamilies) {
        Clear({sums.total, sums.short_time});
    }
    STATISTICS_StoreCompressor(true);
}

void STATISTICS_ResetElectrAdd() { ResetFamilies(kElectric, STATISTICS_StoreElectrAdd); }
void STATISTICS_ResetOP() { ResetFamilies(kExternal, STATISTICS_StoreOP); }
void STATISTICS_ResetContactor() { ResetFamilies(kContactors, STATISTICS_StoreContactor); }

void STATISTICS_ResetST()
{
    STATISTICS_ResetSTCompressor();
    STATISTICS_ResetSTCompressorStart();
    STATISTICS_ResetSTElectrAdd();
    STATISTICS_ResetSTOP();
    STATISTICS_ResetSTContactor();
}

void STATISTICS_ResetSTCompressor()
{
    ClearUnitShortTimes({kTimeHeating, kTimeDhw, kTimePool});
    ClearShortTimes(kOutputSumFamilies);
}

void STATISTICS_ResetSTCompressorStart() { ClearUnitShortTimes({kStartsHeating, kStartsDhw, kStartsPool}); }
void STATISTICS_ResetSTElectrAdd() { ClearShortTimes(kElectric); }
void STATISTICS_ResetSTOP() { ClearShortTimes(kExternal); }
void STATISTICS_ResetSTContactor() { ClearShortTimes(kContactors); }
