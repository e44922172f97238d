// The diverting valves beyond their check suite: the order of precedence, the start-up delay,
// the exercise steps, the utility block of E21, defrosting per configuration, the additional
// heat serving hot water (the modulated plant's heater too), and when a move starts the
// heating-request block TIMER_DHW_TO_HEATING.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "control/controller_state.h"
#include "control/diverting_valve.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

using Valves = std::array<int, 4>;

// Positions are listed in the order E21, E22, E23, E24, with 1 for hot water and 0 for heating.
// Several tests run a table of cases in one body and call SetUp() again for each, so the defaults
// a case relies on belong in SetUp().
class DivertingValveTest : public PlantTest {
protected:
    // An L/W electric plant in the heating season after the start-up delay, hot water enabled
    // on every unit and the valves in the heating position.
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(CONFIGURATION_LW_ELECTRIC);
        variable.UI_BRAND = BRAND_MORVANE;
        variable.HEATING_SEASON_ACTIVE = 1;
        for (uint16_t id : {ID_DHW_E21_USER_ENABLED, ID_DHW_E22_USER_ENABLED, ID_DHW_E23_USER_ENABLED,
                 ID_DHW_E24_USER_ENABLED}) {
            SYSVAR_base[id] = 1;
        }
        Init({&D_VALVE_task_LW});
        // This and the positions below must follow Init(), which puts the valves in hot water and
        // holds them there for the start-up delay; otherwise the first pass of a test would leave
        // them untouched.
        TIMER_SetDone(TIMER_D_VALVE_STARTUP);
        SetValves({0, 0, 0, 0});
        TIMER_SetInterval(TIMER_DHW_TO_HEATING, 180);
    }

    static Valves ReadValves()
    {
        return {variable.D_VALVE_E21_Q21, variable.D_VALVE_E22_Q21, variable.D_VALVE_E23_Q21,
            variable.D_VALVE_E24_Q21};
    }

    static void SetValves(const Valves& positions)
    {
        variable.D_VALVE_E21_Q21 = static_cast<uint8_t>(positions[0]);
        variable.D_VALVE_E22_Q21 = static_cast<uint8_t>(positions[1]);
        variable.D_VALVE_E23_Q21 = static_cast<uint8_t>(positions[2]);
        variable.D_VALVE_E24_Q21 = static_cast<uint8_t>(positions[3]);
    }

    // E21's compressor runs for hot water and E21 asks for it.
    static void E21MakesHotWater()
    {
        variable.COMPRESSOR_E21_E1 = 1;
        variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HOT_WATER;
        variable.DHW_E21_REQUEST = 1;
    }

    // One pass from the given positions; whether it started the heating-request block.
    static bool PassStartsBlock(const Valves& before)
    {
        SetValves(before);
        // Stopped first, so that a timer running after the pass can only have been started by that
        // pass.
        TIMER_Stop(TIMER_DHW_TO_HEATING);
        Run({&D_VALVE_task_LW});
        return TIMER_IsRunning(TIMER_DHW_TO_HEATING);
    }
};

struct PrecedenceCase {
    std::string name;
    std::function<void()> arrange;
    Valves expected;
};

// The starting positions {1, 1, 0, 1} tell the rules apart after a single pass: a rule that leaves
// the valves alone keeps them, the freeze guard clears them all, and the units' own rules keep
// only E21 in hot water, the one unit with a demand.
TEST_F(DivertingValveTest, ManualOperationThenStartUpThenExerciseThenFreezeGuardThenUnits)
{
    const PrecedenceCase cases[] = {
        {"manual operation leaves every valve", [] { variable.MAN_OP = 1; }, {1, 1, 0, 1}},
        {"start-up delay leaves every valve", [] { TIMER_Start(TIMER_D_VALVE_STARTUP); }, {1, 1, 0, 1}},
        {"exercise step 3 over the freeze guard",
            [] {
                // The step number picks the valve that goes to hot water: step 3 gives {0, 0, 1,
                // 0}. The freeze guard alone would give four zeros, so the 1 for E23 shows that
                // the exercise comes first.
                variable.CONTROLLER_STATE = DT_EXERCISE;
                variable.EXERCISE_STATE = 3;
                variable.FREEZEGUARD = 1;
            },
            {0, 0, 1, 0}},
        {"exercise pause", [] { variable.CONTROLLER_STATE = DT_EXERCISE; variable.EXERCISE_STATE = 255; },
            {0, 0, 0, 0}},
        {"freeze guard over hot water", [] { variable.FREEZEGUARD = 1; }, {0, 0, 0, 0}},
        {"screed drying over hot water", [] { variable.SCREED_DRYING_ACTIVATED = 1; }, {0, 0, 0, 0}},
        {"each unit by its own rule", [] {}, {1, 0, 0, 0}},
        {"summer rest for the units without pool",
            [] {
                // Outside the heating season a unit whose compressor does not serve the pool rests
                // in hot water: E23 has its pool flag at 0 and goes to 1, while E22 and E24 stay
                // in heating. E21 is at 1 through its own hot water.
                variable.HEATING_SEASON_ACTIVE = 0;
                variable.POOL_USE_COMPRESSOR_2 = 1;
                variable.POOL_USE_COMPRESSOR_3 = 0;
                variable.POOL_USE_COMPRESSOR_4 = 1;
            },
            {1, 0, 1, 0}},
        {"heating priority over the summer rest",
            [] {
                variable.HEATING_SEASON_ACTIVE = 0;
                variable.POOL_USE_COMPRESSOR_3 = 0;
                variable.HEATING_E23_PRIORITY = 1;
            },
            {1, 0, 0, 0}},
    };
    for (const PrecedenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has called SetUp() once for the whole body; the repeated call takes away what
        // the previous case arranged, such as MAN_OP, which would otherwise decide the cases after
        // it.
        SetUp();
        E21MakesHotWater();
        c.arrange();
        SetValves({1, 1, 0, 1});
        Run({&D_VALVE_task_LW});
        EXPECT_EQ(ReadValves(), c.expected);
    }
}

TEST_F(DivertingValveTest, ValvesStayInHotWaterForFifteenSecondsAfterInit)
{
    // SetUp() marked the delay as done. The timer is stopped so that the hold seen below comes
    // from the Init() that follows.
    TIMER_Stop(TIMER_D_VALVE_STARTUP);
    Init({&D_VALVE_task_LW});
    EXPECT_EQ(ReadValves(), (Valves{1, 1, 1, 1}));
    // The hold includes the fifteenth second; the pass at second 16 is the first to apply the
    // units' rules, and with no demand they send the valves to heating.
    AdvanceSeconds(15, {&D_VALVE_task_LW});
    EXPECT_EQ(ReadValves(), (Valves{1, 1, 1, 1}));
    AdvanceSeconds(1, {&D_VALVE_task_LW});
    EXPECT_EQ(ReadValves(), (Valves{0, 0, 0, 0}));

    Exit({&D_VALVE_task_LW});
    EXPECT_EQ(ReadValves(), (Valves{0, 0, 0, 0}));
}

TEST_F(DivertingValveTest, FixedTemperaturePlantsKeepEveryValveInHotWater)
{
    EXPECT_EQ(D_VALVE_task_FixedTemp.exit, nullptr);
    Run({&D_VALVE_task_FixedTemp});
    EXPECT_EQ(ReadValves(), (Valves{1, 1, 1, 1}));
}

TEST_F(DivertingValveTest, DefrostingHoldsAValveInHeatingOnlyInAirWaterPlants)
{
    for (uint8_t configuration = 0; configuration < CONFIGURATION_COUNT; ++configuration) {
        SCOPED_TRACE(testing::Message() << "configuration " << +configuration);
        Configure(configuration);
        E21MakesHotWater();
        variable.DEFROST_E21_CYCLE = 1;
        SetValves({0, 0, 0, 0});
        Run({&D_VALVE_task_LW});
        // CONFIGURATION_IsIn() judges the plant set by Configure() in this round. In an air/water
        // plant the defrost cycle keeps E21 at 0 despite its request; in the others the request
        // wins and gives 1.
        EXPECT_EQ(variable.D_VALVE_E21_Q21, CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) ? 0 : 1);
    }
}

TEST_F(DivertingValveTest, ElectricallyHeatedHotWaterServesEveryUnitAndLiftsTheStops)
{
    struct Case {
        uint8_t configuration, brand, addon;
        bool electric;
        uint8_t user_blocked = 0;  // the user's block of additional heat, which extra hot water overrides
    };
    // Configuration 4 appears with the add-on at 0 and at 1, and only the latter counts as
    // electric, so the same plant gives four zeros or four ones. The last two rows repeat electric
    // plants with the user's block set and still expect ones.
    const Case cases[] = {
        {1, BRAND_MORVANE, 0, true}, {2, BRAND_MORVANE, 0, false}, {4, BRAND_HALVORN, 0, false},
        {4, BRAND_HALVORN, 1, true}, {9, BRAND_QZO, 0, true}, {1, BRAND_MORVANE, 0, true, 1},
        {4, BRAND_HALVORN, 1, true, 1},
    };
    // There is no SetUp() between the cases: whatever a case varies must be written in each round,
    // zeros included, or the block or add-on of the previous row would carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "configuration " << +c.configuration << ", brand " << +c.brand
                                        << ", user's block " << +c.user_blocked);
        Configure(c.configuration);
        variable.UI_BRAND = c.brand;
        variable.CONFIGURATION_HALVORN = 2;
        variable.KDM4471_1_CONNECTED = c.addon;
        variable.ADDITIONAL_USER_BLOCKED = c.user_blocked;
        // The additional heat makes hot water for every unit; extra hot water asks for it.
        variable.TILLSKOTT_DRIFTTILLSTAND = DT_VK_VARMVATTEN;
        variable.ADDITIONAL_SIGNAL_LIMITATION = 100;
        variable.XDHW_REQUEST = 1;
        // The stop stands on E22 alone, so a 1 for E22 shows that the electric hot water overrides
        // it. No compressor makes hot water here, so without electric heat the valves stay at 0.
        variable.ENVELOPE_E22_STOP_HG_VV = 1;
        SetValves({0, 0, 0, 0});
        Run({&D_VALVE_task_LW});
        const int expected = c.electric ? 1 : 0;
        EXPECT_EQ(ReadValves(), (Valves{expected, expected, expected, expected}));
    }
}

// The electric heat making hot water for a unit's own request goes to the tank under the unit's
// hot-gas stop: the stop ends the compressor's hot water, not the heater's. With the heater's signal
// at 0 the stop keeps the valve on heating.
TEST_F(DivertingValveTest, AHotGasStopLetsTheElectricHotWaterThrough)
{
    Configure(4);
    variable.UI_BRAND = BRAND_HALVORN;
    variable.CONFIGURATION_HALVORN = 2;
    variable.KDM4471_1_CONNECTED = 1;
    variable.TILLSKOTT_DRIFTTILLSTAND = DT_VK_VARMVATTEN;
    // Only E21 asks, and extra hot water is not requested; the heater therefore turns E21's valve
    // and leaves the other three at 0.
    variable.DHW_E21_REQUEST = 1;
    variable.ENVELOPE_E21_STOP_HG_VV = 1;
    for (const auto& [signal, expected] : {std::pair{100, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        variable.ADDITIONAL_SIGNAL_LIMITATION = static_cast<uint16_t>(signal);
        SetValves({0, 0, 0, 0});
        Run({&D_VALVE_task_LW});
        EXPECT_EQ(ReadValves(), (Valves{expected, 0, 0, 0}));
    }
}

// The modulated plant's heater, working alone for hot water on its own signal, sends its heat to the
// tank: for the unit's request, for extra hot water and in the hot-water turns of a utility block;
// with its signal at 0, or in heating, the valve stays on heating.
TEST_F(DivertingValveTest, TheModulatedPlantsHeaterMakingHotWaterTurnsTheValveToTheTank)
{
    struct Case {
        const char* name;
        uint8_t mode;
        uint16_t signal;
        std::optional<uint16_t> demand;
        std::optional<uint16_t> block;
        int valve;
    };
    const Case cases[] = {
        {"hot water", DT_VK_VARMVATTEN, 40, ID_DHW_E21_REQUEST, {}, 1},
        {"no signal yet", DT_VK_VARMVATTEN, 0, ID_DHW_E21_REQUEST, {}, 0},
        {"heating", 1, 40, ID_DHW_E21_REQUEST, {}, 0},
        {"extra hot water alone", DT_VK_VARMVATTEN, 40, ID_XDHW_REQUEST, {}, 1},
        {"extra hot water through the user's block", DT_VK_VARMVATTEN, 40, ID_XDHW_REQUEST,
            ID_ADDITIONAL_USER_BLOCKED, 1},
        {"the second utility block's hot-water turn", DT_VK_VARMVATTEN, 40, ID_DHW_E21_REQUEST, ID_EVU_2_ACTIVE, 1},
        {"the first utility block's hot-water turn", DT_VK_VARMVATTEN, 40, ID_DHW_E21_REQUEST, ID_EVU_1_ACTIVE, 1},
        {"the second utility block's heating turn", 1, 40, {}, ID_EVU_2_ACTIVE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Configure(CONFIGURATION_LW_INVERTER);
        variable.TILLSKOTT_DRIFTTILLSTAND = c.mode;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = c.signal;
        for (const std::optional<uint16_t>& id : {c.demand, c.block}) {
            if (id) {
                SYSVAR_base[*id] = 1;
            }
        }
        Run({&D_VALVE_task_LW});
        EXPECT_EQ(+variable.D_VALVE_E21_Q21, c.valve);
    }
}

TEST_F(DivertingValveTest, AUtilityBlockDecidesE21Again)
{
    struct Case {
        std::string name;
        std::function<void()> arrange;
        int e21;
    };
    // Two ways into hot water are shown: the compressor running with E21's own request, and
    // additional heat with extra hot water requested, where a signal of 1 is enough. The hot-gas
    // stop does not block the first; disabling E21's hot water does.
    const Case cases[] = {
        {"compressor and request", [] { E21MakesHotWater(); }, 1},
        {"over its working-area stop", [] { E21MakesHotWater(); variable.ENVELOPE_E21_STOP_HG_VV = 1; }, 1},
        {"the compressor's mode is not asked",
            [] { variable.COMPRESSOR_E21_E1 = 1; variable.DHW_E21_REQUEST = 1; }, 1},
        {"additional heat and extra hot water",
            [] { variable.ADDITIONAL_SIGNAL_LIMITATION = 1; variable.XDHW_REQUEST = 1; }, 1},
        {"the extra-hot-water compressor request does not count",
            [] {
                E21MakesHotWater();
                variable.DHW_E21_REQUEST = 0;
                variable.XDHW_E21_COMPRESSOR_REQUEST = 1;
            },
            0},
        {"hot water disabled", [] { E21MakesHotWater(); variable.DHW_E21_USER_ENABLED = 0; }, 0},
    };
    for (const Case& c : cases) {
        // Both utility blocks must give the same answer. SetUp() inside the inner loop also clears
        // the flag of the other block, so one block is active at a time.
        for (uint16_t block : {ID_EVU_1_ACTIVE, ID_EVU_2_ACTIVE}) {
            SCOPED_TRACE(c.name);
            SetUp();
            c.arrange();
            SYSVAR_base[block] = 1;
            Run({&D_VALVE_task_LW});
            EXPECT_EQ(variable.D_VALVE_E21_Q21, c.e21);
        }
    }
}

TEST_F(DivertingValveTest, TheHeatingRequestBlockStartsWithEveryMoveTheHeatingMustWaitFor)
{
    struct Case {
        std::string name;
        std::function<void()> arrange;
        Valves before;
        bool starts;
    };
    // A move to hot water starts the timer; a unit's ordinary move to heating, as E23 from 1 to 0,
    // does so only with the tank sensor acknowledged. The freeze guard starts it if it moves a
    // valve. An exercise step does not, although step 1 moves both E21 and E22.
    const Case cases[] = {
        {"a move to hot water", [] { E21MakesHotWater(); }, {0, 0, 0, 0}, true},
        {"a move to heating with the tank sensor acknowledged",
            [] { variable.SENSORS_E41_T3_ACKNOWLEDGED = 1; }, {0, 0, 1, 0}, true},
        {"a move to heating without it", [] { variable.SENSORS_E41_T3_ACKNOWLEDGED = 0; }, {0, 0, 1, 0}, false},
        {"no move", [] { E21MakesHotWater(); }, {1, 0, 0, 0}, false},
        {"the freeze guard with a valve in hot water", [] { variable.FREEZEGUARD = 1; }, {0, 1, 0, 0}, true},
        {"the freeze guard with every valve in heating", [] { variable.FREEZEGUARD = 1; }, {0, 0, 0, 0}, false},
        {"an exercise step", [] { variable.CONTROLLER_STATE = DT_EXERCISE; variable.EXERCISE_STATE = 1; },
            {0, 1, 0, 0}, false},
        {"the utility block moving E21 to heating, the tank sensor unacknowledged",
            [] {
                E21MakesHotWater();
                // With the compressor off, the utility block finds nothing making hot water and
                // turns E21 from 1 to 0 although its request stands. The timer must follow this
                // later decision, since E21's own rule by itself would have meant no move.
                variable.COMPRESSOR_E21_E1 = 0;
                variable.HEATING_SEASON_ACTIVE = 0;  // E21's own rule keeps it in hot water
                variable.POOL_USE_COMPRESSOR_1 = 0;
                variable.EVU_1_ACTIVE = 1;
            },
            {1, 0, 0, 0}, true},
        {"manual operation", [] { variable.MAN_OP = 1; E21MakesHotWater(); }, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        EXPECT_EQ(PassStartsBlock(c.before), c.starts);
    }
}

}  // namespace
