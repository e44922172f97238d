// The operating statistics: the ten-second sample, starts and degree days, the ten-minute store
// with its month roll, the resets, and the counters over a month of controller time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "control/statistics.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "plant_fixture.h"
#include "power_fixture.h"

namespace {

using Ids = std::initializer_list<uint16_t>;

// The fixture drives the statistics module directly: a test writes plant and clock variables,
// calls the sample, update or task function itself, and then compares counters. No time passes on
// its own, so every expected number follows from the count of calls.
class StatisticsTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        StartVariableStore();
        // The date selects May's base temperature for the degree days. Minute 5 is not a store
        // minute, so no store is due until a test moves the clock.
        variable.DATE_MONTH = 5;
        variable.DATE_DAY = 25;
        variable.DATE_MIN = 5;
        Init({&STATISTICS_TaskElectrAdd});
    }

    static void Samples(int count)
    {
        // Each sample stands for ten seconds of running time, so a unit that is on gains 10 per
        // call and Samples(2) adds 20.
        for (int sample = 0; sample < count; ++sample) {
            STATISTICS_Sample();
        }
    }

    // One run pass of a variant with the clock at this day and minute.
    static void RunAt(uint8_t day, uint8_t minute, const TaskDescriptor& task = STATISTICS_TaskElectrAdd)
    {
        // Hour, month and year stay as they were. A pass at the same day and minute as the last
        // store therefore does not store again.
        variable.DATE_DAY = day;
        variable.DATE_MIN = minute;
        task.run();
    }

    // Every tenth minute of a day: each pass takes the day's outdoor sample and stores.
    static void RunWholeDay(uint8_t day)
    {
        // This makes 144 passes. DATE_HOUR is never advanced, but the minutes go 0, 10, ... 50, 0,
        // so each pass differs from the one before it and counts as a new store minute.
        for (int minute = 0; minute < 24 * 60; minute += 10) {
            RunAt(day, static_cast<uint8_t>(minute % 60));
        }
    }

    // Writes the value both to memory and to the store. A zero read back later then proves that
    // the reset reached the store and did not only clear memory.
    static void SetAndStore(Ids ids, int32_t value)
    {
        for (uint16_t id : ids) {
            VARIABLE_Set(id, value);
            SYSVAR_Save(id);
        }
    }

    // Reads the value in memory by its id, so that tables of ids can be checked in a loop.
    // SYSVAR_Read is used instead where a test asks what was stored.
    static int32_t Get(uint16_t id) { return VARIABLE_Get(id); }
};

TEST_F(StatisticsTest, TheSecondTickSamplesEveryTenthSecond)
{
    // Of these four seconds only 10 and 20 are multiples of ten, so two samples of 10 s give 20.
    for (uint8_t second : {9, 10, 11, 20}) {
        variable.DATE_SEC = second;
        STATISTICS_SecondTick();
    }
    // The unary plus passes gtest a promoted copy of the variable, so that even an 8-bit value is
    // printed as a number and not as a character.
    EXPECT_EQ(+variable.STATS_CONTROL, 20);
}

// One scene of E21 running for a single sample. The first three expectations are seconds out of
// the ten; the two output values are sums of the compressor's output figure, 42 here.
struct UnitCase {
    const char* name;
    uint8_t valve;
    uint8_t pool_board;
    uint8_t pool_valve;
    uint32_t heating, dhw, pool, output_heating, output_dhw;
};

TEST_F(StatisticsTest, ARunningUnitCountsWhereItDelivers)
{
    // With the pool board at 70 %, ten seconds split into 7 for heating and 3 for the pool. The
    // valve value is capped at 100, otherwise 250 would credit 25 seconds of heating to a
    // ten-second sample. With the pool board connected, neither output sum grows, although the
    // unit runs at 42.
    const UnitCase cases[] = {
        {"hot water", 1, 0, 100, 0, 10, 0, 0, 42},
        {"heating", 0, 0, 100, 10, 0, 0, 42, 0},
        {"heating with the pool board at 70 %", 0, 1, 70, 7, 0, 3, 0, 0},
        {"a pool valve above 100 % counts as 100 %", 0, 1, 250, 10, 0, 0, 0, 0},
    };
    for (const UnitCase& scene : cases) {
        SCOPED_TRACE(scene.name);
        // The expected counts are absolute, so every scene has to start from zero counters.
        STATISTICS_Reset();
        variable.COMPRESSOR_E21_E1 = 42;
        variable.D_VALVE_E21_Q21 = scene.valve;
        variable.IOB2741_POOL_CONNECTED = scene.pool_board;
        variable.HW_POOL_VALVE = scene.pool_valve;
        Samples(1);
        // Each row names the total, this month's and the short-time counter of one family. All
        // three must move by the same amount in a sample.
        for (auto [total, this_month, short_time, expected] :
             {std::tuple{ID_STATS_E21_COMPRESSOR_HEATING, ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH,
                         ID_STATS_E21_ST_COMPRESSOR_HEATING, scene.heating},
              std::tuple{ID_STATS_E21_COMPRESSOR_DHW, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH,
                         ID_STATS_E21_ST_COMPRESSOR_DHW, scene.dhw},
              std::tuple{ID_STATS_E21_COMPRESSOR_POOL, ID_STATS_E21_COMPRESSOR_POOL_THIS_MONTH,
                         ID_STATS_E21_ST_COMPRESSOR_POOL, scene.pool},
              std::tuple{ID_STATS_E21_COMPRESSOR_HZ_HEATING, ID_STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH,
                         ID_STATS_E21_ST_COMPRESSOR_HZ_HEATING, scene.output_heating},
              std::tuple{ID_STATS_E21_COMPRESSOR_HZ_DHW, ID_STATS_E21_COMPRESSOR_HZ_DHW_THIS_MONTH,
                         ID_STATS_E21_ST_COMPRESSOR_HZ_DHW, scene.output_dhw}}) {
            EXPECT_EQ(Get(total), static_cast<int32_t>(expected)) << total;
            EXPECT_EQ(Get(this_month), static_cast<int32_t>(expected)) << this_month;
            EXPECT_EQ(Get(short_time), static_cast<int32_t>(expected)) << short_time;
        }
    }
}

TEST_F(StatisticsTest, OnlyE21KeepsOutputSums)
{
    // E22 runs at the same output towards hot water, so its ten seconds must appear. E21's output
    // sum must stay at zero, which shows that E22's output is not credited there.
    variable.COMPRESSOR_E22_E1 = 42;
    variable.D_VALVE_E22_Q21 = 1;
    Samples(1);
    EXPECT_EQ(+variable.STATS_E22_COMPRESSOR_DHW, 10u);
    EXPECT_EQ(+variable.STATS_E21_COMPRESSOR_HZ_DHW, 0u);
}

TEST_F(StatisticsTest, ContactorsKeepNoShortTimeAndTheExternalHeatDoes)
{
    variable.HW_CONTACTOR_2 = 1;
    variable.ADDITIONAL_E41_E1_E1 = 1;
    // Two samples make 20 seconds. The counters of contactor 1 and of external heating are checked
    // as well, to show that only the switched channel counts.
    Samples(2);
    EXPECT_EQ(+variable.STATS_CONTACTOR_2, 20u);
    EXPECT_EQ(+variable.STATS_CONTACTOR_2_THIS_MONTH, 20u);
    EXPECT_EQ(+variable.STATS_ST_CONTACTOR_2, 0u);
    EXPECT_EQ(+variable.STATS_CONTACTOR_1, 0u);
    EXPECT_EQ(+variable.STATS_OP_DHW, 20u);
    EXPECT_EQ(+variable.STATS_OP_DHW_THIS_MONTH, 20u);
    EXPECT_EQ(+variable.STATS_ST_OP_DHW, 20u);
    EXPECT_EQ(+variable.STATS_OP_HEATING, 0u);
}

// The signal is in tenths of a percent and the power in tenths of a kilowatt, so 1000 and 90 mean
// 100.0 % of 9.0 kW. The expected energies are whole watt-hours; `left` is the part of a
// watt-hour, or more, not yet counted.
struct HeaterCase {
    const char* name;
    uint16_t limitation, signal, power;
    uint8_t compressor, valve, pool_valve;
    int samples;
    uint32_t heating, dhw, pool;
    float left;
};

TEST_F(StatisticsTest, HeaterEnergyCarriesItsFractionAndGoesWhereTheUnitDelivers)
{
    // A sample's energy is power times signal times 10 s / 3600. 13.0 kW at 80 % gives 28.889 Wh,
    // and 32 samples make 924.44: 924 are counted and 0.44 remains. At 90 % it is 32.5 Wh, 1040 in
    // all. With the pool valve at 10 %, heating's share is cut to 3 Wh each time, 96 in total, the
    // pool gets 943, and 96 + 943 + 1.0 left is again 1040. Nothing is lost by the cutting, only
    // delayed.
    const HeaterCase cases[] = {
        {"100.0 % of 9.0 kW is 25 Wh a sample", 1, 1000, 90, 0, 0, 100, 4, 100, 0, 0, 0.0F},
        {"the fraction is carried", 1, 800, 130, 1, 1, 100, 32, 0, 924, 0, 28.888889F * 32 - 924},
        {"the pool valve splits, each part truncated", 1, 900, 130, 1, 0, 10, 32, 96, 0, 943, 1.0F},
        {"a unit beyond E24 splits too", 1, 900, 130, 7, 0, 10, 32, 96, 0, 943, 1.0F},
        {"a pool valve above 100 % counts as 100 %", 1, 900, 130, 1, 0, 150, 32, 1040, 0, 0, 0.0F},
        {"no power per board, no energy", 1, 900, 0, 0, 0, 100, 4, 0, 0, 0, 0.0F},
        {"no energy without the signal limitation", 0, 900, 130, 0, 0, 100, 4, 0, 0, 0, 0.0F},
    };
    for (const HeaterCase& scene : cases) {
        SCOPED_TRACE(scene.name);
        STATISTICS_Reset();
        STATISTICS_heater_energy[1] = 0.0F;
        variable.ADDITIONAL_SIGNAL_LIMITATION = scene.limitation;
        variable.KDM4471_2_CONNECTED = 1;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_OUT_2 = scene.signal;
        variable.ADDITIONAL_TOTAL_POWER_PER_UNIT = scene.power;
        // In the scenes for unit 1 the hot water valve of E21 decides where the energy goes, which
        // is why only that valve is set below.
        variable.ADDITIONAL_CONNECTED_COMPRESSOR_2 = scene.compressor;
        variable.D_VALVE_E21_Q21 = scene.valve;
        variable.HW_POOL_VALVE = scene.pool_valve;
        Samples(scene.samples);
        EXPECT_EQ(+variable.STATS_ELECTR_ADD_HEATING, scene.heating);
        EXPECT_EQ(+variable.STATS_ST_ELECTR_ADD_HEATING, scene.heating);
        EXPECT_EQ(+variable.STATS_ELECTR_ADD_DHW_THIS_MONTH, scene.dhw);
        EXPECT_EQ(+variable.STATS_ELECTR_ADD_POOL, scene.pool);
        EXPECT_NEAR(STATISTICS_energy[1], scene.left, 1e-3);
    }
}

// The modulated plant's heater in E21's flow: each relay stage that is on gives a third of the power
// per unit, counted where E21 delivers. In the other plants those stages are the heater boards',
// counted by the boards' signals.
TEST_F(StatisticsTest, TheModulatedPlantsHeaterCountsItsStagesWhereE21Delivers)
{
    struct Case {
        const char* name;
        uint8_t configuration;
        int stages;
        uint8_t valve;
        uint32_t heating;
        uint32_t dhw;
    };
    // Three stages of 9.0 kW give 25 Wh a sample and 100 Wh in four. Two stages give 6 kW, or
    // 16.67 Wh a sample; four samples make 66.67, counted as 66. Cutting each sample on its own
    // would give only 64. In the last scene all three relays are on, yet nothing may be counted,
    // because that configuration leaves the stages to the heater boards.
    const Case cases[] = {
        {"three stages of 9.0 kW: 25 Wh a sample", CONFIGURATION_LW_INVERTER, 3, 0, 100, 0},
        {"two stages, the fraction carried", CONFIGURATION_LW_INVERTER, 2, 0, 66, 0},
        {"the valve at the tank", CONFIGURATION_LW_INVERTER, 3, 1, 0, 100},
        {"no stage on", CONFIGURATION_LW_INVERTER, 0, 0, 0, 0},
        {"a plant of heater boards", CONFIGURATION_LW_ELECTRIC, 3, 0, 0, 0},
    };
    const uint16_t stage_relays[] = {ID_ADDITIONAL_E73_E1_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS,
                                     ID_ADDITIONAL_E73_E3_RELAYS};
    for (const Case& scene : cases) {
        SCOPED_TRACE(scene.name);
        STATISTICS_Reset();
        // The two-stage scene ends with two thirds of a watt-hour uncounted. The carry is set to
        // zero so that each scene's sum can be worked out alone.
        STATISTICS_unit_heater_energy = 0.0F;
        Configure(scene.configuration);
        variable.ADDITIONAL_TOTAL_POWER_PER_UNIT = 90;
        variable.HW_POOL_VALVE = 100;
        variable.D_VALVE_E21_Q21 = scene.valve;
        for (int stage = 0; stage < 3; ++stage) {
            // Switches on the first `stages` relays and explicitly switches off the rest, so that
            // no relay stays on from the scene before.
            VARIABLE_Set(stage_relays[stage], stage < scene.stages);
        }
        Samples(4);
        EXPECT_EQ(+variable.STATS_ELECTR_ADD_HEATING, scene.heating);
        EXPECT_EQ(+variable.STATS_ST_ELECTR_ADD_HEATING, scene.heating);
        EXPECT_EQ(+variable.STATS_ELECTR_ADD_DHW, scene.dhw);
    }
}

TEST_F(StatisticsTest, ARisingOutputCountsOneStartWhereTheUnitDelivers)
{
    // A start is a change from off to on between two updates. The first update lets the module see
    // the output off, the second sees it rise, and the third repeats the running state, which must
    // not count as another start. The output value 3 shows that any rise from zero counts, not
    // only a rise to 1.
    const auto switch_on = [](uint8_t valve, uint8_t pool_request) {
        variable.COMPRESSOR_E23_E1 = 0;
        STATISTICS_Update();
        variable.D_VALVE_E23_Q21 = valve;
        variable.POOL_E23_REQUEST = pool_request;
        // Heating is requested in all four calls, so the valve and the pool request alone decide
        // the counter. The valve at hot water outranks the pool request, and the pool request
        // outranks heating.
        variable.HEATING_E23_REQUEST = 1;
        variable.COMPRESSOR_E23_E1 = 3;
        STATISTICS_Update();
        STATISTICS_Update();
    };
    // The four calls are one start for heating, one for hot water despite the pool request, and
    // two for the pool. One total, one month and one short-time counter are checked between them.
    switch_on(0, 0);
    switch_on(1, 1);
    switch_on(0, 1);
    switch_on(0, 1);
    EXPECT_EQ(+variable.STATS_E23_COMPRESSOR_START_HEATING, 1u);
    EXPECT_EQ(+variable.STATS_E23_COMPRESSOR_START_DHW_THIS_MONTH, 1u);
    EXPECT_EQ(+variable.STATS_E23_ST_COMPRESSOR_START_POOL, 2u);
    EXPECT_EQ(+variable.STATS_E21_COMPRESSOR_START_HEATING, 0u);
}

// Outdoor temperature and result are in tenths of a degree, the base in whole degrees.
struct DegreeDayCase {
    int16_t outdoor;
    int8_t base;
    int16_t added;
};

TEST_F(StatisticsTest, ADayAddsItsMeanOutdoorTemperatureBelowTheMonthsBase)
{
    // At 5.0 degrees and base 17 the day adds 12.0, stored as 120; at -25.0 it adds 42.0. A day of
    // 144 samples sums to -36000 at -250 and to 40320 at 280, both outside 16 bits. At 20.0
    // degrees the mean is above the base, and the day adds 0 and not a negative amount.
    const DegreeDayCase cases[] = {
        {50, 17, 120},
        {-250, 17, 420},  // a day's sum below -32768: no wrap
        {280, 30, 20},    // and above 32767
        {200, 17, 0},
    };
    uint8_t day = 1;
    for (const DegreeDayCase& scene : cases) {
        SCOPED_TRACE(scene.outdoor);
        variable.STATS_DEGREE_DAYS_THIS_MONTH = 0;
        variable.STATS_BASE_TEMP_MAY = scene.base;
        variable.SENSORS_E10_T2_TEMP = scene.outdoor;
        RunWholeDay(day);
        // A day is only evaluated by the first pass that sees another date, so the next day has to
        // begin before the result can be read. Reading it with SYSVAR_Read also shows that this
        // pass stored it.
        RunAt(++day, 0);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_DEGREE_DAYS_THIS_MONTH), scene.added);
    }
}

TEST_F(StatisticsTest, ADayChangeBeforeAnySampleAddsNothing)
{
    // Minutes 5 and 7 are no store minutes, so no outdoor sample was taken before the day changes.
    // There is no mean to form: the old 33 has to stay, and no report may be raised.
    variable.STATS_DEGREE_DAYS_THIS_MONTH = 33;
    RunAt(25, 5);
    RunAt(26, 7);
    EXPECT_EQ(+variable.STATS_DEGREE_DAYS_THIS_MONTH, 33);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// In every hour: a clock set to land on the minute last stored, in another hour or on another day,
// skips no store (nor the month's roll it brings).
TEST_F(StatisticsTest, TheStoreComesOnceInEachTenthMinute)
{
    variable.DATE_MIN = 10;
    // The call has a memory: a true answer uses up the minute, so an immediate second call answers
    // false. A caller must therefore ask once per pass and keep the answer.
    EXPECT_TRUE(STATISTICS_IsStoreMinute());
    EXPECT_FALSE(STATISTICS_IsStoreMinute());
    variable.DATE_MIN = 15;
    EXPECT_FALSE(STATISTICS_IsStoreMinute());
    variable.DATE_MIN = 20;
    EXPECT_TRUE(STATISTICS_IsStoreMinute());
    // From here the minute stays at 20 and one larger clock field moves at a time. Each true
    // answer can then only come from that field being part of the comparison.
    ++variable.DATE_HOUR;
    EXPECT_TRUE(STATISTICS_IsStoreMinute()) << "an hour set on";
    EXPECT_FALSE(STATISTICS_IsStoreMinute());
    ++variable.DATE_DAY;
    EXPECT_TRUE(STATISTICS_IsStoreMinute()) << "a day set on";
    ++variable.DATE_MONTH;
    EXPECT_TRUE(STATISTICS_IsStoreMinute()) << "a month set on, the same day and hour";
    ++variable.DATE_YEAR;
    EXPECT_TRUE(STATISTICS_IsStoreMinute()) << "a year set on, the same month, day and hour";
}

// One variant's task together with the month counters of a family that this variant looks after.
struct VariantCase {
    const TaskDescriptor* task;
    uint16_t this_month, last_month;
};

TEST_F(StatisticsTest, EachVariantRollsItsOwnFamiliesAtAMonthChangeBesidesDegreeDaysAndCompressors)
{
    const VariantCase cases[] = {
        {&STATISTICS_TaskElectrAdd, ID_STATS_ELECTR_ADD_POOL_THIS_MONTH, ID_STATS_ELECTR_ADD_POOL_LAST_MONTH},
        {&STATISTICS_TaskOP, ID_STATS_OP_DHW_THIS_MONTH, ID_STATS_OP_DHW_LAST_MONTH},
        {&STATISTICS_TaskContactor, ID_STATS_CONTACTOR_2_THIS_MONTH, ID_STATS_CONTACTOR_2_LAST_MONTH},
        {&STATISTICS_TaskElectrAddHz, ID_STATS_E21_COMPRESSOR_HZ_DHW_THIS_MONTH,
         ID_STATS_E21_COMPRESSOR_HZ_DHW_LAST_MONTH},
    };
    variable.SENSORS_E10_T2_TEMP = 300;  // warm: no degree days at the day change
    uint8_t month = 5;
    for (const VariantCase& scene : cases) {
        // Three different values, 7, 8 and 9, so that a counter rolled into the wrong place would
        // show.
        VARIABLE_Set(scene.this_month, 7);
        variable.STATS_E24_COMPRESSOR_START_POOL_THIS_MONTH = 8;
        variable.STATS_DEGREE_DAYS_THIS_MONTH = 9;
        // The pass at minute 50 still belongs to the old month and stores its values. The pass
        // after the month change then finds a new month and rolls. The month moves on for each
        // variant, so that each one meets a change of its own.
        RunAt(31, 50, *scene.task);
        variable.DATE_MONTH = ++month;
        RunAt(1, 0, *scene.task);

        EXPECT_EQ(SYSVAR_Read(scene.last_month), 7);
        EXPECT_EQ(SYSVAR_Read(scene.this_month), 0);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_E24_COMPRESSOR_START_POOL_LAST_MONTH), 8);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_DEGREE_DAYS_LAST_MONTH), 9);
    }
}

// The heater boards' energy is counted in every plant that has them: the fixed-temperature plants
// and the brine/water real-estate plant with electric heat store it too, though their own families
// are the contactors and the external heat source, so that no power cut takes it back.
TEST_F(StatisticsTest, EveryVariantStoresTheHeaterBoardsEnergyItCounted)
{
    // One heater board at 100.0 % of 9.0 kW gives 25 Wh a sample, so the four samples below make
    // 100 Wh.
    variable.ADDITIONAL_TOTAL_POWER_PER_UNIT = 90;
    variable.KDM4471_1_CONNECTED = 10;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 1000;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_OUT_1 = 1000;
    variable.HW_POOL_VALVE = 100;
    uint8_t store_minute = 0;
    for (const TaskDescriptor* task : {&STATISTICS_TaskElectrAdd, &STATISTICS_TaskOP, &STATISTICS_TaskContactor}) {
        STATISTICS_Reset();
        Samples(4);
        ASSERT_EQ(+variable.STATS_ELECTR_ADD_HEATING, 100) << "nine kilowatts for forty seconds";
        // The minute moves to 10, 20 and 30 for the three variants. With an unchanged minute the
        // second and third pass would not store at all.
        RunAt(25, store_minute += 10, *task);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_ELECTR_ADD_HEATING), 100);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH), 100);
    }
}

// The user sets the clock between two stores: another month or year rolls the month at the next
// store, as the clock's own midnight of the 1st does; another day of the same month does not.
TEST_F(StatisticsTest, AMonthOrYearSetByTheUserRollsTheMonthAtTheNextStore)
{
    // `field` points at the clock variable that the user changes, and `last_month` is what the
    // next store should leave there: 7 if the month rolled, 0 if not.
    struct Case {
        uint8_t* field;
        uint8_t set_to;
        int32_t last_month;
    };
    const Case cases[] = {
        {&variable.DATE_MONTH, 9, 7},
        {&variable.DATE_YEAR, 28, 7},
        {&variable.DATE_DAY, 26, 0},
    };
    for (const Case& c : cases) {
        variable.DATE_YEAR = 27;
        variable.DATE_MONTH = 8;
        // This store makes August 2027 the month last seen. Where the scene before left another
        // month or year, going back causes a roll here, while the counter is still to be set, so
        // it cannot disturb the 7 written next.
        RunAt(25, 0, STATISTICS_TaskOP);
        variable.STATS_OP_HEATING_THIS_MONTH = 7;
        variable.STATS_OP_HEATING_LAST_MONTH = 0;
        RunAt(25, 7, STATISTICS_TaskOP);
        *c.field = c.set_to;
        // The day is taken from the clock, because the third case has just changed it and a fixed
        // 25 would undo that. Minute 8 is no store minute, so nothing may have rolled yet.
        RunAt(variable.DATE_DAY, 8, STATISTICS_TaskOP);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_LAST_MONTH), 0) << "rolled before the store";
        RunAt(variable.DATE_DAY, 10, STATISTICS_TaskOP);
        EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_LAST_MONTH), c.last_month) << +c.set_to;
        // The 7 is either moved completely or kept completely: this month's and last month's value
        // always add up to it.
        EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_THIS_MONTH), 7 - c.last_month) << +c.set_to;
    }
}

TEST_F(StatisticsTest, TheResetRequestMovesThisMonthsDegreeDaysAndOutputSumsToLastMonth)
{
    variable.STATS_DEGREE_DAYS_THIS_MONTH = 77;
    variable.STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH = 5;
    // These three belong to families that the request erases without moving. They are stored as
    // nonzero first, so that the zeros read below can only come from the reset.
    SetAndStore({ID_STATS_E22_COMPRESSOR_DHW, ID_STATS_ST_CONTACTOR_1, ID_STATS_ELECTR_ADD_POOL_LAST_MONTH}, 3);
    variable.STATS_RESET = 1;
    // The change handler carries out the request and sets the variable back to 0, so that the same
    // request can be made again.
    VARIABLE_HandleChange(ID_STATS_RESET);

    EXPECT_EQ(+variable.STATS_RESET, 0);
    EXPECT_EQ(SYSVAR_Read(ID_STATS_DEGREE_DAYS_LAST_MONTH), 77);
    EXPECT_EQ(SYSVAR_Read(ID_STATS_DEGREE_DAYS_THIS_MONTH), 0);
    EXPECT_EQ(SYSVAR_Read(ID_STATS_E21_COMPRESSOR_HZ_HEATING_LAST_MONTH), 5);
    EXPECT_EQ(SYSVAR_Read(ID_STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH), 0);
    for (uint16_t id : {ID_STATS_E22_COMPRESSOR_DHW, ID_STATS_ST_CONTACTOR_1, ID_STATS_ELECTR_ADD_POOL_LAST_MONTH}) {
        EXPECT_EQ(SYSVAR_Read(id), 0) << id;
    }
}

// A reset function with samples of the values it must clear and of neighbouring values it must
// leave alone.
struct ResetCase {
    const char* name;
    void (*reset)();
    std::vector<uint16_t> cleared;
    std::vector<uint16_t> kept;
};

TEST_F(StatisticsTest, EachResetClearsAndStoresItsOwnValues)
{
    // The kept lists mark the borders between the resets. The month reset leaves E21's output sums
    // and the degree days of this month alone. The compressor reset clears the output totals and
    // short-time sums but not their month values. Clearing the short-time starts touches neither
    // short-time running times nor total starts.
    const ResetCase cases[] = {
        {"short-time values", STATISTICS_ResetST,
         {ID_STATS_E24_ST_COMPRESSOR_POOL, ID_STATS_E22_ST_COMPRESSOR_START_DHW, ID_STATS_E21_ST_COMPRESSOR_HZ_DHW,
          ID_STATS_ST_ELECTR_ADD_HEATING, ID_STATS_ST_OP_DHW, ID_STATS_ST_CONTACTOR_2},
         {ID_STATS_E24_COMPRESSOR_POOL, ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH, ID_STATS_CONTACTOR_2_LAST_MONTH}},
        {"short-time compressor starts", STATISTICS_ResetSTCompressorStart,
         {ID_STATS_E22_ST_COMPRESSOR_START_DHW},
         {ID_STATS_E22_ST_COMPRESSOR_DHW, ID_STATS_E22_COMPRESSOR_START_DHW}},
        {"months", STATISTICS_ResetMonth,
         {ID_STATS_E23_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E24_COMPRESSOR_START_POOL_LAST_MONTH,
          ID_STATS_ELECTR_ADD_DHW_LAST_MONTH, ID_STATS_OP_HEATING_THIS_MONTH, ID_STATS_CONTACTOR_1_LAST_MONTH},
         {ID_STATS_E23_COMPRESSOR_HEATING, ID_STATS_E21_COMPRESSOR_HZ_DHW_THIS_MONTH, ID_STATS_DEGREE_DAYS_THIS_MONTH,
          ID_STATS_ST_OP_HEATING}},
        {"compressors", STATISTICS_ResetCompressor,
         {ID_STATS_E24_COMPRESSOR_DHW, ID_STATS_E23_COMPRESSOR_START_HEATING_LAST_MONTH,
          ID_STATS_E21_COMPRESSOR_HZ_HEATING, ID_STATS_E21_ST_COMPRESSOR_HZ_DHW},
         {ID_STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_HZ_DHW_LAST_MONTH,
          ID_STATS_ELECTR_ADD_DHW}},
        {"external heat", STATISTICS_ResetOP,
         {ID_STATS_OP_DHW, ID_STATS_OP_DHW_LAST_MONTH, ID_STATS_ST_OP_HEATING},
         {ID_STATS_CONTACTOR_1}},
    };
    for (const ResetCase& scene : cases) {
        SCOPED_TRACE(scene.name);
        // Both lists are filled and stored anew in every scene, so that a value cleared by an
        // earlier reset cannot pass as cleared by this one.
        for (const std::vector<uint16_t>* ids : {&scene.cleared, &scene.kept}) {
            for (uint16_t id : *ids) {
                VARIABLE_Set(id, 7);
                SYSVAR_Save(id);
            }
        }
        scene.reset();
        for (uint16_t id : scene.cleared) {
            EXPECT_EQ(SYSVAR_Read(id), 0) << id;
        }
        for (uint16_t id : scene.kept) {
            EXPECT_EQ(SYSVAR_Read(id), 7) << id;
        }
    }
}

// ---- Over power cycles: the controller powered from image files, at the highest time factor.

class StatisticsPowerTest : public PowerFixture {
protected:
    // Powers up at the PC clock's time with liquid/water and external heat configured; the
    // compressor of E21 heats (its board present, its relay left to the test) and the external
    // heat runs alone, as the user chose, at 5.0 degrees outdoors.
    void PowerUpRunning(const HAL_ClockReading& clock)
    {
        PowerUpConfigured(clock, CONFIGURATION_LW_EXTERNAL);
        // The board is marked present at once and then again on each tick, so the compressor is
        // not stopped in the time before the first tick.
        E21BoardAnswers();
        DATETIME_AddTickHandler(E21BoardAnswers);
        variable.COMPRESSOR_E21_E1 = 1;
        variable.ADDITIONAL_USER_ONLY = 1;
        variable.SENSORS_E10_T2_TEMP = 50;
        Switch(1);
    }

    // E21's compressor board answers every second, as a present board does: the compressor
    // module stops the relay of a unit whose board is absent.
    static void E21BoardAnswers() { variable.IOB37702_1_LW_CONNECTED = 10; }
};

// What E21's compressor and the degree days summed for a month, as read by `read` (in memory or
// from the image): the whole month is compared, whatever share the controller gave hot water.
struct MonthSums {
    int64_t compressor = 0;
    int64_t starts = 0;
    int32_t degree_days = 0;
};

// Adds up heating, hot water and pool. The first operand of each sum is widened to 64 bits, which
// widens the whole addition, so three large 32-bit counters cannot overflow.
MonthSums SumsOf(uint16_t heating, uint16_t hot_water, uint16_t pool, uint16_t heating_starts,
                 uint16_t hot_water_starts, uint16_t pool_starts, uint16_t degree_days)
{
    return {int64_t{SYSVAR_Read(heating)} + SYSVAR_Read(hot_water) + SYSVAR_Read(pool),
            int64_t{SYSVAR_Read(heating_starts)} + SYSVAR_Read(hot_water_starts) + SYSVAR_Read(pool_starts),
            SYSVAR_Read(degree_days)};
}

// These are stored values, so they lag behind the running counters by up to one store interval.
MonthSums ThisMonth()
{
    return SumsOf(ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH,
                  ID_STATS_E21_COMPRESSOR_POOL_THIS_MONTH, ID_STATS_E21_COMPRESSOR_START_HEATING_THIS_MONTH,
                  ID_STATS_E21_COMPRESSOR_START_DHW_THIS_MONTH, ID_STATS_E21_COMPRESSOR_START_POOL_THIS_MONTH,
                  ID_STATS_DEGREE_DAYS_THIS_MONTH);
}

MonthSums LastMonth()
{
    return SumsOf(ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH,
                  ID_STATS_E21_COMPRESSOR_POOL_LAST_MONTH, ID_STATS_E21_COMPRESSOR_START_HEATING_LAST_MONTH,
                  ID_STATS_E21_COMPRESSOR_START_DHW_LAST_MONTH, ID_STATS_E21_COMPRESSOR_START_POOL_LAST_MONTH,
                  ID_STATS_DEGREE_DAYS_LAST_MONTH);
}

TEST_F(StatisticsPowerTest, AMonthOfControllerTimeLeavesItsSumsInTheImageAndTheyOutliveAPowerCycle)
{
    // Seconds between two stores, and so the most running time that can lie between a stored sum
    // and the next one.
    constexpr int64_t kStoreInterval = 600;
    PowerUpRunning({2009, 5, 1, 5, 0, 0, 30});
    // At 23:55 the last store was at 23:50, so `before` lacks May's final minutes. The check for a
    // sum above zero keeps the later comparisons from passing on empty counters.
    ASSERT_TRUE(RunUntil({9, 5, 31, 7}, {23, 55, 0}));
    const MonthSums before = ThisMonth();
    ASSERT_GT(before.compressor, 0);

    // The month's counters roll into last month's at the first store of June, into the image.
    ASSERT_TRUE(RunUntil({9, 6, 1, 1}, {0, 5, 0}));
    const MonthSums rolled = LastMonth();
    EXPECT_GE(rolled.compressor, before.compressor);
    // The roll happens at the 0:00 store, ten minutes after the store that `before` was read from.
    // The compressor can have gained at most those 600 seconds.
    EXPECT_LE(rolled.compressor, before.compressor + kStoreInterval);
    EXPECT_GE(rolled.starts, before.starts);
    EXPECT_GE(rolled.degree_days, before.degree_days);
    EXPECT_LT(ThisMonth().compressor, kStoreInterval);
    const int32_t control = SYSVAR_Read(ID_STATS_CONTROL);
    EXPECT_GE(control, before.compressor) << "the controller ran at least as long as the compressor";

    // The power returns a minute later in the same June, so the month last stored still matches
    // and no roll is due.
    PowerCycle({2009, 6, 1, 1, 0, 6, 0});
    const MonthSums reloaded = LastMonth();
    EXPECT_EQ(reloaded.compressor, rolled.compressor);
    EXPECT_EQ(reloaded.starts, rolled.starts);
    EXPECT_EQ(reloaded.degree_days, rolled.degree_days);
    EXPECT_EQ(+variable.STATS_CONTROL, static_cast<uint32_t>(control));
    // This run passes the stores at 0:10 and 0:20. A second roll would replace May's sums with a
    // few minutes of June.
    ASSERT_TRUE(RunUntil({9, 6, 1, 1}, {0, 20, 30}));
    EXPECT_EQ(LastMonth().compressor, rolled.compressor) << "the month rolls once";
}

TEST_F(StatisticsPowerTest, AMonthThatChangedWhileOffRollsOnceAtTheFirstStore)
{
    PowerUpRunning({2009, 4, 30, 4, 23, 30, 0});
    // The run passes the 23:40 store, so April's value is in the image before the power goes.
    ASSERT_TRUE(RunUntil({9, 4, 30, 4}, {23, 45, 0}));
    const int32_t april = SYSVAR_Read(ID_STATS_OP_HEATING_THIS_MONTH);
    ASSERT_GT(april, 0);

    // The controller sees neither midnight nor the 1st of May. The roll has to come from comparing
    // the stored month with the clock at the 8:10 store. The exact match with April's value also
    // requires that nothing is counted between power-up and that store.
    PowerCycle({2009, 5, 2, 6, 8, 3, 0});
    ASSERT_TRUE(RunUntil({9, 5, 2, 6}, {8, 11, 0}));
    EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_LAST_MONTH), april);
    EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_THIS_MONTH), 0);

    // A second power cycle within May, followed by the 8:20 store. If the rolled month were not
    // remembered in the image, this store would roll again and overwrite April's value with zero.
    PowerCycle({2009, 5, 2, 6, 8, 15, 0});
    ASSERT_TRUE(RunUntil({9, 5, 2, 6}, {8, 21, 0}));
    EXPECT_EQ(SYSVAR_Read(ID_STATS_OP_HEATING_LAST_MONTH), april);
}

}  // namespace
