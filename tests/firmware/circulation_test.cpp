// The circulation pumps beyond their check suite: the pump each exercise step runs on either kind
// of plant, the pumps in manual operation (the inverted G71 held as set by hand), the hot-water
// circulation's windows, the charge pumps' hysteresis, the optimised G1 in controller time and the
// heat carrier of a heater working alone, in the exercise run too, and through the protection
// time after a valve change, the high-temperature block under the unit's own heat, and an A/W unit's
// heat carrier without an outdoor reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "control/circulation.h"
#include "control/controller_state.h"
#include "control/manual_operation.h"
#include "core/configuration.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

class CirculationTest : public PlantTest {
protected:
    // The plant's configuration and the record its task list holds, initialised.
    void Start(uint8_t configuration)
    {
        Configure(configuration);
        task = CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) ? &CIRCULATION_Task_AW : &CIRCULATION_Task_LW;
        Init({task});
    }

    void Pass() { Run({task}); }

    const TaskDescriptor* task = nullptr;
};

// The pumps the exercise run takes over, with their names for messages.
struct NamedPump {
    uint8_t* output;
    const char* name;
};
const NamedPump kExercisedPumps[] = {
    {&variable.CIRCULATION_E11_G1_DIGITAL, "E11.G1"},
    {&variable.CIRCULATION_E21_G2_DIGITAL, "E21.G2"}, {&variable.CIRCULATION_E22_G2_DIGITAL, "E22.G2"},
    {&variable.CIRCULATION_E23_G2_DIGITAL, "E23.G2"}, {&variable.CIRCULATION_E24_G2_DIGITAL, "E24.G2"},
    {&variable.CIRCULATION_E21_G3_DIGITAL, "E21.G3"}, {&variable.CIRCULATION_E22_G3_DIGITAL, "E22.G3"},
    {&variable.CIRCULATION_E23_G3_DIGITAL, "E23.G3"}, {&variable.CIRCULATION_E24_G3_DIGITAL, "E24.G3"},
    {&variable.CIRCULATION_E41_G6_DIGITAL, "E41.G6"},
    {&variable.CIRCULATION_E71_G71_DIGITAL, "E71.G71"}, {&variable.CIRCULATION_E72_G71_DIGITAL, "E72.G71"},
};

// The pumps the exercise run leaves on in `step` of its run after a pass of `task`, every one of
// them on before.
std::vector<std::string> ExercisedPumpsOn(uint8_t step, const TaskDescriptor* task)
{
    variable.CONTROLLER_STATE = DT_EXERCISE;
    variable.EXERCISE_STATE = step;
    for (const NamedPump& pump : kExercisedPumps) {
        *pump.output = 1;
    }
    task->run();
    std::vector<std::string> on;
    for (const NamedPump& pump : kExercisedPumps) {
        if (*pump.output) {
            on.push_back(pump.name);
        }
    }
    return on;
}

struct ExerciseCase {
    uint8_t configuration;
    uint8_t step;
    const char* runs;  // the one pump on, or null for none
};

TEST_F(CirculationTest, ExerciseRunsTheStepsPumpAloneAndLeavesTheChargePumps)
{
    const ExerciseCase cases[] = {
        {CONFIGURATION_LW_ELECTRIC, 9, "E11.G1"},
        {CONFIGURATION_LW_ELECTRIC, 12, "E23.G2"},
        {CONFIGURATION_LW_ELECTRIC, 14, "E21.G3"},
        {CONFIGURATION_LW_ELECTRIC, 5, nullptr},  // the A/W fans' step
        {CONFIGURATION_LW_ELECTRIC, 1, nullptr},  // a diverting valve's
        {CONFIGURATION_LW_REALESTATE_ELECTRIC, 17, "E24.G3"},
        {CONFIGURATION_AW_ELECTRIC, 5, "E21.G3"},
        {CONFIGURATION_AW_ELECTRIC, 8, "E24.G3"},
        {CONFIGURATION_AW_ELECTRIC, 10, "E21.G2"},
        {CONFIGURATION_AW_ELECTRIC, 14, nullptr},  // the L/W brine pumps' step
        {CONFIGURATION_AW_ELECTRIC, 255, nullptr},  // a pause
    };
    for (const ExerciseCase& c : cases) {
        Start(c.configuration);
        variable.CIRCULATION_E41_G7A_DIGITAL = 1;
        const std::vector<std::string> expected =
            c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{};
        EXPECT_EQ(ExercisedPumpsOn(c.step, task), expected)
            << "configuration " << +c.configuration << ", step " << +c.step;
        EXPECT_EQ(+variable.CIRCULATION_E41_G7A_DIGITAL, 1);
    }
}

// Additional heat standing in for a blocked unit or one in alarm goes on through the exercise run:
// every heat carrier runs while the heater boards have a signal, and a unit's own while a stage of
// its heater is on, beside the pump of the run's step.
TEST_F(CirculationTest, AHeaterHeatingThroughTheExerciseRunKeepsItsHeatCarrierMoving)
{
    Start(CONFIGURATION_LW_ELECTRIC);
    variable.ADDITIONAL_SIGNAL_LIMITATION = 500;
    EXPECT_EQ(ExercisedPumpsOn(9, task), (std::vector<std::string>{"E11.G1", "E21.G2", "E22.G2", "E23.G2", "E24.G2"}));
    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;

    Start(CONFIGURATION_LW_INVERTER);
    variable.ADDITIONAL_E73_E1_RELAYS = 1;
    EXPECT_EQ(ExercisedPumpsOn(9, task), (std::vector<std::string>{"E11.G1", "E21.G2"}));
    variable.ADDITIONAL_E73_E1_RELAYS = 0;
    EXPECT_EQ(ExercisedPumpsOn(9, task), (std::vector<std::string>{"E11.G1"}));
}

// The modulated plant's freeze guard starts its compressor in the middle of an exercise run: the
// unit's heat carrier and brine move beside the pump of the run's step, and stop with the compressor.
TEST_F(CirculationTest, ACompressorRunningThroughTheExerciseRunKeepsItsPumpsMoving)
{
    Start(CONFIGURATION_LW_INVERTER);
    variable.COMPRESSOR_E21_E1 = 48;
    EXPECT_EQ(ExercisedPumpsOn(9, task), (std::vector<std::string>{"E11.G1", "E21.G2", "E21.G3"}));
    variable.COMPRESSOR_E21_E1 = 0;
    EXPECT_EQ(ExercisedPumpsOn(9, task), (std::vector<std::string>{"E11.G1"}));
}

TEST_F(CirculationTest, ManualOperationSwitchesPumpsOnForRunningEquipmentAndNothingOff)
{
    Start(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.ADDITIONAL_E73_E2_RELAYS = 1;
    variable.ADDITIONAL_E73_E3_TRIACS = 1;
    variable.CIRCULATION_E24_G2_DIGITAL = 1;  // set by hand
    variable.CIRCULATION_E11_G1_DIGITAL = 1;
    variable.HEATING_SEASON_ACTIVE = 0;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E22_G2_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E23_G2_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E24_G2_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E21_G3_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E22_G3_DIGITAL, 0) << "a brine pump follows its compressor only";
    EXPECT_EQ(+variable.CIRCULATION_E11_G1_DIGITAL, 1) << "outside the season, but set by hand";
}

// The modulated plant runs its pumps before its state machine, so the pass in which manual
// operation begins still runs them on the state before, after manual operation switched them off:
// manual operation switches them off again once the state machine has taken it in, and they stay
// off through it.
TEST_F(CirculationTest, ManualOperationSwitchesThePumpsOffAgainOnceTheStateMachineTakesItIn)
{
    Start(CONFIGURATION_LW_INVERTER);
    Init({&MAN_OP_task});
    variable.ACCESS_LEVEL = 1;  // the installer's
    variable.CONTROLLER_STATE = DT_RAD;
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.CIRCULATION_G2_CONTINUAL = 1;
    variable.MAN_OP_TIME = 30;
    Run({&MAN_OP_task});
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1) << "run on the state before";
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    Run({&MAN_OP_task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0);
    Pass();
    Run({&MAN_OP_task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0);
    variable.CIRCULATION_E21_G2_DIGITAL = 1;  // set by hand
    Pass();
    Run({&MAN_OP_task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1) << "set by hand";
    Exit({&MAN_OP_task});
}

TEST_F(CirculationTest, InvertedG71KeepsItsHandSettingInManualOperation)
{
    Start(CONFIGURATION_AW_ELECTRIC);
    variable.CIRCULATION_E71_G71_DIGITAL_INVERT = 1;
    variable.SENSORS_E71_T72_STATUS = 0;  // a broken T72 runs the pump
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E71_G71_DIGITAL, 0) << "the running pump's output inverted";

    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.CIRCULATION_E71_G71_DIGITAL = 1;
    for (int pass = 0; pass < 3; ++pass) {
        Pass();
        EXPECT_EQ(+variable.CIRCULATION_E71_G71_DIGITAL, 1) << "pass " << pass;
    }
}

TEST_F(CirculationTest, HotWaterCirculationRunsInItsQuarterHourWindows)
{
    Start(CONFIGURATION_LW_ELECTRIC);
    variable.UI_BRAND = BRAND_MORVANE;
    variable.CIRCULATION_E41_G6_ACTIVE = 1;
    variable.CIRCULATION_E41_G6_PROGRAM1_START_TIME = 24;
    variable.CIRCULATION_E41_G6_PROGRAM1_STOP_TIME = 28;
    const struct {
        uint8_t hour, minute;
        int on;
    } times[] = {{5, 59, 0}, {6, 0, 1}, {6, 59, 1}, {7, 0, 0}};
    for (const auto& time : times) {
        variable.DATE_HOUR = time.hour;
        variable.DATE_MIN = time.minute;
        Pass();
        EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, time.on) << +time.hour << ":" << +time.minute;
    }

    variable.DATE_HOUR = 6;
    variable.UI_BRAND = BRAND_QZO;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, 0) << "a brand without the pump";
    variable.UI_BRAND = BRAND_HALVORN;
    variable.DHW_BLOCKED = 1;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, 0) << "hot water blocked";
    variable.DHW_BLOCKED = 0;

    variable.DATE_HOUR = 12;
    variable.XDHW_WEEKPROGRAM_REQUEST = 1;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, 0) << "the week program counts in real-estate plants only";
    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, 1);
    variable.EVU_2_ACTIVE = 1;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G6_DIGITAL, 0) << "the utility's cut";
}

struct ChargeStep {
    int16_t tank;      // E41.T3, display temperature
    int16_t cylinder;  // E41.C111.T3, display temperature
    int g7a;
    int g7b;
};

// Start temperatures 50.0 (G7A) and 50.0 (G7B), the cylinder held at 45 degrees +-2.5 K.
TEST_F(CirculationTest, ChargePumpsStartAboveTheirStartAndStopBelowTheBand)
{
    Start(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_C111_T3_STATUS = 1;
    variable.DHW_E21_T3_START_TEMP = 500;
    variable.DHW_E23_T3_START_TEMP = 500;
    variable.DHW_C111_TANK_TEMP = 45;
    variable.DHW_E41_C111_T3_RESTART_HYSTERESIS = 5;
    const ChargeStep steps[] = {
        {500, 400, 0, 0},  // at the start temperature: not yet
        {501, 424, 1, 1},
        {490, 440, 1, 1},  // inside both bands: kept
        {480, 475, 1, 1},
        {479, 476, 0, 0},  // below the tank's band; above the cylinder's
        {501, 440, 1, 0},  // the cylinder not below its band: G7B stays off
    };
    for (const ChargeStep& step : steps) {
        variable.SENSORS_E41_T3_DISPLAY_TEMP = step.tank;
        variable.SENSORS_E41_C111_T3_DISPLAY_TEMP = step.cylinder;
        Pass();
        EXPECT_EQ(+variable.CIRCULATION_E41_G7A_DIGITAL, step.g7a) << "tank " << step.tank;
        EXPECT_EQ(+variable.CIRCULATION_E41_G7B_DIGITAL, step.g7b)
            << "tank " << step.tank << ", cylinder " << step.cylinder;
    }
    variable.SENSORS_E41_C111_T3_STATUS = 0;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G7A_DIGITAL, 1);
    EXPECT_EQ(+variable.CIRCULATION_E41_G7B_DIGITAL, 0) << "a broken cylinder sensor";
    variable.SENSORS_E41_T3_STATUS = 0;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E41_G7A_DIGITAL, 0) << "a broken tank sensor";
}

TEST_F(CirculationTest, OptimisedG1RunsFortyMinutesThenTenOffAndTenOn)
{
    Start(CONFIGURATION_LW_ELECTRIC);
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.CIRCULATION_G1_CONTINUAL = 0;
    Pass();
    const struct {
        uint32_t seconds;  // after the last
        int on;
    } samples[] = {{2390, 1}, {20, 0}, {580, 0}, {30, 1}, {570, 1}, {30, 0}};
    uint32_t elapsed = 0;
    for (const auto& sample : samples) {
        AdvanceSeconds(sample.seconds, {task});
        elapsed += sample.seconds;
        EXPECT_EQ(+variable.CIRCULATION_E11_G1_DIGITAL, sample.on) << "after " << elapsed << " s";
    }
    variable.HEATING_E21_REQUEST = 1;
    AdvanceSeconds(2, {task});
    EXPECT_EQ(+variable.CIRCULATION_E11_G1_DIGITAL, 1) << "a heating request ends the pauses";
    EXPECT_EQ(+CIRCULATION_G1Pause, 0);
}

TEST_F(CirculationTest, AirWaterG2RunsWithoutCompressorAtOrBelowTheOutdoorLimit)
{
    Start(CONFIGURATION_AW_EXTERNAL);
    variable.CIRCULATION_G2_LOW_TEMP = 5;
    variable.SENSORS_E10_T2_STATUS = 1;
    variable.SENSORS_E10_T2_TEMP = 50;
    AdvanceSeconds(600, {task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1);
    variable.SENSORS_E10_T2_TEMP = 51;
    AdvanceSeconds(5 * 60 + 2, {task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0) << "after the run-on";
}

// With no outdoor reading (E10.T2 broken and no E21.T12 to stand in for it) an A/W unit cannot
// know the weather: its heat carrier keeps moving, so that the water standing in the unit outdoors
// cannot freeze. A brine unit stands indoors: nothing keeps its carrier moving then.
TEST_F(CirculationTest, WithoutAnOutdoorReadingAnAirWaterUnitKeepsItsHeatCarrierMoving)
{
    const std::pair<uint8_t, int> plants[] = {{CONFIGURATION_AW_EXTERNAL, 1}, {CONFIGURATION_LW_ELECTRIC, 0}};
    for (const auto& [configuration, g2] : plants) {
        SCOPED_TRACE(+configuration);
        Start(configuration);
        variable.CIRCULATION_G2_LOW_TEMP = 5;
        variable.SENSORS_E10_T2_STATUS = 0;
        variable.SENSORS_E10_T2_TEMP = 150;  // the last reading before the break
        AdvanceSeconds(600, {task});
        EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, g2);
    }
}

// The modulated plant's heater heats the unit's water: its heat carrier runs while a stage is on,
// with the compressor standing still, and stops with the stages.
TEST_F(CirculationTest, G2CarriesAwayTheHeatOfAHeaterStage)
{
    Start(CONFIGURATION_LW_INVERTER);
    variable.SENSORS_E11_T1_STATUS = 1;
    Pass();
    ASSERT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0);
    variable.ADDITIONAL_E73_E1_RELAYS = 1;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1);
    variable.ADDITIONAL_E73_E1_RELAYS = 0;
    Pass();
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0);
}

// Water hotter than the high-temperature block's maximum in and out of the unit stops its heat
// carrier, continual operation and all, but not under the unit's own compressor or heater: their
// heat must go somewhere, and a carrier held stopped under them keeps the unit's water too hot for
// the block ever to lift.
TEST_F(CirculationTest, TheHighTemperatureBlockLeavesTheHeatCarrierToTheUnitsOwnHeat)
{
    Start(CONFIGURATION_LW_INVERTER);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.CIRCULATION_G2_CONTINUAL = 1;
    variable.CIRCULATION_G2_MAX_TEMP = 65;
    variable.SENSORS_E21_T8_STATUS = variable.SENSORS_E21_T9_STATUS = 1;
    variable.SENSORS_E21_T8_TEMP = variable.SENSORS_E21_T9_TEMP = 700;
    struct Case {
        const char* what;
        uint8_t compressor;
        uint8_t heater_stage;
        int16_t flow_in;
        uint8_t g2;
    };
    const Case cases[] = {
        {"blocked, continual operation asking", 0, 0, 700, 0},
        {"the compressor running", 1, 0, 700, 1},
        {"the compressor stopped, still blocked", 0, 0, 700, 0},
        {"a heater stage on", 0, 1, 700, 1},
        {"the stage off, still blocked", 0, 0, 700, 0},
        {"the water in 20 K under the maximum", 0, 0, 450, 1},
    };
    for (const Case& c : cases) {
        variable.COMPRESSOR_E21_E1 = c.compressor;
        variable.ADDITIONAL_E73_E1_RELAYS = c.heater_stage;
        variable.SENSORS_E21_T9_TEMP = c.flow_in;
        Pass();
        EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, c.g2) << c.what;
    }
}

// A heater board heats on the signal handed to it the pass before: when the limited signal falls
// to nothing, each unit's heat carrier keeps moving until its own board's signal is gone.
TEST_F(CirculationTest, G2RunsWhileItsHeaterBoardStillHasASignal)
{
    Start(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.HEATING_SEASON_ACTIVE = 0;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    const uint16_t signals[] = {ID_ADDITIONAL_ELECTRIC_SIGNAL_1, ID_ADDITIONAL_ELECTRIC_SIGNAL_2,
                                ID_ADDITIONAL_ELECTRIC_SIGNAL_3, ID_ADDITIONAL_ELECTRIC_SIGNAL_4};
    const uint8_t* const pumps[] = {&variable.CIRCULATION_E21_G2_DIGITAL, &variable.CIRCULATION_E22_G2_DIGITAL,
                                    &variable.CIRCULATION_E23_G2_DIGITAL, &variable.CIRCULATION_E24_G2_DIGITAL};
    for (size_t board = 0; board < std::size(signals); ++board) {
        VARIABLE_Set(signals[board], 1);
        Pass();
        for (size_t unit = 0; unit < std::size(pumps); ++unit) {
            EXPECT_EQ(+*pumps[unit], unit == board ? 1 : 0) << "board " << board + 1 << ", unit E2" << unit + 1;
        }
        VARIABLE_Set(signals[board], 0);
        Pass();
        EXPECT_EQ(+*pumps[board], 0) << "board " << board + 1 << " without a signal";
    }
}

// After a diverting valve turns, the hot water standing in a unit is flushed into the circuit
// through the protection time, so that the unit's next start for heating does not stop at once on
// its flow temperature; then the pump stops.
TEST_F(CirculationTest, HeatCarriersMoveThroughTheProtectionTimeAfterAValveChange)
{
    Start(CONFIGURATION_LW_INVERTER);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.HEATING_SEASON_ACTIVE = 0;
    Pass();
    ASSERT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0);
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, 120);
    TIMER_Start(TIMER_DHW_TO_HEATING);
    AdvanceSeconds(110, {task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 1) << "within the protection time";
    AdvanceSeconds(20, {task});
    EXPECT_EQ(+variable.CIRCULATION_E21_G2_DIGITAL, 0) << "after it";
}

}  // namespace
