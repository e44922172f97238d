// The small optional board: reception, answers and dumps, parameters in the image, its steps,
// its own outputs and its status pushes.
#include "SmallOptionalBoard.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "IOB_Calendar.h"
#include "IOB_Circuits.h"
#include "IOB_Inputs.h"
#include "IOB_Setpoints.h"
#include "SmallOptionalDefaults.h"
#include "core/communication/canid.h"
#include "core/sysvar/exteeprom.h"

using namespace IOB2741;

namespace {

constexpr int16_t START_INPUTS[ANALOG_INPUTS] = {580, 350, 480, 418, 910, 0};
constexpr int16_t ROOM_LED_ALARM = 4;
constexpr int16_t SEASON_MODE_FROM_CONTROLLER = 2;
constexpr int16_t MODE_COOLING = 3;
constexpr int16_t ROOM_SOURCE_BOARD_KNOB = 2;  // the room unit is then told to show nothing
constexpr uint8_t ANNOUNCEMENT_ADDRESS = 1;    // the board announces itself here whatever it is set to
constexpr uint8_t PRIMARY_COOLING_ADDRESS = 0;
constexpr int32_t RESYNC_INPUT_MINUTES = 9;
// RunExtraHeating overwrites this register from BRAND on each run.
constexpr uint16_t SKIPPED_IN_DUMP = BRAND_PARAMETER;

// Exercise steps that run an output of the board.
constexpr int16_t EXERCISE_PUMP_COOLING = 19;
constexpr int16_t EXERCISE_PUMP_HEATING = 20;
constexpr int16_t EXERCISE_CHANGEOVER_VALVE = 18;
constexpr int16_t EXERCISE_SECOND_PUMP = 11;

// Both ends belong to the range.
bool Between(int value, int first, int last)
{
    return value >= first && value <= last;
}

bool IsParameter(uint16_t registerNumber)
{
    return Between(registerNumber, IOB_RegisterFile::FIRST_PARAMETER, IOB_RegisterFile::SYSVAR_COUNT - 1);
}

// Hardware registers answered in one byte: the digital inputs and the relays.
bool IsByteRegister(uint16_t registerNumber)
{
    return registerNumber == EXTERNAL_INPUT || registerNumber == RESYNC_INPUT ||
           Between(registerNumber, PUMP_G1, LAST_RELAY);
}

}  // namespace

// The index is the item number ComboBox1Change receives, so the order matters. The four numbers go
// to analogue inputs 0, 1, 3 and 4; a variant without them leaves the inputs as they stand.
const SmallOptionalVariant SmallOptionalBoard::VARIANTS[VARIANT_COUNT] = {
    {"Extra shunt", BOARD_IOB2741_EXTERN_HEAT, {{580, 350, 418, 910}}},
    {"Pool", BOARD_IOB2741_POOL, {{458, 440, 0, 0}}},
    {"Vedpanna", BOARD_IOB2741_WOOD_HEATING, {{528, 400, 0, 0}}},
    {"Växlarshunt", BOARD_IOB2741_COOLING, {{565, 442, 430, 880}}},
    {"Unknown Card", IOB2741_RAW_INPUTS_TYPE, std::nullopt},
};

SmallOptionalBoard::SmallOptionalBoard(CanBusHub& hub)
    : BoardCore(hub, BOARD_IOB2741_EXTERN_HEAT, DEFAULT_ADDRESS, 0)
{
    // The order matters: the regulator is tied to this board's registers first, then the defaults
    // fill them, then the timers are cleared, and only then is the changeover delay loaded from a
    // default. Clearing the timers last would lose that delay.
    IOB_RegulatorInit(Regulator, *this);
    std::copy(std::begin(START_INPUTS), std::end(START_INPUTS), IOB_HWVAR);
    IOB_LoadDefaults(*this, true, BoardTypeCode);
    std::fill(std::begin(Regulator.MinuteTimer), std::end(Regulator.MinuteTimer), 0);
    std::fill(std::begin(Regulator.SecondTimer), std::end(Regulator.SecondTimer), 0);
    std::fill(std::begin(Regulator.TenthTimer), std::end(Regulator.TenthTimer), 0);
    // The parameter is multiplied by 60 for a timer that counts minutes: a value of 2 gives 120.
    Regulator.MinuteTimer[IOB_Regulator::CHANGEOVER_DELAY] = IOB_SYSVAR[COOLING_DELAY_HEATING] * 60;
}

bool SmallOptionalBoard::ComboBox1Change(int item)
{
    // An item outside the table, such as -1 for no selection, changes nothing.
    if (item < 0 || item >= VARIANT_COUNT) {
        return false;
    }
    const SmallOptionalVariant& variant = VARIANTS[item];
    BoardTypeCode = variant.boardType;
    if (variant.inputs) {
        const std::array<int16_t, 4>& inputs = *variant.inputs;
        // Inputs 2 and 5 have no value in the table and start at 0.
        const int16_t startInputs[ANALOG_INPUTS] = {inputs[0], inputs[1], 0, inputs[2], inputs[3], 0};
        std::copy(std::begin(startInputs), std::end(startInputs), IOB_HWVAR);
    }
    std::fill(IOB_HWVAR + PUMP_G1, IOB_HWVAR + LAST_RELAY + 1, 0);
    // The next frame then reads the parameters again, so that a blank image block is filled with
    // the defaults of the new board type.
    FirstFrame = true;
    return true;
}

void SmallOptionalBoard::SetInput(uint16_t tag, int16_t value)
{
    if (tag < HW_COUNT) {
        IOB_HWVAR[tag] = value;
    }
}

// The correction is added for two sensors of the extra heating circuit only; the other inputs and
// board types show the plain sensor temperature.
int16_t SmallOptionalBoard::DisplayedTemperature(uint16_t input) const
{
    int16_t correction = 0;
    if (BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT && input == AI_FLOW_T31) {
        correction = IOB_SYSVAR[T31_CORRECTION];
    } else if (BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT && input == AI_ROOM_T5) {
        correction = IOB_SYSVAR[T5_CORRECTION];
    }
    return static_cast<int16_t>(IOB_SensorTemperature(*this, input) + correction);
}

// --- Reception ------------------------------------------------------------------------------

void SmallOptionalBoard::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    // From here on PushInputs repeats one status item a second instead of sending all of them on
    // every call.
    ControllerHeard = true;
    // Must come before the value is stored. Otherwise the first write would be overwritten by the
    // parameters read from the image, or by the defaults if the block is blank.
    LoadParametersOnFirstFrame();
    // The clock and the holiday dates come as one frame of bytes; a shorter one is ignored.
    if (registerNumber == BOARD_REGISTER_VERSION) {
        // The version register has two uses: data written to it carries the clock, while a request
        // for it is answered with the version.
        StoreBytes(CLOCK_YEAR, data, length, CLOCK_BYTES);
        return;
    }
    if (registerNumber == HOLIDAY_START || registerNumber == HOLIDAY_STOP) {
        // Either register number stores the whole set of dates from HOLIDAY_START onwards.
        StoreBytes(HOLIDAY_START, data, length, HOLIDAY_DATE_BYTES);
        return;
    }
    uint32_t word = 0;
    if (!CANID_DecodeValue(2, data, length, &word)) {
        return;
    }
    const auto value = static_cast<int16_t>(word);
    // The special registers are tested before the general ranges below, which would store them as
    // plain values and skip their side effects.
    if (registerNumber == TIMEPROGRAM) {
        IOB_SYSVAR[TIMEPROGRAM] = value;
        // Other values are stored too, but leave the active day programs as they are.
        if (value == 1 || value == 2) {
            CopyProgramSet(value == 1 ? PROGRAM_SET_1 : PROGRAM_SET_2);
        }
        WriteParameter(TIMEPROGRAM);
    } else if (Between(registerNumber, PROGRAM_SET_1, PROGRAM_SET_1 + DAYS_PER_PROGRAM - 1)) {
        StoreDayProgram(registerNumber - PROGRAM_SET_1, value);
    } else if (registerNumber == ROOM_LED_MODE) {
        IOB_HWVAR[SUMMARY_ALARM] = data[0] == ROOM_LED_ALARM ? 1 : 0;
    } else if (registerNumber == SEASON_FROM_CONTROLLER) {
        // A season from the controller also switches the season mode, so that the two registers
        // change together.
        IOB_SYSVAR[SEASON_MODE] = SEASON_MODE_FROM_CONTROLLER;
        IOB_SYSVAR[SEASON_FROM_CONTROLLER] = data[0];
    } else if (registerNumber < HW_COUNT) {
        IOB_HWVAR[registerNumber] = value;
    } else if (registerNumber < SYSVAR_COUNT) {
        StoreValue(registerNumber, value);
    } else if (registerNumber == TEST_MODE_REGISTER) {
        IOB_SYSVAR[TEST_MODE] = value;
    }
}

// Each byte fills a register of its own, from the first one on. Bytes beyond the count are
// ignored, and a frame that is too short changes nothing rather than leaving a half-updated date.
void SmallOptionalBoard::StoreBytes(uint16_t first, const uint8_t* data, uint8_t length, uint8_t count)
{
    if (length < count) {
        return;
    }
    for (uint8_t i = 0; i < count; ++i) {
        StoreValue(static_cast<uint16_t>(first + i), data[i]);
    }
}

// A register as the controller writes it; a parameter also goes into the image.
void SmallOptionalBoard::StoreValue(uint16_t registerNumber, int16_t value)
{
    IOB_SYSVAR[registerNumber] = value;
    if (IsParameter(registerNumber)) {
        WriteParameter(registerNumber);
    }
}

// A day of the active program, and of the program set it came from.
void SmallOptionalBoard::StoreDayProgram(int day, int16_t value)
{
    IOB_SYSVAR[DAY_PROGRAMS + day] = value;
    // The controller addresses the days by set 1's numbers whichever set is active. With set 2
    // active, a frame for PROGRAM_SET_1 + 3 is stored in PROGRAM_SET_2 + 3.
    const int16_t set = IOB_SYSVAR[TIMEPROGRAM];
    if (set == 1 || set == 2) {
        StoreValue(static_cast<uint16_t>((set == 1 ? PROGRAM_SET_1 : PROGRAM_SET_2) + day), value);
    }
    WriteParameter(static_cast<uint16_t>(PROGRAM_SET_1 + day));
}

// Changes only the working copy of the days; nothing is written to the image here.
void SmallOptionalBoard::CopyProgramSet(uint16_t firstDay)
{
    std::copy_n(IOB_SYSVAR + firstDay, DAYS_PER_PROGRAM, IOB_SYSVAR + DAY_PROGRAMS);
}

void SmallOptionalBoard::HandleRequest(uint16_t registerNumber, uint8_t*)
{
    // A request may be the first frame to arrive, and its answer must then come from the stored
    // parameters and not from the defaults set at start.
    LoadParametersOnFirstFrame();
    // Hardware registers are tested first, so a number below HW_COUNT is answered from them. A
    // number that fits no branch draws no answer.
    if (registerNumber < HW_COUNT) {
        const uint8_t width = IsByteRegister(registerNumber) ? 1 : 2;
        SendValue(registerNumber, static_cast<uint16_t>(IOB_HWVAR[registerNumber]), width, BOARD_KIND_ANSWER);
    } else if (IsParameter(registerNumber)) {
        SendValue(registerNumber, static_cast<uint16_t>(IOB_SYSVAR[registerNumber]), 2, BOARD_KIND_ANSWER);
    } else if (registerNumber == DUMP_REGISTER) {
        // Only fills the queue; the frames leave in portions from the 100 ms step, so that a dump
        // does not go out as one burst.
        QueueDump();
    } else if (registerNumber == BOARD_REGISTER_VERSION) {
        SendValue(BOARD_REGISTER_VERSION, IOB2741_VERSION, 2, BOARD_KIND_VERSION);
    } else if (registerNumber == TEST_MODE_REGISTER) {
        SendValue(TEST_MODE_REGISTER, static_cast<uint16_t>(IOB_SYSVAR[TEST_MODE]), 2, BOARD_KIND_VERSION);
    }
}

// Every parameter but the brand, as they stand now; the program set in use answers for set 1.
// A new dump replaces one still going out.
void SmallOptionalBoard::QueueDump()
{
    dumpOutbox.clear();
    const bool secondSet = IOB_SYSVAR[TIMEPROGRAM] == 2;
    for (uint16_t n = FIRST_PARAMETER; n < SYSVAR_COUNT; ++n) {
        if (n == SKIPPED_IN_DUMP) {
            continue;
        }
        const bool setDay = Between(n, PROGRAM_SET_1, PROGRAM_SET_1 + DAYS_PER_PROGRAM - 1);
        // The frame keeps set 1's number but carries set 2's value, matching the way
        // StoreDayProgram takes the days in. Set 2's own registers also go out under their own
        // numbers.
        const uint16_t source = setDay && secondSet ? static_cast<uint16_t>(n - PROGRAM_SET_1 + PROGRAM_SET_2) : n;
        dumpOutbox.push_back({n, IOB_SYSVAR[source]});
    }
}

void SmallOptionalBoard::SendDumpFrames()
{
    for (int sent = 0; sent < DUMP_FRAMES_PER_STEP && !dumpOutbox.empty(); ++sent) {
        // The frame is copied before it is removed, as a reference to the front would dangle after
        // the pop.
        const DumpFrame frame = dumpOutbox.front();
        dumpOutbox.pop_front();
        SendValue(frame.registerNumber, static_cast<uint16_t>(frame.value), 2, BOARD_KIND_ANSWER);
    }
}

// --- Parameters in the image ----------------------------------------------------------------

unsigned SmallOptionalBoard::ImageBlockAddress() const
{
    // Address 1 gets block 0, address 2 block 1, and address 0 the last block. Adding IMAGE_BLOCKS
    // before subtracting one keeps address 0 from going negative, and the remainder is taken
    // before the multiplication.
    return (Address + IMAGE_BLOCKS - 1) % IMAGE_BLOCKS * IMAGE_BLOCK_BYTES;
}

void SmallOptionalBoard::LoadParametersOnFirstFrame()
{
    // Runs once after start and once after each change of variant. Waiting for a frame lets the
    // board type and address be set first, since they choose the defaults and the block.
    if (!FirstFrame) {
        return;
    }
    FirstFrame = false;
    ReadParameters();
    // A block never written, cleared or erased, takes the defaults.
    const int16_t firstParameter = IOB_SYSVAR[CURVE_LEFT_Y];
    // Erased bytes of 0xFF read back as the word 0xFFFF, which is -1 as a signed number. The
    // defaults are then written back, so the next load finds a filled block.
    if (firstParameter == 0 || firstParameter == -1) {
        IOB_LoadDefaults(*this, true, BoardTypeCode);
        WriteParameters();
    }
    // The active days are rebuilt from the set just loaded; a program number other than 1 takes
    // set 2.
    CopyProgramSet(IOB_SYSVAR[TIMEPROGRAM] == 1 ? PROGRAM_SET_1 : PROGRAM_SET_2);
}

void SmallOptionalBoard::ReadParameters()
{
    uint8_t bytes[STORED_PARAMETERS * 2];
    // If the read fails the registers keep the values they had.
    if (!EXTEEPROM_IOB2741_Read(static_cast<uint16_t>(ImageBlockAddress()), bytes, sizeof bytes)) {
        return;
    }
    const std::span<int16_t, PARAMETER_COUNT> parameters = IOB_PARAM();
    for (unsigned i = 0; i < STORED_PARAMETERS; ++i) {
        // The image holds words low byte first, the opposite of the bus: bytes 0x2C, 0x01 give
        // 300. WriteParameters and WriteParameter must keep the same order.
        parameters[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
}

// Writes the whole block in the layout ReadParameters expects, parameter by parameter, two bytes
// each.
void SmallOptionalBoard::WriteParameters()
{
    uint8_t bytes[STORED_PARAMETERS * 2];
    const std::span<int16_t, PARAMETER_COUNT> parameters = IOB_PARAM();
    for (unsigned i = 0; i < STORED_PARAMETERS; ++i) {
        const auto word = static_cast<uint16_t>(parameters[i]);
        bytes[2 * i] = static_cast<uint8_t>(word);
        bytes[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    EXTEEPROM_IOB2741_Write(static_cast<uint16_t>(ImageBlockAddress()), bytes, sizeof bytes);
}

// The register must not lie below FIRST_PARAMETER, or the offset would point outside this board's
// block. The third parameter, for example, lies 4 bytes into the block.
void SmallOptionalBoard::WriteParameter(uint16_t registerNumber)
{
    const auto word = static_cast<uint16_t>(IOB_SYSVAR[registerNumber]);
    const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
    const unsigned address = ImageBlockAddress() + 2 * (registerNumber - FIRST_PARAMETER);
    EXTEEPROM_IOB2741_Write(static_cast<uint16_t>(address), bytes, sizeof bytes);
}

// --- Steps ----------------------------------------------------------------------------------

bool SmallOptionalBoard::RunsRegulator() const
{
    // Only these two types obey SYSTEM_ON; the others keep running their variant when it is 0.
    return BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT || BoardTypeCode == BOARD_IOB2741_COOLING;
}

void SmallOptionalBoard::ClearOutputs()
{
    std::fill(IOB_HWVAR + PUMP_G1, IOB_HWVAR + VXV_COOLING + 1, 0);
    IOB_HWVAR[SUMMARY_ALARM] = 0;
    IOB_HWVAR[VALVE_SIGNAL] = 0;
}

// Copies three neighbouring inputs to three neighbouring registers, so both groups must keep their
// order. The percentage is cut to a whole number.
void SmallOptionalBoard::ScaleVoltageInputs()
{
    for (uint16_t i = 0; i < 3; ++i) {
        IOB_SYSVAR[TM5_VOLTAGE + i] = static_cast<int16_t>(IOB_HWVAR[AI_TM5 + i] * PERCENT_PER_COUNT);
    }
}

// The analogue valve output in percent: the manual value, or the valve's position.
int16_t SmallOptionalBoard::ValveSignal()
{
    if (IOB_SYSVAR[MAN_OP_ACTIVE] != 0) {
        return IOB_SYSVAR[MAN_OP_VALVE_SIGNAL];
    }
    const int position = IOB_SYSVAR[PID_ACTUAL];
    // The position is in per mille: 430 gives 43 percent, or (1000 - 430) / 10 = 57 when the valve
    // is inverted.
    return static_cast<int16_t>((IOB_SYSVAR[VALVE_INVERT] != 0 ? 1000 - position : position) / 10);
}

void SmallOptionalBoard::Step100ms()
{
    FadeIndicators();
    // Done before the connection is tested, so the percentages follow the inputs on a disconnected
    // board too.
    ScaleVoltageInputs();
    if (!IsEnabled()) {
        return;
    }
    // The tenth timers count down in test mode and while the system is off as well, since the tick
    // comes before both tests.
    IOB_TenthTick(Regulator);
    if (IOB_SYSVAR[TEST_MODE] == 0) {
        if (IOB_SYSVAR[SYSTEM_ON] == 0 && RunsRegulator()) {
            // Repeated on every step while the system is off, so an output the controller writes
            // in the meantime is cleared again.
            ClearOutputs();
        } else {
            RunVariant();
            ServeResetRequest();
        }
    }
    // The dump and the status pushes go on whatever the test mode or SYSTEM_ON says, so the
    // controller still gets its answers.
    SendDumpFrames();
    PushInputs(false);
}

void SmallOptionalBoard::RunVariant()
{
    switch (BoardTypeCode) {
    case BOARD_IOB2741_EXTERN_HEAT:
        RunExtraHeating();
        break;
    case BOARD_IOB2741_COOLING:
        RunCooling();
        break;
    case BOARD_IOB2741_POOL:
    case BOARD_IOB2741_WOOD_HEATING:
        // These two types have no control loop here; they only turn their two sensor inputs into
        // temperatures for the status pushes.
        IOB_SYSVAR[SENSOR_1_TEMP] = IOB_SensorTemperature(*this, AI_FLOW_T31);
        IOB_SYSVAR[SENSOR_2_TEMP] = IOB_SensorTemperature(*this, AI_BRINE_T32);
        break;
    default:
        break;
    }
}

void SmallOptionalBoard::RunExtraHeating()
{
    // Taken before the control runs, so the analogue output shows the position left by the
    // previous step, 100 ms earlier.
    IOB_HWVAR[VALVE_SIGNAL] = ValveSignal();
    IOB_SYSVAR[BRAND_PARAMETER] = IOB_SYSVAR[BRAND];
    // The number of curve points depends only on the right end, so it is worked out again only
    // when that changes.
    if (IOB_SYSVAR[CURVE_RIGHT_X] != CurveEndCache) {
        CurveEndCache = IOB_SYSVAR[CURVE_RIGHT_X];
        IOB_SYSVAR[CURVE_POINTS] = IOB_CurvePoints(CurveEndCache);
    }
    IOB_ShuntControl(Regulator);
    IOB_CalendarStep(Regulator);
    IOB_HeatingSeason(Regulator);
    IOB_AttenuateRoomTemp(Regulator);
    // The outputs come after the control calls, so they use the registers as this step leaves
    // them.
    IOB_HWVAR[PUMP_G1] = PumpOutput(EXERCISE_PUMP_HEATING);
    IOB_HWVAR[VXV_COOLING] = ChangeoverValveOutput();
    // The resync input brings the next resynchronisation within nine minutes.
    int32_t& resyncWait = Regulator.MinuteTimer[IOB_Regulator::RESYNC_WAIT];
    // The wait is only ever shortened: 600 minutes become 9, while 5 stay 5. An input that stays
    // at 1 therefore does not keep pushing the run ahead of it.
    if (IOB_HWVAR[RESYNC_INPUT] == 1 && resyncWait > RESYNC_INPUT_MINUTES) {
        resyncWait = RESYNC_INPUT_MINUTES;
    }
}

void SmallOptionalBoard::RunCooling()
{
    // Set on every step, so a mode written by the controller does not last. A mode other than 0 is
    // also what PumpOutput and CircuitCools need before they turn anything on.
    IOB_SYSVAR[MIXING_VALVE_MODE] = MODE_COOLING;
    IOB_HWVAR[VALVE_SIGNAL] = ValveSignal();
    IOB_CoolingControl(Regulator, Address);
    IOB_AttenuateRoomTemp(Regulator);
    // The pumps and the changeover valve belong to the board at address 0; boards at other
    // addresses control just their mixing valve.
    if (Address == PRIMARY_COOLING_ADDRESS) {
        IOB_SYSVAR[COOLING_ACTIVE] = IOB_SYSVAR[COOLING_ACTIVE_LOCAL];
        IOB_HWVAR[PUMP_G1] = PumpOutput(EXERCISE_PUMP_COOLING);
        IOB_HWVAR[VXV_COOLING] = ChangeoverValveOutput();
        IOB_HWVAR[PUMP_G2] = SecondPumpOutput();
    }
}

// A reset request from the controller restores the defaults of its access level.
void SmallOptionalBoard::ServeResetRequest()
{
    if (IOB_SYSVAR[RESET_REQUEST] > 0) {
        // The request is cleared in the register and in the image, so it is served once and does
        // not return when the parameters are next read.
        IOB_SYSVAR[RESET_REQUEST] = 0;
        WriteParameter(RESET_REQUEST);
        IOB_LoadDefaults(*this, false, BoardTypeCode);
    }
}

void SmallOptionalBoard::Step1s()
{
    if (!IsEnabled()) {
        return;
    }
    ++SecondsDivider;
    IOB_SecondTick(Regulator);
    constexpr int8_t SECONDS_PER_MINUTE_TICK = 60;  // the minute counts on the 61st second
    if (SecondsDivider > SECONDS_PER_MINUTE_TICK) {
        IOB_MinuteTick(Regulator);
        SecondsDivider = 0;
    }
    PushInputs(true);
}

// Sends a status item when its compared value changed or when its turn has come. Items marked
// repeatOnly wait for their turn even if they changed.
void SmallOptionalBoard::PushInputs(bool periodic)
{
    const IOB_StatusPass pass = IOB_StatusItems(Regulator, BoardTypeCode, Address);
    StatusCount = pass.count;
    int due = -1;
    if (periodic && ControllerHeard) {
        // The list can be shorter than last time after a change of variant, so a turn beyond its
        // end starts again at 0.
        if (StatusTurn >= StatusCount) {
            StatusTurn = 0;
        }
        due = StatusTurn;
        // One item is repeated each second, so with 5 items each comes round every 5 s; after item
        // 4 the turn goes back to 0.
        StatusTurn = static_cast<uint8_t>((StatusTurn + 1) % StatusCount);
    }
    for (int i = 0; i < pass.count; ++i) {
        const IOB_StatusItem& item = pass.items[i];
        // Until the controller has sent data every item goes out on every call, the 100 ms ones
        // included.
        const bool isDue = !ControllerHeard || i == due;
        const bool changed = !item.repeatOnly && item.compared != LastSent[i];
        if (isDue || changed) {
            SendValue(item.registerNumber, item.sent, item.width, item.kind);
            // The compared value is remembered rather than the sent one, so the next change is
            // judged on the same basis.
            LastSent[i] = item.compared;
        }
    }
    if (periodic && BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT && IOB_SYSVAR[ROOM_SOURCE] == ROOM_SOURCE_BOARD_KNOB) {
        const uint8_t nothing = 0;
        SendRegister(BOARD_SLN317C, Address, &nothing, 1, BOARD_REGISTER_VERSION, BOARD_KIND_BYTE_PUSH);
    }
}

bool SmallOptionalBoard::Feeds(uint32_t identifier) const
{
    // Matches just the frame PushInputs sends in the room unit's name: same node address, version
    // register, and only while the board is the extra heating circuit.
    return BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT && CANID_BoardType(identifier) == BOARD_SLN317C &&
           CANID_Node(identifier) == Address && RegisterOf(identifier) == BOARD_REGISTER_VERSION;
}

void SmallOptionalBoard::OnEnabledChanged()
{
    // The relays and the valve signal are cleared on connecting and on disconnecting alike, so no
    // output from before survives either.
    std::fill(IOB_HWVAR + PUMP_G1, IOB_HWVAR + LAST_RELAY + 1, 0);
    IOB_HWVAR[VALVE_SIGNAL] = 0;
    if (IsEnabled()) {
        SendRegister(BOARD_IOB2741_EXTERN_HEAT, ANNOUNCEMENT_ADDRESS, nullptr, 0, BOARD_REGISTER_ANNOUNCEMENT,
                     BOARD_KIND_ANSWER);
    }
}

// --- The board's own outputs ----------------------------------------------------------------

namespace {

// Under manual operation an output follows its manual register; during the exercise run it
// runs in its own step only. Nothing when neither is on.
std::optional<int16_t> ManualOrExercise(const IOB_RegisterFile& board, uint16_t manualRegister, int16_t exerciseStep)
{
    // Manual operation comes before the exercise run, so a step under way does not disturb the
    // manual values. While a step is active, outputs that do not belong to it get 0 rather than
    // their automatic value.
    if (board.IOB_SYSVAR[MAN_OP_ACTIVE] != 0) {
        return board.IOB_SYSVAR[manualRegister];
    }
    const int16_t step = board.IOB_SYSVAR[EXERCISE_STEP];
    if (step > 0) {
        return step == exerciseStep ? 1 : 0;
    }
    return std::nullopt;
}

// The valve's circuit is in use and cooling.
int16_t CircuitCools(const IOB_RegisterFile& board)
{
    return board.IOB_SYSVAR[MIXING_VALVE_MODE] != 0 && board.IOB_SYSVAR[COOLING_ACTIVE_LOCAL] != 0 ? 1 : 0;
}

}  // namespace

int16_t SmallOptionalBoard::PumpOutput(int16_t exerciseStep)
{
    // The condition tests whether there is a value, not whether it is nonzero: a manual 0 also
    // ends here and keeps the pump off.
    if (const std::optional<int16_t> value = ManualOrExercise(*this, MAN_OP_PUMP_G1, exerciseStep)) {
        return *value;
    }
    // In automatic running the manual register is held at 0, so manual operation starts with the
    // pump off until a value is written.
    IOB_SYSVAR[MAN_OP_PUMP_G1] = 0;
    const bool wanted = IOB_SYSVAR[COOLING_ACTIVE_LOCAL] != 0 || IOB_SYSVAR[SCREED_DRYING] != 0 ||
                        (IOB_SYSVAR[HEATING_SEASON] != 0 && BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT);
    // The valve mode and the alarm override every reason to run: with the alarm set the pump stays
    // off even during screed drying.
    return IOB_SYSVAR[MIXING_VALVE_MODE] != 0 && IOB_SYSVAR[Ex_T1_ALARM] == 0 && wanted ? 1 : 0;
}

int16_t SmallOptionalBoard::ChangeoverValveOutput()
{
    return ManualOrExercise(*this, MAN_OP_VXV_COOLING, EXERCISE_CHANGEOVER_VALVE).value_or(CircuitCools(*this));
}

int16_t SmallOptionalBoard::SecondPumpOutput()
{
    return ManualOrExercise(*this, MAN_OP_PUMP_G2, EXERCISE_SECOND_PUMP).value_or(CircuitCools(*this));
}

// Functions 5 to 7 set outputs whose logic is in this class and are handled here; every other
// number is passed on to the regulator.
void IOB_ExecuteFunction(SmallOptionalBoard& panel, uint8_t function)
{
    switch (function) {
    case 5:
        panel.IOB_HWVAR[PUMP_G1] = panel.PumpOutput(EXERCISE_PUMP_COOLING);
        break;
    case 6:
        panel.IOB_HWVAR[VXV_COOLING] = panel.ChangeoverValveOutput();
        break;
    case 7:
        panel.IOB_HWVAR[PUMP_G2] = panel.SecondPumpOutput();
        break;
    default:
        IOB_RunFunction(panel.Regulator, function);
        break;
    }
}
