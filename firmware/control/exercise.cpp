// The exercise run: the weekly request, and the steps of a minute each with half a minute's pause
// between them while the controller is in its exercise state. A step whose equipment the plant
// lacks is skipped at once, without a pause.
#include "control/exercise.h"

#include <algorithm>

#include "control/compressor.h"
#include "control/controller_state.h"
#include "control/extra_boards.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint8_t EXERCISE_PausedStep = 0;
uint8_t EXERCISE_BoardFeedCount = 0;
uint16_t EXERCISE_LongestValveTime = 0;

namespace {

constexpr uint32_t kStepSeconds = 60;
constexpr uint32_t kPauseSeconds = 30;
// The steps that feed the boards their valve running time, and the circuits fed in turn.
constexpr uint8_t kBoardFeeds = 16;
constexpr uint8_t kFedCircuits = 8;
// A valve step runs its valve's full travel and this much more.
constexpr uint32_t kValveMarginSeconds = 10;

constexpr uint8_t kFirstExtraCircuit = 1;
constexpr uint8_t kLastExtraCircuit = 7;

template <uint8_t Unit>
ExerciseStart IfUnitAvailable()
{
    return COMPRESSOR_IsAvailable(Unit) ? ExerciseStart::Run : ExerciseStart::Skip;
}

bool MainCoolingBoard() { return variable.IOB2741_MAIN_COOLING_CONNECTED != 0; }
bool SubCoolingBoard() { return variable.IOB2741_SUB_COOLING_CONNECTED != 0; }

void TellCoolingBoards()
{
    MV_VariableChanged(MV_PRIMARY_COOLING_CIRCUIT, ID_EXERCISE_STATE);
    MV_VariableChanged(MV_SECONDARY_COOLING_CIRCUIT, ID_EXERCISE_STATE);
}

// The cooling boards' first step: both of their steps skipped without a cooling board; with the
// secondary board alone it is told and the first step skipped; the primary board runs it.
ExerciseStart CoolingValveStart()
{
    if (!MainCoolingBoard() && !SubCoolingBoard()) {
        return ExerciseStart::SkipWithNext;
    }
    TellCoolingBoards();
    if (!MainCoolingBoard()) {
        return ExerciseStart::Skip;
    }
    TellCoolingBoards();
    return ExerciseStart::Run;
}

ExerciseStart CoolingPumpStart()
{
    TellCoolingBoards();
    return ExerciseStart::Run;
}

ExerciseStart ExtraCircuitsStart()
{
    for (uint8_t circuit = kFirstExtraCircuit; circuit <= kLastExtraCircuit; ++circuit) {
        MV_VariableChanged(circuit, ID_EXERCISE_STATE);
    }
    return ExerciseStart::Run;
}

ExerciseStart IfCoolingBoard()
{
    return MainCoolingBoard() || SubCoolingBoard() ? ExerciseStart::Run : ExerciseStart::Skip;
}

ExerciseStart IfPoolBoard() { return variable.IOB2741_POOL_CONNECTED != 0 ? ExerciseStart::Run : ExerciseStart::Skip; }

uint32_t ExternalHeatValveSeconds() { return variable.ADDITIONAL_VALVE_RUNNING_TIME + kValveMarginSeconds; }
uint32_t MixingValveSeconds() { return EXERCISE_LongestValveTime + kValveMarginSeconds; }

constexpr ConfigurationSet kAll = CONFIGURATIONS_ALL;
constexpr ConfigurationSet kAW = CONFIGURATIONS_AIR_WATER;
constexpr ConfigurationSet kLW = CONFIGURATIONS_LIQUID_WATER;

void SkipStep(uint8_t step)
{
    TIMER_SetDone(TIMER_EXERCISE);
    variable.EXERCISE_STATE = EXERCISE_PAUSE;
    EXERCISE_PausedStep = step;
}

// A step begins: it runs for its time, or it is skipped so that the next turn moves on.
void BeginStep(uint8_t step)
{
    variable.EXERCISE_STATE = step;
    TIMER_SetInterval(TIMER_EXERCISE, kStepSeconds);
    const ExerciseStep& row = EXERCISE_Steps[step - 1];
    ExerciseStart start = ExerciseStart::Skip;
    if (CONFIGURATION_IsIn(row.configurations)) {
        start = row.start != nullptr ? row.start() : ExerciseStart::Run;
    }
    if (start == ExerciseStart::Run) {
        if (row.seconds != nullptr) {
            TIMER_SetInterval(TIMER_EXERCISE, row.seconds());
        }
    } else {
        SkipStep(start == ExerciseStart::SkipWithNext ? step + 1 : step);
    }
    TIMER_Resume(TIMER_EXERCISE);
}

// At the set day and hour an idle run is requested, except in a real-estate plant below the
// outdoor limit; once the hour is over a finished run goes back to idle.
void UpdateRequest()
{
    const bool exercise_hour =
        variable.EXERCISE_DAY == variable.DATE_DAY_OF_WEEK && variable.EXERCISE_TIME == variable.DATE_HOUR;
    if (exercise_hour) {
        if (variable.EXERCISE_STATE == EXERCISE_IDLE) {
            const bool too_cold = CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE)
                && variable.SENSORS_E10_T2_TEMP < variable.EXERCISE_LOW_TEMP_LIMITATION;
            variable.EXERCISE_REQUEST = !too_cold;
        }
    } else if (variable.EXERCISE_STATE == EXERCISE_FINISHED) {
        variable.EXERCISE_STATE = EXERCISE_IDLE;
        variable.EXERCISE_REQUEST = 0;
    } else if (variable.EXERCISE_STATE == EXERCISE_IDLE) {
        variable.EXERCISE_REQUEST = 0;
    }
}

// The first step ends after program start feed the boards their valve running time.
void FeedBoards()
{
    if (EXERCISE_BoardFeedCount < kBoardFeeds) {
        MV_SendVariable(EXERCISE_BoardFeedCount % kFedCircuits, ID_MIXING_VALVE_RUNNING_TIME_GLOBAL);
        ++EXERCISE_BoardFeedCount;
    }
    const uint16_t valve_time = variable.MIXING_VALVE_RUNNING_TIME_GLOBAL;
    EXERCISE_LongestValveTime = std::max(EXERCISE_LongestValveTime, valve_time);
}

}  // namespace

const TaskDescriptor EXERCISE_task{EXERCISE_Init, EXERCISE_Run, EXERCISE_Exit};

// Steps 1..4 the diverting valves; 5..8 the A/W fans; 9 the heating circuit pump; 10..13 the
// heat-carrier pumps; 14..17 the L/W brine pumps; 18 and 19 the cooling boards' valve and pump;
// 20 the extra circuits; 21 the external heat's valve; 22 and 23 the mixing valves of the cooling
// and the extra-circuit boards; 24 the pool valve; 25 the inverter's cooling fan.
const ExerciseStep EXERCISE_Steps[EXERCISE_STEP_COUNT] = {
    {&variable.D_VALVE_E21_Q21, kAll, nullptr, nullptr},
    {&variable.D_VALVE_E22_Q21, kAll, IfUnitAvailable<1>, nullptr},
    {&variable.D_VALVE_E23_Q21, kAll, IfUnitAvailable<2>, nullptr},
    {&variable.D_VALVE_E24_Q21, kAll, IfUnitAvailable<3>, nullptr},
    {&variable.CIRCULATION_E21_G3_DIGITAL, kAW, nullptr, nullptr},
    {&variable.CIRCULATION_E22_G3_DIGITAL, kAW, IfUnitAvailable<1>, nullptr},
    {&variable.CIRCULATION_E23_G3_DIGITAL, kAW, IfUnitAvailable<2>, nullptr},
    {&variable.CIRCULATION_E24_G3_DIGITAL, kAW, IfUnitAvailable<3>, nullptr},
    {&variable.CIRCULATION_E11_G1_DIGITAL, kAll, nullptr, nullptr},
    {&variable.CIRCULATION_E21_G2_DIGITAL, kAll, nullptr, nullptr},
    {&variable.CIRCULATION_E22_G2_DIGITAL, kAll, IfUnitAvailable<1>, nullptr},
    {&variable.CIRCULATION_E23_G2_DIGITAL, kAll, IfUnitAvailable<2>, nullptr},
    {&variable.CIRCULATION_E24_G2_DIGITAL, kAll, IfUnitAvailable<3>, nullptr},
    {&variable.CIRCULATION_E21_G3_DIGITAL, kLW, nullptr, nullptr},
    {&variable.CIRCULATION_E22_G3_DIGITAL, kLW, IfUnitAvailable<1>, nullptr},
    {&variable.CIRCULATION_E23_G3_DIGITAL, kLW, IfUnitAvailable<2>, nullptr},
    {&variable.CIRCULATION_E24_G3_DIGITAL, kLW, IfUnitAvailable<3>, nullptr},
    {nullptr, kAll, CoolingValveStart, nullptr},
    {nullptr, kAll, CoolingPumpStart, nullptr},
    {nullptr, kAll, ExtraCircuitsStart, nullptr},
    {&variable.HW_ADDITIONAL_VALVE_OPEN, CONFIGURATIONS_EXTERNAL, nullptr, ExternalHeatValveSeconds},
    {nullptr, kAll, IfCoolingBoard, MixingValveSeconds},
    {nullptr, kAll, nullptr, MixingValveSeconds},
    {&variable.HW_POOL_VALVE, kAll, IfPoolBoard, nullptr},
    {&variable.HW_COOLING_FAN, CONFIGURATIONS_MODULATED, nullptr, nullptr},
};

void EXERCISE_Init()
{
    TIMER_Stop(TIMER_EXERCISE);
    variable.EXERCISE_STATE = EXERCISE_IDLE;
}

void EXERCISE_Exit()
{
    EXERCISE_Init();
    variable.EXERCISE_REQUEST = 0;
}

void EXERCISE_Run()
{
    UpdateRequest();
    if (variable.CONTROLLER_STATE != DT_EXERCISE) {
        return;
    }
    if (variable.EXERCISE_STATE == EXERCISE_IDLE) {
        variable.EXERCISE_STATE = 1;
        TIMER_SetInterval(TIMER_EXERCISE, kStepSeconds);
        TIMER_Start(TIMER_EXERCISE);
        EXERCISE_LongestValveTime = 0;
        return;
    }
    if (!TIMER_IsDone(TIMER_EXERCISE)) {
        return;
    }
    TIMER_Reset(TIMER_EXERCISE);
    FeedBoards();
    if (variable.EXERCISE_STATE != EXERCISE_PAUSE) {
        EXERCISE_PausedStep = variable.EXERCISE_STATE;
        variable.EXERCISE_STATE = EXERCISE_PAUSE;
        TIMER_SetInterval(TIMER_EXERCISE, kPauseSeconds);
        TIMER_Resume(TIMER_EXERCISE);
    } else if (EXERCISE_PausedStep >= EXERCISE_STEP_COUNT) {
        variable.EXERCISE_REQUEST = 0;
        variable.EXERCISE_STATE = EXERCISE_FINISHED;
    } else {
        BeginStep(EXERCISE_PausedStep + 1);
    }
}

bool EXERCISE_Drives(const uint8_t* output)
{
    const uint8_t state = variable.EXERCISE_STATE;
    if (state == EXERCISE_IDLE || state > EXERCISE_STEP_COUNT) {
        return false;
    }
    const ExerciseStep& step = EXERCISE_Steps[state - 1];
    return step.output == output && CONFIGURATION_IsIn(step.configurations);
}
