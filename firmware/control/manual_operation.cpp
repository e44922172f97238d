// Manual operation: entered and left by MAN_OP_TIME, counted down by the minute, ended at the
// customer access level; every output it drives is switched off at each change and once the state
// machine has taken it in, but for what the freeze guard drives.
#include "control/manual_operation.h"

#include "control/compressor_modulated.h"
#include "control/controller_state.h"
#include "control/diverting_valve.h"
#include "control/extra_boards.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

uint8_t MAN_OP_Seconds = 0;

namespace {

// Set once the outputs have been switched off under the state machine's manual-operation state.
bool cleared_in_manual_state = false;

constexpr uint8_t kSecondsPerMinute = 60;
constexpr uint16_t kCustomerAccess = 0;
constexpr uint16_t kFactoryAccess = 3;

// What manual operation drives, switched off in this order. The brine pumps G3, the extra
// circuits' pumps G71 and the contactors are not among them.
constexpr uint16_t kOutputs[] = {
    ID_COMPRESSOR_E21_E1, ID_COMPRESSOR_E22_E1, ID_COMPRESSOR_E23_E1, ID_COMPRESSOR_E24_E1,
    ID_CIRCULATION_E11_G1_DIGITAL,
    ID_CIRCULATION_E21_G2_DIGITAL, ID_CIRCULATION_E22_G2_DIGITAL, ID_CIRCULATION_E23_G2_DIGITAL,
    ID_CIRCULATION_E24_G2_DIGITAL,
    ID_CIRCULATION_E41_G6_DIGITAL, ID_CIRCULATION_E41_G7A_DIGITAL, ID_CIRCULATION_E41_G7B_DIGITAL,
    ID_D_VALVE_E21_Q21, ID_D_VALVE_E22_Q21, ID_D_VALVE_E23_Q21, ID_D_VALVE_E24_Q21,
    ID_DHW_E41_Q40,
    ID_FOURWAY_VALVE_E21_Q31, ID_FOURWAY_VALVE_E22_Q31, ID_FOURWAY_VALVE_E23_Q31, ID_FOURWAY_VALVE_E24_Q31,
    ID_CRANKCASE_HEATER_E21_E111, ID_CRANKCASE_HEATER_E22_E111, ID_CRANKCASE_HEATER_E23_E111,
    ID_CRANKCASE_HEATER_E24_E111,
    ID_HEATING_CABLE_E21_E112, ID_HEATING_CABLE_E22_E112, ID_HEATING_CABLE_E23_E112, ID_HEATING_CABLE_E24_E112,
    ID_HW_BUZZER,
    ID_HW_COOLING_FAN,
    ID_HW_POOL_VALVE_CLOSE, ID_HW_POOL_VALVE_OPEN,
    ID_ADDITIONAL_E73_E1_RELAYS, ID_ADDITIONAL_E73_E1_TRIACS, ID_ADDITIONAL_E73_E2_RELAYS,
    ID_ADDITIONAL_E73_E2_TRIACS, ID_ADDITIONAL_E73_E3_RELAYS, ID_ADDITIONAL_E73_E3_TRIACS,
    ID_ADDITIONAL_E73_E4_RELAYS, ID_ADDITIONAL_E73_E4_TRIACS,
    ID_ADDITIONAL_E71_E1_E1,
    ID_ADDITIONAL_E41_E1_E1,
    ID_HW_ADDITIONAL_VALVE_CLOSE, ID_HW_ADDITIONAL_VALVE_OPEN,
    ID_ADDITIONAL_SIGNAL_NORMAL, ID_ADDITIONAL_SIGNAL, ID_ADDITIONAL_SIGNAL_LIMITATION,
    ID_ADDITIONAL_ELECTRIC_SIGNAL_1, ID_ADDITIONAL_ELECTRIC_SIGNAL_2, ID_ADDITIONAL_ELECTRIC_SIGNAL_3,
    ID_ADDITIONAL_ELECTRIC_SIGNAL_4,
    ID_MAN_OP_TILLSKOTT,
    ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL, ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL,
    ID_MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL,
};

// The extra boards' circuits, told when manual operation starts or ends.
constexpr uint8_t kFirstBoardCircuit = 1;
constexpr uint8_t kLastBoardCircuit = 9;

// Outside manual operation the hand settings start from what runs.
void MirrorOutputs()
{
    variable.MAN_OP_TILLSKOTT = variable.ADDITIONAL_ELECTRIC_SIGNAL_1 != 0;
    variable.MAN_OP_MIXING_VALVE_OPEN_GLOBAL = variable.MIXING_VALVE_VALVEOPEN_GLOBAL;
    variable.MAN_OP_MIXING_VALVE_CLOSE_GLOBAL = variable.MIXING_VALVE_VALVECLOSE_GLOBAL;
    variable.MAN_OP_MIXING_VALVE_G4_GLOBAL = variable.MIXING_VALVE_PUMP_G41_GLOBAL;
    variable.MAN_OP_MIXING_VALVE_SIGNAL_GLOBAL = static_cast<uint8_t>(variable.MV_PID_ACTUAL_GLOBAL / 10);
}

void TellTheExtraBoards()
{
    for (uint8_t circuit = kFirstBoardCircuit; circuit <= kLastBoardCircuit; ++circuit) {
        MV_VariableChanged(circuit, ID_MAN_OP);
    }
}

// Manual operation's start or end switches its outputs off, but not while the freeze guard runs:
// it overrides manual operation and drives them itself (a compressor stopped here would start again
// within seconds). The extra boards are told all the same, and the outputs go off once the state
// machine takes manual operation in.
void TakeTheChange()
{
    cleared_in_manual_state = false;
    if (variable.FREEZEGUARD) {
        TellTheExtraBoards();
    } else {
        MAN_OP_ClearOutputs();
    }
}

}  // namespace

const TaskDescriptor MAN_OP_task{MAN_OP_Init, MAN_OP_Run, MAN_OP_Exit};

void MAN_OP_Init()
{
    variable.MAN_OP = 0;
    variable.MAN_OP_TIME = 0;
    MAN_OP_Seconds = 0;
    cleared_in_manual_state = false;
    DATETIME_AddTickHandler(MAN_OP_SecondTick);
}

void MAN_OP_Exit()
{
    variable.MAN_OP = 0;
    DATETIME_RemoveTickHandler(MAN_OP_SecondTick);
}

void MAN_OP_Run()
{
    const uint8_t was_on = variable.MAN_OP;
    variable.MAN_OP = variable.MAN_OP_TIME != 0;
    if (variable.MAN_OP != was_on) {
        TakeTheChange();
    } else if (!variable.MAN_OP) {
        MirrorOutputs();
        MAN_OP_Seconds = 0;
    } else if (!MAN_OP_HoldsThePlant()) {
        // The freeze guard holds the plant meanwhile (the modulated plant's under the manual state).
        cleared_in_manual_state = false;
    } else if (!cleared_in_manual_state) {
        // Once more when the state machine takes manual operation in: a task that runs before it
        // (the modulated plant's pumps) worked its outputs on the state before in the pass manual
        // operation began, and the freeze guard left its own.
        MAN_OP_ClearOutputs();
        cleared_in_manual_state = true;
    }
    if (variable.ACCESS_LEVEL == kCustomerAccess && variable.MAN_OP) {
        variable.MAN_OP_TIME = 0;
        variable.MAN_OP = 0;
        variable.RIGGKORNING = 0;
        TakeTheChange();
    }
}

bool MAN_OP_HoldsThePlant() { return variable.CONTROLLER_STATE == DT_HANDKORNING && !variable.FREEZEGUARD; }

void MAN_OP_SecondTick()
{
    if (++MAN_OP_Seconds < kSecondsPerMinute) {
        return;
    }
    MAN_OP_Seconds = 0;
    if (variable.MAN_OP_TIME != 0 && variable.ACCESS_LEVEL < kFactoryAccess && !variable.RIGGKORNING) {
        --variable.MAN_OP_TIME;
    }
}

void MAN_OP_ClearOutputs()
{
    for (uint16_t id : kOutputs) {
        VARIABLE_Set(id, 0);
    }
    // The modulated compressor's ramp would bring its step back toward the one wanted before.
    COMPRESSOR_MODULATED_requested_frequency = 0;
    // The fixed-temperature plants' valves stand at the accumulator whatever runs: switched to
    // heating here, they would be put back a pass later.
    if (CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE)) {
        D_VALVE_Run_FixedTemp();
    }
    TellTheExtraBoards();
}
