// Two simulator programs on one bus, each with the boards a fresh program builds: every board
// has its twin (the same type and address) in the other program. A board takes only what a
// controller sends, never what a board sends (its twin's pushes and answers), apart from a
// register another board feeds, which it takes from its own program's feeding board. So each
// program's boards keep their state, their settings and their traffic, the traffic of one
// program is the same before the other joins and after it leaves, and each program says once
// which of its boards have a twin. Time runs in board steps, not on the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "BigBaseBoard.h"
#include "HeaterBoard.h"
#include "IOB_Registers.h"
#include "PowerGuardBoard.h"
#include "RoomSensorBoard.h"
#include "SmallOptionalBoard.h"
#include "bus/CanBusTransport.h"
#include "core/ntc.h"
#include "core/sysvar/exteeprom.h"
#include "recording_controller.h"
#include "silent_sockets.h"

namespace {

// Frames heard on one program's bus, its own boards' and the other program's.
class FrameCounter {
public:
    explicit FrameCounter(CanBusHub& hub) : bus(CanSimEndpointKind::Controller, hub)
    {
        bus.AddNode(CanSimReceiveCallback::Bind<&FrameCounter::Hear>(this));
    }

    int Take()
    {
        const int taken = heard;
        heard = 0;
        return taken;
    }

private:
    void Hear(uint32_t, uint8_t*, uint8_t, CanSimSender) { ++heard; }

    TCANSim bus;
    int heard = 0;
};

// One program: its boards on its hub, what its bus says, and its socket on the shared bus.
struct Program {
    explicit Program(const CanBusTransport::Location& location)
    {
        hub.SetMessageSink([this](const std::string& text) { said.push_back(text); });
        std::string error;
        transport = CanBusTransport::Open(hub, location, error);
        EXPECT_TRUE(transport) << error;
        // Never give a peer up: the test pumps both sockets until nothing waits.
        transport->SetPatience(std::chrono::hours(1));
    }

    void Step(bool secondDone)
    {
        for (BoardCore* board : boards) {
            board->Step100ms();
            if (secondDone) {
                board->Step1s();
            }
        }
    }

    // The power guard, which feeds the heater board its phase currents.
    PowerGuardBoard& FitPowerGuard()
    {
        guard = std::make_unique<PowerGuardBoard>(hub);
        boards.push_back(guard.get());
        return *guard;
    }

    CanBusHub hub;
    std::vector<std::string> said;
    FrameCounter counter{hub};
    BigBaseBoard base{hub};
    SmallOptionalBoard extraCircuit{hub};
    HeaterBoard heater{hub};
    RoomSensorBoard roomUnit{hub};
    std::unique_ptr<PowerGuardBoard> guard;
    std::vector<BoardCore*> boards = {&base, &extraCircuit, &heater, &roomUnit};
    std::unique_ptr<CanBusTransport> transport;
};

class TwoProgramsOnOneBus : public ::testing::Test {
protected:
    TempFolder root{"orvo-two-programs"};
    const CanBusTransport::Location location{root.path.string(), "two-programs"};
    Program first{location};
    std::unique_ptr<Program> second;

    // Hands every waiting datagram over until neither socket has anything left.
    void Exchange()
    {
        for (int round = 0; round < 100000; ++round) {
            int read = first.transport->Drain();
            bool waiting = first.transport->HasBacklog();
            if (second) {
                read += second->transport->Drain();
                waiting = waiting || second->transport->HasBacklog();
            }
            if (read == 0 && !waiting) {
                return;
            }
        }
        ADD_FAILURE() << "the programs never stopped exchanging";
    }

    // The second program joins the bus and meets the first.
    void StartSecond()
    {
        second = std::make_unique<Program>(location);
        Exchange();
    }

    // One second of board steps in every program, a tenth at a time, the last tenth with the
    // one-second steps; what they sent is handed over after each tenth, and then `afterTenth`
    // (if any) is called with the tenth's number. The frames the first program heard in it.
    int RunSecond(const std::function<void(int tenth)>& afterTenth = nullptr)
    {
        first.counter.Take();
        for (int tenth = 1; tenth <= 10; ++tenth) {
            first.Step(tenth == 10);
            if (second) {
                second->Step(tenth == 10);
            }
            Exchange();
            if (afterTenth) {
                afterTenth(tenth);
            }
        }
        return first.counter.Take();
    }

    // The rate once settled: a few seconds run, the last one counted.
    int SettledRate()
    {
        for (int settling = 0; settling < 3; ++settling) {
            RunSecond();
        }
        return RunSecond();
    }
};

TEST_F(TwoProgramsOnOneBus, TheTrafficOfOneProgramIsTheSameBeforeAndAfterTheOtherRuns)
{
    Exchange();
    const int alone = SettledRate();

    StartSecond();
    ASSERT_EQ(first.transport->Peers().size(), 1u);
    const int together = SettledRate();

    second.reset();
    Exchange();
    EXPECT_TRUE(first.transport->Peers().empty());
    const int after = SettledRate();

    RecordProperty("frames_per_second_alone", alone);
    RecordProperty("frames_per_second_together", together);
    RecordProperty("frames_per_second_after", after);
    EXPECT_GE(together, 2 * alone - alone / 10) << "each program keeps its boards' traffic";
    EXPECT_NEAR(after, alone, alone / 10.0) << alone << " alone, " << together << " together";
}

// The twins' pushes, version frames and announcement would have overwritten the first
// program's inputs with the second's and ended the first's start-up status.
TEST_F(TwoProgramsOnOneBus, ABoardTakesNothingFromItsTwin)
{
    StartSecond();
    const uint16_t flowTemperature = first.base.Registers[0];
    const uint16_t roomTemperature = first.roomUnit.Registers[RoomSensorBoard::ROOM_TEMPERATURE];
    second->base.TrackBarChange(0, -100);
    second->roomUnit.Ai1Change(123);
    second->base.EnabledClick(true);  // announces itself
    second->extraCircuit.EnabledClick(true);
    RunSecond([&](int tenth) {
        EXPECT_EQ(first.base.Registers[0], flowTemperature) << tenth;
        EXPECT_EQ(first.roomUnit.Registers[RoomSensorBoard::ROOM_TEMPERATURE], roomTemperature) << tenth;
    });
    EXPECT_FALSE(first.base.ControllerHeard);
    EXPECT_FALSE(first.extraCircuit.ControllerHeard);
    EXPECT_TRUE(first.extraCircuit.FirstFrame) << "its parameters are still to come from the image";
    EXPECT_EQ(first.base.Recieve_LED, BOARD_COLOUR_GREY) << "the lamp shows only what the board takes";

    RecordingController controller{first.hub};
    controller.Write(BigBaseBoard::DEFAULT_BOARD_TYPE, 0, BigBaseBoard::RELAY_REGISTERS[0], {1});
    EXPECT_EQ(first.base.Registers[BigBaseBoard::RELAY_REGISTERS[0]], 1) << "the controller's writes are taken";
    EXPECT_TRUE(first.base.ControllerHeard);
}

// The first program's controller asks its boards for values, as it does at every power-up, and
// for the small board's parameters: both twins answer, and neither takes the other's answers.
TEST_F(TwoProgramsOnOneBus, AControllersQuestionsChangeNothingInTheOtherProgram)
{
    StartSecond();
    using namespace IOB2741;
    constexpr uint16_t parameters[] = {MIXING_VALVE_MODE, ROOM_SETPOINT_BASE, DEFROST_DELAY_TIME};
    constexpr int16_t firstValues[] = {0, 200, 10};  // the defaults
    constexpr int16_t secondValues[] = {1, 220, 99};
    // Both small boards have their parameters. The programs share this process's board image;
    // it holds the second program's, as that program's image file would.
    second->base.TrackBarChange(0, -150);
    for (SmallOptionalBoard* board : {&first.extraCircuit, &second->extraCircuit}) {
        board->FirstFrame = false;
    }
    for (size_t i = 0; i < std::size(parameters); ++i) {
        ASSERT_EQ(first.extraCircuit.IOB_SYSVAR[parameters[i]], firstValues[i]);
        second->extraCircuit.IOB_SYSVAR[parameters[i]] = secondValues[i];
        const uint8_t word[2] = {static_cast<uint8_t>(secondValues[i]), static_cast<uint8_t>(secondValues[i] >> 8)};
        EXTEEPROM_IOB2741_Write(
            static_cast<uint16_t>(second->extraCircuit.ImageBlockAddress() + 2 * (parameters[i] - IOB_RegisterFile::FIRST_PARAMETER)),
            word, 2);
    }
    const std::vector<uint8_t> image(std::begin(EXTEEPROM_IOB2741_buffer), std::end(EXTEEPROM_IOB2741_buffer));
    const uint16_t firstInput = first.base.Registers[0];
    const uint16_t secondInput = second->base.Registers[0];
    ASSERT_NE(firstInput, secondInput);

    RecordingController controller{first.hub};
    controller.Request(BigBaseBoard::DEFAULT_BOARD_TYPE, 0, 0);
    for (uint16_t parameter : {MIXING_VALVE_MODE, ROOM_SETPOINT_BASE, SmallOptionalBoard::DUMP_REGISTER}) {
        controller.Request(BOARD_IOB2741_EXTERN_HEAT, SmallOptionalBoard::DEFAULT_ADDRESS, parameter);
    }
    RunSecond();

    for (const Program* program : {&first, second.get()}) {
        const bool isFirst = program == &first;
        EXPECT_EQ(program->base.Registers[0], isFirst ? firstInput : secondInput) << isFirst;
        for (size_t i = 0; i < std::size(parameters); ++i) {
            EXPECT_EQ(program->extraCircuit.IOB_SYSVAR[parameters[i]], isFirst ? firstValues[i] : secondValues[i])
                << isFirst << " R" << parameters[i];
        }
    }
    EXPECT_TRUE(std::equal(image.begin(), image.end(), std::begin(EXTEEPROM_IOB2741_buffer)))
        << "the second program's board image";

    const std::vector<BoardFrame> heard = controller.Take();
    const auto answered = [&](const BoardFrame& frame) {
        return std::find(heard.begin(), heard.end(), frame) != heard.end();
    };
    const unsigned smallBoard = BOARD_IOB2741_EXTERN_HEAT;
    EXPECT_TRUE(answered({BigBaseBoard::DEFAULT_BOARD_TYPE, 0, 0, 0, Word(firstInput)}));
    EXPECT_TRUE(answered({smallBoard, 1, MIXING_VALVE_MODE, 0, Word(0)}));
    EXPECT_TRUE(answered({smallBoard, 1, ROOM_SETPOINT_BASE, 0, Word(200)}));
    EXPECT_TRUE(answered({smallBoard, 1, DEFROST_DELAY_TIME, 0, Word(10)})) << "in the dump";
    EXPECT_TRUE(answered({smallBoard, 1, DEFROST_DELAY_TIME, 0, Word(99)})) << "the twin answers too";
}

// Sockets that join and never read hold what they are sent for as long as they live, against
// the sender's send buffer. They are sent only the answer to their join: two programs keep
// their traffic, list only each other and lose nothing.
TEST_F(TwoProgramsOnOneBus, SocketsThatJoinAndNeverReadHoldUpNoProgram)
{
    constexpr int SILENT = 300;
    const std::string folder = location.root + "/" + location.bus_name;
    Exchange();
    const int alone = SettledRate();
    SilentSockets silent;
    const auto join = [&](const char* name, const std::vector<const Program*>& programs) {
        std::vector<std::string> joined;
        for (const Program* program : programs) {
            joined.push_back(program->transport->SocketPath());
        }
        for (int i = 0; i < SILENT / 2; ++i) {
            EXPECT_TRUE(silent.Bind(folder + "/" + name + std::to_string(i) + ".sock"));
            EXPECT_EQ(silent.SendJoins(joined), joined.size());
            Exchange();
        }
    };
    join("before", {&first});
    StartSecond();
    join("after", {&first, second.get()});
    SettledRate();
    second->counter.Take();
    const int rates[] = {RunSecond(), second->counter.Take()};

    Program* const programs[] = {&first, second.get()};
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_GE(rates[p], 2 * alone - alone / 10) << "program " << p + 1 << ", " << alone << " alone";
        EXPECT_EQ(programs[p]->transport->Peers(), std::vector<std::string>{programs[1 - p]->transport->SocketPath()});
        EXPECT_EQ(programs[p]->transport->Counters().lost, 0u) << p;
        EXPECT_EQ(programs[p]->transport->Counters().given_up, 0u) << p;
    }
}

// Where both programs fit the power guard, each heater board takes its own program's phase
// currents; where only one does, or the other's is not connected (as the configurations with
// electric additional heat place it), its guard feeds both programs' heater boards.
TEST_F(TwoProgramsOnOneBus, EachHeaterBoardTakesThePhaseCurrentsOfItsOwnProgramsGuard)
{
    StartSecond();
    first.FitPowerGuard().Ai2Change(PowerGuardBoard::FIRST_SENSOR, 100);
    second->FitPowerGuard().Ai2Change(PowerGuardBoard::FIRST_SENSOR, 900);
    for (int run = 1; run <= 3; ++run) {
        RunSecond([&](int tenth) {
            EXPECT_NE(first.heater.Registers[HeaterBoard::FIRST_SENSOR], 900) << run << "." << tenth;
            EXPECT_NE(second->heater.Registers[HeaterBoard::FIRST_SENSOR], 100) << run << "." << tenth;
        });
        EXPECT_EQ(first.heater.Registers[HeaterBoard::FIRST_SENSOR], 100) << run;
        EXPECT_EQ(second->heater.Registers[HeaterBoard::FIRST_SENSOR], 900) << run;
    }

    // Not connected, a fitted guard feeds nothing and keeps no other program's guard out: the
    // heater board takes what its controller hears.
    second->guard->EnabledClick(false);
    second->heater.Registers[HeaterBoard::FIRST_SENSOR] = 0;
    RunSecond();
    EXPECT_EQ(second->heater.Registers[HeaterBoard::FIRST_SENSOR], 100);
    second->guard->EnabledClick(true);  // which clears its counts
    second->guard->Ai2Change(PowerGuardBoard::FIRST_SENSOR, 900);
    RunSecond();
    EXPECT_EQ(second->heater.Registers[HeaterBoard::FIRST_SENSOR], 900) << "connected again, its own";

    second->boards.pop_back();
    second->guard.reset();
    RunSecond();
    EXPECT_EQ(first.heater.Registers[HeaterBoard::FIRST_SENSOR], 100);
    EXPECT_EQ(second->heater.Registers[HeaterBoard::FIRST_SENSOR], 100) << "the only guard on the bus";
}

// Without a guard on the bus, a heater board's phase currents come from nowhere: the twin's
// answers to its own controller's questions for them are no feed, though they carry the
// registers the guard feeds, as the guard's type and address do.
TEST_F(TwoProgramsOnOneBus, AHeaterBoardTakesNoPhaseCurrentFromItsTwinsAnswers)
{
    StartSecond();
    const uint16_t currents[] = {5, 777};
    Program* const programs[] = {&first, second.get()};
    for (size_t p = 0; p < 2; ++p) {
        programs[p]->heater.Registers[HeaterBoard::FIRST_SENSOR] = currents[p];
    }
    for (size_t p = 0; p < 2; ++p) {
        RecordingController controller{programs[p]->hub};
        controller.Request(HeaterBoard::BOARD_TYPE, 0, HeaterBoard::FIRST_SENSOR);
        Exchange();
        EXPECT_EQ(controller.Take().size(), 2u) << "both twins answer program " << p + 1 << "'s controller";
        for (size_t q = 0; q < 2; ++q) {
            EXPECT_EQ(programs[q]->heater.Registers[HeaterBoard::FIRST_SENSOR], currents[q]) << p << q;
        }
    }
}

TEST_F(TwoProgramsOnOneBus, EachProgramSaysOnceWhichOfItsBoardsHaveATwin)
{
    first.FitPowerGuard();  // in one program only
    RunSecond();
    EXPECT_TRUE(first.said.empty()) << "alone on the bus";

    StartSecond();
    for (int run = 0; run < 3; ++run) {
        RunSecond();
    }
    std::vector<std::string> expected;
    for (const char* board : {"the IOB2741 Extra shunt board (type 64) at address 1",
                              "the IOB37702 V/V board (type 32) at address 0", "the KDM4471 board (type 24) at address 0",
                              "the SLN317C board (type 6) at address 0"}) {
        expected.push_back(std::string("another program on the bus has ") + board +
                           " too: this program's controller will hear two answers from that address");
    }
    for (Program* program : {&first, second.get()}) {
        std::vector<std::string> said = program->said;
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, expected) << (program == &first ? "first" : "second");
    }
}

}  // namespace
