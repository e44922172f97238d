// The sensor readings: every temperature the control modules act on, read from the boards'
// converter counts, corrected, range-checked with its alerts and, while broken, replaced by a
// substitute; the sensor tasks and the attenuated outdoor and room temperatures. The optional
// sensors and the extra boards' circuits are in sensors_detected.cpp.
#include "control/sensors.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>

#include "control/sensors_breaks.h"
#include "control/sensors_reading.h"
#include "core/communication/communication_dropouts.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/ntc.h"
#include "gen/alert_catalogue.h"

using namespace sensors;

SENSORS_Attenuation SENSORS_OutdoorAttenuation = SENSORS_ATTENUATION_START;
SENSORS_Attenuation SENSORS_RoomAttenuation = SENSORS_ATTENUATION_START;

int16_t SENSORS_TableTemperature(uint16_t count)
{
    return count < NTC_TABLE_SIZE ? NTC_table[count] : SENSORS_BROKEN;
}

bool sensors::InRange(uint16_t display, int32_t value, Limits limits, AlertPair alerts)
{
    if (!limits.Hold(value)) {
        const bool low = value < limits.low;
        Set(display, SENSORS_BROKEN);
        ALERT_Set(low ? alerts.low : alerts.high);
        ALERT_Clear(low ? alerts.high : alerts.low);
        return false;
    }
    ALERT_Clear(alerts.low);
    ALERT_Clear(alerts.high);
    return true;
}

bool sensors::Supervised(uint16_t display, int32_t value, Limits limits, AlertPair alerts, bool armed)
{
    if (armed) {
        return InRange(display, value, limits, alerts);
    }
    ALERT_Clear(alerts.low);
    ALERT_Clear(alerts.high);
    return limits.Hold(value);
}

void sensors::Accept(const Sensor& sensor, int32_t value)
{
    const int16_t corrected = Corrected(sensor, value);
    Set(sensor.display, corrected);
    Set(sensor.temp, corrected);
}

namespace {

constexpr Limits kFlowLimits{1, 1099};
constexpr Limits kOutdoorLimits{-499, 699};
constexpr Limits kHotGasLimits{-499, 1499};
constexpr Limits kHeatCarrierLimits{1, 1099};
constexpr Limits kCollectorInLimitsAW{-499, 1099};
constexpr Limits kCollectorInLimitsLW{-199, 399};
constexpr Limits kCollectorOutLimits{-499, 699};
constexpr Limits kEvaporatorLimits{-499, 699};

constexpr int16_t kCompressorHeatCarrierRise = 70;  // T8 over T9 while the compressor runs
constexpr int16_t kElectricHeatCarrierRise = 70;    // T8 over T9 at a full electric signal
constexpr uint32_t kFullElectricSignal = 1000;      // tenths of a percent
constexpr int16_t kCompressorCollectorDrop = 30;    // T10 over T11 while the compressor runs
constexpr int16_t kRefrigerantSubstitute = -450;    // T11 of an air/water unit
constexpr int16_t kOutdoorSubstituteLW = 0;

// An input that no board has sent since the power-up holds its table default, which is no reading.
bool NeverReceived(const Sensor& sensor)
{
    return COMMUNICATION_InputNeverReceived(static_cast<int16_t>(sensor.input));
}

// Such an input reads as broken, without a sensor alert (its board's connection alert tells why),
// and its substitute stands in.
bool Received(const Sensor& sensor)
{
    if (NeverReceived(sensor)) {
        Set(sensor.display, SENSORS_BROKEN);
        return false;
    }
    return true;
}

// The standard reading of a converter count, with the substitute that stands in while the
// reading is out of range; the status tells whether the temperature may be used.
void Read(const Sensor& sensor, Limits limits, AlertPair alerts, std::optional<int16_t> substitute = {})
{
    const int16_t temperature = SENSORS_TableTemperature(static_cast<uint16_t>(Get(sensor.input)));
    bool usable = Received(sensor) && !SENSORS_HeldBroken(sensor, limits, temperature, alerts) &&
                  InRange(sensor.display, temperature, limits, alerts);
    if (usable) {
        Accept(sensor, temperature);
    } else if (substitute) {
        Set(sensor.temp, *substitute);
        usable = true;
    }
    Set(sensor.status, usable);
}

// The temperature of a sensor whose status allows it and whose board has sent it since the
// power-up, offset.
std::optional<int16_t> UsableTemp(const Sensor& sensor, int32_t offset = 0)
{
    if (!IsSet(sensor.status) || NeverReceived(sensor)) {
        return std::nullopt;
    }
    return Sum16(Get(sensor.temp) + offset);
}

// ---- The heat-pump units E21..E24.

struct Unit {
    Sensor hot_gas, carrier_out, carrier_in, collector_in, collector_out, evaporator;  // T6, T8..T12
    AlertPair hot_gas_alerts, carrier_out_alerts, carrier_in_alerts, collector_in_alerts,
        collector_out_alerts, evaporator_alerts;
    uint16_t compressor;       // COMPRESSOR_E2x_E1
    uint16_t electric_signal;  // ADDITIONAL_ELECTRIC_SIGNAL_x
    // The unit's base boards in their variants: T8 is read only while one is present. The first
    // unit's T8 is always read.
    std::array<uint16_t, 4> boards;
    uint8_t board_count;
};

#define UNIT_SENSORS(n)                                                                          \
    .hot_gas = SENSOR(E2##n##_T6), .carrier_out = SENSOR(E2##n##_T8), .carrier_in = SENSOR(E2##n##_T9), \
    .collector_in = SENSOR(E2##n##_T10), .collector_out = SENSOR(E2##n##_T11), .evaporator = SENSOR(E2##n##_T12)

// The alerts of the units are numbered irregularly: they are data, not arithmetic.
constexpr Unit kUnits[] = {
    {UNIT_SENSORS(1),
     .hot_gas_alerts = {aID_SENSOR_GT6_LOW_ERROR, aID_SENSOR_GT6_HIGH_ERROR},
     .carrier_out_alerts = {aID_SENSOR_GT8_LOW_ERROR, aID_SENSOR_GT8_HIGH_ERROR},
     .carrier_in_alerts = {aID_SENSOR_GT9_LOW_ERROR, aID_SENSOR_GT9_HIGH_ERROR},
     .collector_in_alerts = {aID_SENSOR_GT10_LOW_ERROR, aID_SENSOR_GT10_HIGH_ERROR},
     .collector_out_alerts = {aID_SENSOR_GT11_LOW_ERROR, aID_SENSOR_GT11_HIGH_ERROR},
     .evaporator_alerts = {aID_SENSOR_GT12_LOW_ERROR, aID_SENSOR_GT12_HIGH_ERROR},
     .compressor = ID_COMPRESSOR_E21_E1,
     .electric_signal = ID_ADDITIONAL_ELECTRIC_SIGNAL_1,
     .boards = {},
     .board_count = 0},
    {UNIT_SENSORS(2),
     .hot_gas_alerts = {aID_FAILURE_E22_T6, aID_SHORT_CIRCUIT_E22_T6},
     .carrier_out_alerts = {aID_FAILURE_E22_T8, aID_SHORT_CIRCUIT_E22_T8},
     .carrier_in_alerts = {aID_FAILURE_E22_T9, aID_SHORT_CIRCUIT_E22_T9},
     .collector_in_alerts = {aID_FAILURE_E22_T10, aID_SHORT_CIRCUIT_E22_T10},
     .collector_out_alerts = {aID_FAILURE_E22_T11, aID_SHORT_CIRCUIT_E22_T11},
     .evaporator_alerts = {aID_FAILURE_E22_T12, aID_SHORT_CIRCUIT_E22_T12},
     .compressor = ID_COMPRESSOR_E22_E1,
     .electric_signal = ID_ADDITIONAL_ELECTRIC_SIGNAL_2,
     .boards = {ID_IOB37702_2_LW_CONNECTED, ID_IOB37702_2_LW_RE_CONNECTED, ID_IOB37702_2_AW_COMP_CONNECTED,
                ID_IOB37702_2_AW_RE_COMP_CONNECTED},
     .board_count = 4},
    {UNIT_SENSORS(3),
     .hot_gas_alerts = {aID_FAILURE_E23_T6, aID_SHORT_CIRCUIT_E23_T6},
     .carrier_out_alerts = {aID_FAILURE_E23_T8, aID_SHORT_CIRCUIT_E23_T8},
     .carrier_in_alerts = {aID_FAILURE_E23_T9, aID_SHORT_CIRCUIT_E23_T9},
     .collector_in_alerts = {aID_FAILURE_E23_T10, aID_SHORT_CIRCUIT_E23_T10},
     .collector_out_alerts = {aID_FAILURE_E23_T11, aID_SHORT_CIRCUIT_E23_T11},
     .evaporator_alerts = {aID_FAILURE_E23_T12, aID_SHORT_CIRCUIT_E23_T12},
     .compressor = ID_COMPRESSOR_E23_E1,
     .electric_signal = ID_ADDITIONAL_ELECTRIC_SIGNAL_3,
     .boards = {ID_IOB37702_3_LW_RE_CONNECTED, ID_IOB37702_3_AW_RE_COMP_CONNECTED},
     .board_count = 2},
    {UNIT_SENSORS(4),
     .hot_gas_alerts = {aID_FAILURE_E24_T6, aID_SHORT_CIRCUIT_E24_T6},
     .carrier_out_alerts = {aID_FAILURE_E24_T8, aID_SHORT_CIRCUIT_E24_T8},
     .carrier_in_alerts = {aID_FAILURE_E24_T9, aID_SHORT_CIRCUIT_E24_T9},
     .collector_in_alerts = {aID_FAILURE_E24_T10, aID_SHORT_CIRCUIT_E24_T10},
     .collector_out_alerts = {aID_FAILURE_E24_T11, aID_SHORT_CIRCUIT_E24_T11},
     .evaporator_alerts = {aID_FAILURE_E24_T12, aID_SHORT_CIRCUIT_E24_T12},
     .compressor = ID_COMPRESSOR_E24_E1,
     .electric_signal = ID_ADDITIONAL_ELECTRIC_SIGNAL_4,
     .boards = {ID_IOB37702_4_LW_RE_CONNECTED, ID_IOB37702_4_AW_RE_COMP_CONNECTED},
     .board_count = 2},
};
#undef UNIT_SENSORS

bool CompressorRuns(const Unit& unit) { return IsSet(unit.compressor); }

bool BoardPresent(const Unit& unit)
{
    const auto boards = std::span(unit.boards).first(unit.board_count);
    return unit.board_count == 0 || std::any_of(boards.begin(), boards.end(), IsSet);
}

// How much warmer the heat carrier leaves the unit than it comes in: the electric heater's share
// (unsigned product, truncated) and the compressor's.
int32_t HeatCarrierRise(const Unit& unit)
{
    const auto signal = static_cast<uint32_t>(Get(unit.electric_signal));
    const auto electric = static_cast<int32_t>(signal * kElectricHeatCarrierRise / kFullElectricSignal);
    return electric + (CompressorRuns(unit) ? kCompressorHeatCarrierRise : 0);
}

void ReadHotGas(const Unit& unit) { Read(unit.hot_gas, kHotGasLimits, unit.hot_gas_alerts); }

bool ReadsBroken(const Sensor& sensor) { return static_cast<int16_t>(Get(sensor.display)) == SENSORS_BROKEN; }

// The boards that read a unit's T8 (beside which runs its heat-carrier pump) and its T9.
struct CarrierBoards {
    uint32_t out;
    uint32_t in;
};

const CarrierBoards& CarrierBoardsOf(const Unit& unit)
{
    static const std::array<CarrierBoards, std::size(kUnits)> boards = [] {
        std::array<CarrierBoards, std::size(kUnits)> lists{};
        for (size_t index = 0; index < std::size(kUnits); ++index) {
            const Unit& each = kUnits[index];
            lists[index] = {COMMUNICATION_ListsCarrying(static_cast<int16_t>(each.carrier_out.input)),
                            COMMUNICATION_ListsCarrying(static_cast<int16_t>(each.carrier_in.input))};
        }
        return lists;
    }();
    return boards[static_cast<size_t>(&unit - kUnits)];
}

// The board the unit's water depends on meets `test`: T8's, or T9's for a T8 that stands in from T9.
bool CarrierBoardIs(const Unit& unit, bool (*test)(uint32_t lists))
{
    const CarrierBoards& boards = CarrierBoardsOf(unit);
    return test(boards.out) || (ReadsBroken(unit.carrier_out) && test(boards.in));
}

// A board the unit's water depends on has fallen silent: with T8's, the pump stands out of reach
// and T8 and T9 show the water as it was; with T9's, a T8 that stands in from T9 shows it so.
bool CarrierBoardLost(const Unit& unit) { return CarrierBoardIs(unit, COMMUNICATION_BoardsLost); }

// The temperature of a sensor whose own reading is usable, offset: a stand-in never stands in
// for another sensor.
std::optional<int16_t> ReadTemp(const Sensor& sensor, int32_t offset)
{
    return ReadsBroken(sensor) ? std::nullopt : UsableTemp(sensor, offset);
}

// T8 and T9 stand in for each other, each only from the other's own reading. When both read
// broken, neither is usable and each keeps its last value: nothing measures the unit's water,
// and the unit and its heater stop (SENSORS_HeatCarrierUnmeasured).
void ReadCarrierOut(const Unit& unit)
{
    if (!BoardPresent(unit)) {
        Set(unit.carrier_out.status, 0);
        return;
    }
    Read(unit.carrier_out, kHeatCarrierLimits, unit.carrier_out_alerts,
         ReadTemp(unit.carrier_in, HeatCarrierRise(unit)));
}

void ReadCarrierIn(const Unit& unit)
{
    Read(unit.carrier_in, kHeatCarrierLimits, unit.carrier_in_alerts,
         ReadTemp(unit.carrier_out, -HeatCarrierRise(unit)));
}

int32_t CollectorDrop(const Unit& unit) { return CompressorRuns(unit) ? kCompressorCollectorDrop : 0; }

void ReadCollectorInLW(const Unit& unit)
{
    Read(unit.collector_in, kCollectorInLimitsLW, unit.collector_in_alerts,
         UsableTemp(unit.collector_out, CollectorDrop(unit)));
}

void ReadCollectorInAW(const Unit& unit)
{
    Read(unit.collector_in, kCollectorInLimitsAW, unit.collector_in_alerts, UsableTemp(unit.carrier_in));
}

void ReadCollectorOut(const Unit& unit)
{
    Read(unit.collector_out, kCollectorOutLimits, unit.collector_out_alerts);
}

// A broken T11 (collector out, or refrigerant on an air/water unit) takes its substitute after
// the collector-in reading.
void Substitute(const Sensor& sensor, std::optional<int16_t> substitute)
{
    if (!IsSet(sensor.status) && substitute) {
        Set(sensor.temp, *substitute);
        Set(sensor.status, 1);
    }
}

void SubstituteCollectorOutLW(const Unit& unit)
{
    Substitute(unit.collector_out, UsableTemp(unit.collector_in, -CollectorDrop(unit)));
}

void SubstituteCollectorOutAW(const Unit& unit) { Substitute(unit.collector_out, kRefrigerantSubstitute); }

const Sensor kOutdoor = SENSOR(E10_T2);

void ReadEvaporator(const Unit& unit)
{
    Read(unit.evaporator, kEvaporatorLimits, unit.evaporator_alerts, UsableTemp(kOutdoor));
}

// ---- Flow E11.T1: while broken, the heat carrier leaving a unit that heats stands in.

const Sensor kFlow = SENSOR(E11_T1);

constexpr int kE21 = 0;
constexpr int kE22 = 1;
constexpr uint16_t kDivertingValves[] = {ID_D_VALVE_E21_Q21, ID_D_VALVE_E22_Q21};

// A unit's run pushes out the water that stood in it within this time. The first heating run after
// a hot-water charge pushes out the charge's water: its T8 reads that water, not the flow.
constexpr uint16_t kChargeWaterFlushSeconds = 180;
constexpr std::array<uint16_t, 2> kFlushed{kChargeWaterFlushSeconds, kChargeWaterFlushSeconds};
std::array<uint16_t, 2> heating_run_seconds = kFlushed;

void CountHeatingRuns()
{
    for (int unit : {kE21, kE22}) {
        uint16_t& seconds = heating_run_seconds[unit];
        if (Get(kDivertingValves[unit]) != 0 && HeatCarrierRise(kUnits[unit]) > 0) {
            seconds = 0;
        } else if (CompressorRuns(kUnits[unit]) && seconds < kChargeWaterFlushSeconds) {
            ++seconds;
        }
    }
}

bool HoldsChargeWater(int unit) { return heating_run_seconds[unit] < kChargeWaterFlushSeconds; }

// The unit whose T8 stood in for the flow at its last reading, if any. The flow's judges come after
// the compressors have moved on from that reading: the unit that would stand in now may be
// another, one whose T8 tells the flow. Until the task has read the flow, the unit that would
// stand in now is judged.
bool flow_read = false;
std::optional<int> flow_read_from;

// The unit whose T8 stands in for the flow, if any.
std::optional<int> FlowStandIn()
{
    const bool heating1 = variable.D_VALVE_E21_Q21 == 0;
    const bool heating2 = variable.D_VALVE_E22_Q21 == 0;
    const bool valid1 = variable.SENSORS_E21_T8_STATUS != 0;
    const bool valid2 = variable.SENSORS_E22_T8_STATUS != 0;
    const bool runs1 = variable.COMPRESSOR_E21_E1 != 0;
    const bool runs2 = variable.COMPRESSOR_E22_E1 != 0;
    const int higher = variable.SENSORS_E22_T8_TEMP > variable.SENSORS_E21_T8_TEMP ? kE22 : kE21;
    if (heating1 && heating2 && valid1) {
        if (runs1 && runs2 && valid2) {
            return higher;
        }
        if (runs1) {
            return kE21;
        }
        if (runs2 && valid2) {
            return kE22;
        }
        return kE21;
    }
    if (heating1 && !heating2 && valid1) {
        return kE21;
    }
    if (!heating1 && heating2 && valid2) {
        return kE22;
    }
    if (valid1 && valid2) {
        return higher;
    }
    if (valid1) {
        return kE21;
    }
    if (valid2) {
        return kE22;
    }
    return std::nullopt;
}

// ---- Attenuated temperatures.

struct Attenuated {
    uint16_t status, temp, attenuated, attenuation;  // attenuation: hundredths of an hour
    SENSORS_Attenuation& state;
};

constexpr uint32_t kSecondsPerHundredthHour = 36;

const Attenuated kOutdoorAttenuated{ID_SENSORS_E10_T2_STATUS, ID_SENSORS_E10_T2_TEMP,
    ID_SENSORS_E10_T2_ATTENUATED_TEMP, ID_SENSORS_E10_T2_ATTENUATION, SENSORS_OutdoorAttenuation};
const Attenuated kRoomAttenuated{ID_SENSORS_E11_T5_STATUS, ID_SENSORS_E11_T5_TEMP, ID_SENSORS_E11_T5_ATTENUATED_TEMP,
    ID_SENSORS_E11_T5_ATTENUATION, SENSORS_RoomAttenuation};

// The first valid reading since program start is where the attenuated value starts.
void StartAttenuation(const Attenuated& sensor)
{
    if (sensor.state.first_pass && IsSet(sensor.status)) {
        Set(sensor.attenuated, Get(sensor.temp));
        sensor.state.first_pass = 0;
    }
}

// At the end of the task's reading, stand-ins included.
void StartAttenuations()
{
    StartAttenuation(kOutdoorAttenuated);
    StartAttenuation(kRoomAttenuated);
}

// The attenuated value steps a tenth of a degree toward the sensor's temperature at intervals
// that close any gap in about the attenuation time.
void Attenuate(const Attenuated& sensor)
{
    SENSORS_Attenuation& state = sensor.state;
    if (state.first_pass || !IsSet(sensor.status)) {
        return;
    }
    const int32_t temp = Get(sensor.temp);
    int32_t attenuated = Get(sensor.attenuated);
    const uint32_t step_time = static_cast<uint32_t>(Get(sensor.attenuation)) * kSecondsPerHundredthHour;
    if (step_time == 0) {
        attenuated = temp;
    }
    const int32_t diff = attenuated - temp;
    if (diff != 0) {
        state.seconds_per_step = static_cast<float>(static_cast<double>(step_time) / std::abs(diff));
    }
    // The countdown has 16 bits: a longer interval wraps, as it always has.
    const auto whole_seconds = static_cast<uint16_t>(static_cast<uint32_t>(state.seconds_per_step));
    if (state.countdown > state.seconds_per_step) {
        state.countdown = whole_seconds;
    }
    if (state.countdown == 0) {
        attenuated += diff > 0 ? -1 : diff < 0 ? 1 : 0;
        state.countdown = state.seconds_per_step > 0 ? whole_seconds : uint16_t{1};
    }
    state.countdown = static_cast<uint16_t>(state.countdown - 1);
    Set(sensor.attenuated, attenuated);
}

// ---- Alert registration, in groups named by their first and last alert.

// The catalogue row of every alert from First to Last, while compiling; each must show one text.
// (Counted here rather than through ALERT_Catalogued, which the compiler cannot evaluate in a loop.)
template <AlertID First, AlertID Last>
consteval auto CataloguedRange()
{
    std::array<AlertCatalogueRow, Last - First + 1> rows{};
    std::array<int, Last - First + 1> found{};
    for (const AlertCatalogueRow& row : ALERT_catalogue) {
        if (row.alert >= First && row.alert <= Last) {
            rows[row.alert - First] = row;
            ++found[row.alert - First];
        }
    }
    for (int count : found) {
        if (count != 1) {
            throw "an alert of the range has no text, or one per configuration";
        }
    }
    return rows;
}

template <class... Ranges>
consteval auto Joined(Ranges... ranges)
{
    std::array<AlertCatalogueRow, (ranges.size() + ...)> rows{};
    std::size_t next = 0;
    ((std::copy(ranges.begin(), ranges.end(), rows.begin() + next), next += ranges.size()), ...);
    return rows;
}

// Every configuration's sensors, the extra boards' circuits among them.
constexpr auto kCommonAlerts = Joined(CataloguedRange<aID_SENSOR_GT1_LOW_ERROR, aID_SHORT_CIRCUIT_E22_T10>(),
                                      CataloguedRange<aID_FAILURE_E31_T32, aID_SHORT_CIRCUIT_E81_T82>(),
                                      CataloguedRange<aID_SHORT_CIRCUIT_E12_T1, aID_COOLING_FAILURE_E31_T32>(),
                                      CataloguedRange<aID_HIGH_FLOW_E12_T1, aID_HIGH_FLOW_E18_T1>(),
                                      CataloguedRange<aID_FAILURE_E12_T5, aID_SHORT_CIRCUIT_E32_T5>());
// T11 of E21 and E22, in its category of a brine/water plant (an air/water plant has its own).
constexpr auto kCollectorOutAlerts = CataloguedRange<aID_SENSOR_GT11_LOW_ERROR, aID_SHORT_CIRCUIT_E22_T11>();
constexpr auto kEvaporatorAlerts = CataloguedRange<aID_SENSOR_GT12_LOW_ERROR, aID_FAILURE_E22_T12>();
// The units E23 and E24 and the hot-water tanks of the real-estate plants.
constexpr auto kRealestateAlerts = Joined(CataloguedRange<aID_FAILURE_E23_T6, aID_SHORT_CIRCUIT_E24_T10>(),
                                          CataloguedRange<aID_SHORT_CIRCUIT_E23_T8, aID_FAILURE_E24_T8>(),
                                          CataloguedRange<aID_SHORT_CIRCUIT_E41_T1, aID_FAILURE_E41_C111_T3>(),
                                          CataloguedRange<aID_FAILURE_E42_T3, aID_SHORT_CIRCUIT_E41_T3>());
constexpr auto kRealestateCollectorOutAlerts = CataloguedRange<aID_SHORT_CIRCUIT_E23_T11, aID_FAILURE_E24_T11>();
constexpr auto kRealestateEvaporatorAlerts = CataloguedRange<aID_FAILURE_E23_T12, aID_SHORT_CIRCUIT_E24_T12>();

// The refrigerant sensor T11 of an air/water unit alarms in a category of its own, with a longer
// delay than a collector sensor's.
constexpr uint8_t kRefrigerantAlertCategory = ALERT_CATEGORY_E;

void Register(std::span<const AlertCatalogueRow> rows)
{
    for (const AlertCatalogueRow& row : rows) {
        ALERT_RegisterCatalogued(row, nullptr);
    }
}

void RegisterIn(std::span<const AlertCatalogueRow> rows, uint8_t category)
{
    for (const AlertCatalogueRow& row : rows) {
        ALERT_Register(row.alert, row.text, category, nullptr);
    }
}

void Unregister(std::span<const AlertCatalogueRow> rows)
{
    for (const AlertCatalogueRow& row : rows) {
        ALERT_Unregister(row.alert);
    }
}

bool IsRealestate() { return CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE); }

}  // namespace

// ---- Task entries.

void SENSORS_InitCommon()
{
    DATETIME_AddTickHandler(SENSORS_AttenuationTick);
    SENSORS_LetGoHolds();
    heating_run_seconds = kFlushed;
    flow_read = false;
    Register(kCommonAlerts);
    PresetUndeliveredValues();
    if (IsRealestate()) {
        SENSORS_Init_Realestate();
    }
}

void SENSORS_Init_Realestate() { Register(kRealestateAlerts); }

void SENSORS_Init_LW()
{
    SENSORS_InitCommon();
    Register(kCollectorOutAlerts);
    variable.SENSORS_E21_T12_STATUS = 0;
    variable.SENSORS_E22_T12_STATUS = 0;
}

void SENSORS_Init_AW()
{
    SENSORS_InitCommon();
    RegisterIn(kCollectorOutAlerts, kRefrigerantAlertCategory);
    Register(kEvaporatorAlerts);
}

void SENSORS_Init_LWRealestate()
{
    SENSORS_Init_LW();
    Register(kRealestateCollectorOutAlerts);
    variable.SENSORS_E23_T12_STATUS = 0;
    variable.SENSORS_E24_T12_STATUS = 0;
}

void SENSORS_Init_AWRealestate()
{
    SENSORS_Init_AW();
    RegisterIn(kRealestateCollectorOutAlerts, kRefrigerantAlertCategory);
    Register(kRealestateEvaporatorAlerts);
}

void SENSORS_ExitCommon()
{
    DATETIME_RemoveTickHandler(SENSORS_AttenuationTick);
    Unregister(kCommonAlerts);
    Unregister(kCollectorOutAlerts);
    if (IsRealestate()) {
        SENSORS_Exit_Realestate();
    }
}

void SENSORS_Exit_Realestate()
{
    Unregister(kRealestateCollectorOutAlerts);
    Unregister(kRealestateAlerts);
}

void SENSORS_Exit_LW() { SENSORS_ExitCommon(); }
void SENSORS_Exit_LWRealestate() { SENSORS_ExitCommon(); }

void SENSORS_Exit_AW()
{
    SENSORS_ExitCommon();
    Unregister(kEvaporatorAlerts);
}

void SENSORS_Exit_AWRealestate()
{
    SENSORS_Exit_AW();
    Unregister(kRealestateEvaporatorAlerts);
}

// The order matters: a substitute reads the status the other sensor has at that moment.
void SENSORS_RunCommon()
{
    SENSORS_CountBreaks();
    SENSORS_ReadE11T1();
    SENSORS_ReadE10T2();
    SENSORS_ReadE11T5();
    SENSORS_ReadE21T6();
    SENSORS_ReadE22T6();
    SENSORS_ReadE21T8();
    SENSORS_ReadE22T8();
    SENSORS_ReadE21T9();
    SENSORS_ReadE22T9();
    SENSORS_ReadE21T11();
    SENSORS_ReadE22T11();
    SENSORS_CheckCircuitFlowSensors();
    SENSORS_ReadBufferTanks();
    SENSORS_CheckDewPointSensors();
    SENSORS_DetectE31T32();
    SENSORS_CheckCircuitHighFlow();
    SENSORS_CheckCircuitRoomSensors();
    if (variable.IOB2741_POOL_CONNECTED != 0) {
        SENSORS_ReadE81T81();
        SENSORS_ReadE81T82();
    } else {
        variable.SENSORS_E81_T81_STATUS = 0;
        variable.SENSORS_E81_T82_STATUS = 0;
    }
    if (IsRealestate()) {
        SENSORS_Run_Realestate();
    } else {
        SENSORS_ReadE41T3();
        variable.SENSORS_E42_T3_TEMP = variable.SENSORS_E41_T3_TEMP;
    }
}

void SENSORS_Run_Realestate()
{
    SENSORS_ReadE41T1();
    SENSORS_ReadE41C111T3();
    SENSORS_ReadE41T3_Realestate();
    SENSORS_ReadE42T3();
    SENSORS_ReadE23T6();
    SENSORS_ReadE24T6();
    SENSORS_ReadE23T8();
    SENSORS_ReadE24T8();
    SENSORS_ReadE23T9();
    SENSORS_ReadE24T9();
    SENSORS_ReadE23T11();
    SENSORS_ReadE24T11();
}

void SENSORS_Run_LW()
{
    SENSORS_RunCommon();
    SENSORS_SubstituteE10T2_LW();
    SENSORS_ReadE21T10_LW();
    SENSORS_ReadE22T10_LW();
    SENSORS_SubstituteE21T11_LW();
    SENSORS_SubstituteE22T11_LW();
    StartAttenuations();
}

void SENSORS_Run_AW()
{
    SENSORS_RunCommon();
    SENSORS_SubstituteE10T2_AW();
    SENSORS_ReadE21T10_AW();
    SENSORS_ReadE22T10_AW();
    SENSORS_SubstituteE21T11_AW();
    SENSORS_SubstituteE22T11_AW();
    SENSORS_ReadE21T12();
    SENSORS_ReadE22T12();
    StartAttenuations();
}

void SENSORS_Run_LWRealestate()
{
    SENSORS_Run_LW();
    SENSORS_ReadE23T10_LW();
    SENSORS_ReadE24T10_LW();
    SENSORS_SubstituteE23T11_LW();
    SENSORS_SubstituteE24T11_LW();
}

void SENSORS_Run_AWRealestate()
{
    SENSORS_Run_AW();
    SENSORS_ReadE23T10_AW();
    SENSORS_ReadE24T10_AW();
    SENSORS_SubstituteE23T11_AW();
    SENSORS_SubstituteE24T11_AW();
    SENSORS_ReadE23T12();
    SENSORS_ReadE24T12();
}

void SENSORS_Run_Modulated()
{
    SENSORS_Run_LW();
    SENSORS_ReadCabinetTemp();
}

const TaskDescriptor SENSORS_tasks[5]{
    {SENSORS_Init_LW, SENSORS_Run_Modulated, SENSORS_ExitCommon},
    {SENSORS_Init_LW, SENSORS_Run_LW, SENSORS_Exit_LW},
    {SENSORS_Init_AW, SENSORS_Run_AW, SENSORS_Exit_AW},
    {SENSORS_Init_LWRealestate, SENSORS_Run_LWRealestate, SENSORS_Exit_LWRealestate},
    {SENSORS_Init_AWRealestate, SENSORS_Run_AWRealestate, SENSORS_Exit_AWRealestate},
};

namespace {

// A reading settles once it has been usable for a minute since the last second it was not: a loose
// wire breaks again within a minute, so what waits for it to settle never begins between breaks.
constexpr uint8_t kSettleSeconds = 60;

class Settling {
public:
    void Count(bool usable) { seconds_ = usable ? std::min<uint8_t>(seconds_ + 1, kSettleSeconds) : 0; }
    bool Settled(bool usable) const { return usable && seconds_ >= kSettleSeconds; }
    void Settle() { seconds_ = kSettleSeconds; }

private:
    uint8_t seconds_ = kSettleSeconds;
};

std::array<Settling, std::size(kUnits)> carrier_settling;
Settling tank_settling;

bool TankRead() { return variable.SENSORS_E41_T3_STATUS != 0; }

void CountSettling()
{
    for (uint8_t unit = 0; unit < std::size(kUnits); ++unit) {
        carrier_settling[unit].Count(!SENSORS_HeatCarrierUnmeasured(unit));
    }
    tank_settling.Count(TankRead());
}

}  // namespace

void SENSORS_AttenuationTick()
{
    SENSORS_BreaksTick();
    CountSettling();
    CountHeatingRuns();
    Attenuate(kOutdoorAttenuated);
    Attenuate(kRoomAttenuated);
}

// ---- Readers of the base board and the units.

void SENSORS_ReadE11T1()
{
    flow_read = true;
    flow_read_from = FlowStandIn();
    Read(kFlow, kFlowLimits, {aID_SENSOR_GT1_LOW_ERROR, aID_SENSOR_GT1_HIGH_ERROR},
         flow_read_from ? UsableTemp(kUnits[*flow_read_from].carrier_out) : std::nullopt);
}

bool SENSORS_FlowStandsIn()
{
    return ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR) || ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR);
}

// A unit charging hot water leaves its heat carrier at the tank's temperature, not the flow's; a
// unit standing still holds the water left in it, a hot-water charge's heat among it, and its
// first heating run after a charge pushes that water out. The sensor's own last reading tells a
// stand-in from the first moment of a break, before its alert is raised. With no unit's T8 left to
// stand in, the flow's value is what a unit whose sensors have just broken left behind. The unit
// judged is the one the reading took.
bool SENSORS_FlowStandInIsNoFlow()
{
    const std::optional<int> now = FlowStandIn();
    const std::optional<int> unit = flow_read ? flow_read_from : now;
    return SENSORS_FlowReadsBroken()
        && (!now || !unit || Get(kDivertingValves[*unit]) != 0 || !CompressorRuns(kUnits[*unit])
            || HoldsChargeWater(*unit));
}

bool SENSORS_FlowReadsBroken() { return variable.SENSORS_E11_T1_DISPLAY_TEMP == SENSORS_BROKEN; }

std::optional<int16_t> SENSORS_FlowOwnReading()
{
    const int16_t temperature = SENSORS_TableTemperature(static_cast<uint16_t>(Get(kFlow.input)));
    if (!kFlowLimits.Hold(temperature)) {
        return std::nullopt;
    }
    return Corrected(kFlow, temperature);
}

bool SENSORS_CarrierOutStandsIn(uint8_t unit) { return ReadsBroken(kUnits[unit].carrier_out); }
bool SENSORS_CollectorInStandsIn(uint8_t unit) { return ReadsBroken(kUnits[unit].collector_in); }
bool SENSORS_CollectorOutStandsIn(uint8_t unit) { return ReadsBroken(kUnits[unit].collector_out); }

bool SENSORS_HeatCarrierUnmeasured(uint8_t unit)
{
    const Unit& sensors = kUnits[unit];
    return (!IsSet(sensors.carrier_out.status) && !IsSet(sensors.carrier_in.status)) || CarrierBoardLost(sensors);
}

bool SENSORS_HeatCarrierUnreliable(uint8_t unit)
{
    return SENSORS_HeatCarrierUnmeasured(unit) || CarrierBoardIs(kUnits[unit], COMMUNICATION_BoardsLoose);
}

bool SENSORS_HeatCarrierSettled(uint8_t unit)
{
    return carrier_settling[unit].Settled(!SENSORS_HeatCarrierUnmeasured(unit));
}

bool SENSORS_TankSensorSettled() { return tank_settling.Settled(TankRead()); }

void SENSORS_SettleReadings()
{
    std::ranges::for_each(carrier_settling, &Settling::Settle);
    tank_settling.Settle();
}

void SENSORS_ReadE10T2() { Read(kOutdoor, kOutdoorLimits, {aID_SENSOR_GT2_LOW_ERROR, aID_SENSOR_GT2_HIGH_ERROR}); }

void SENSORS_SubstituteE10T2_LW() { Substitute(kOutdoor, kOutdoorSubstituteLW); }

void SENSORS_SubstituteE10T2_AW() { Substitute(kOutdoor, UsableTemp(kUnits[0].evaporator)); }

#define UNIT_ROUTINES(n)                                                                          \
    void SENSORS_ReadE2##n##T6() { ReadHotGas(kUnits[n - 1]); }                                    \
    void SENSORS_ReadE2##n##T8() { ReadCarrierOut(kUnits[n - 1]); }                                \
    void SENSORS_ReadE2##n##T9() { ReadCarrierIn(kUnits[n - 1]); }                                 \
    void SENSORS_ReadE2##n##T10_LW() { ReadCollectorInLW(kUnits[n - 1]); }                         \
    void SENSORS_ReadE2##n##T10_AW() { ReadCollectorInAW(kUnits[n - 1]); }                         \
    void SENSORS_ReadE2##n##T11() { ReadCollectorOut(kUnits[n - 1]); }                             \
    void SENSORS_SubstituteE2##n##T11_LW() { SubstituteCollectorOutLW(kUnits[n - 1]); }            \
    void SENSORS_SubstituteE2##n##T11_AW() { SubstituteCollectorOutAW(kUnits[n - 1]); }            \
    void SENSORS_ReadE2##n##T12() { ReadEvaporator(kUnits[n - 1]); }
UNIT_ROUTINES(1)
UNIT_ROUTINES(2)
UNIT_ROUTINES(3)
UNIT_ROUTINES(4)
#undef UNIT_ROUTINES

void SENSORS_ReadCabinetTemp()
{
    variable.COMPRESSOR_EL_CABINET_TEMP = static_cast<int16_t>(variable.COMPRESSOR_TEMP / 10);
    variable.COMPRESSOR_EL_CABINET_AT_MAX_TEMP =
        variable.COMPRESSOR_EL_CABINET_TEMP > variable.COMPRESSOR_EL_CABINET_MAX_TEMP;
}
