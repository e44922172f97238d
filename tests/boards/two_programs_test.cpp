// Two simulator programs on one bus, each with the boards a fresh program builds: every board
// has its twin (the same type and address) in the other program. A board takes only what the
// controller sends, never its twin's own traffic, so each program's boards keep their state and
// their traffic, and the traffic of one program is the same before the other joins and after
// it leaves. Time runs in board steps, not on the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "../temp_folder.h"
#include "BigBaseBoard.h"
#include "HeaterBoard.h"
#include "RoomSensorBoard.h"
#include "SmallOptionalBoard.h"
#include "bus/CanBusTransport.h"
#include "recording_controller.h"

namespace {

// Frames heard on one program's bus, its own boards' and the other program's.
class FrameCounter {
public:
    explicit FrameCounter(CanBusHub& hub) : bus(hub)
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
    void Hear(uint32_t, uint8_t*, uint8_t) { ++heard; }

    TCANSim bus;
    int heard = 0;
};

// One program: its boards on its hub, and its socket on the shared bus.
struct Program {
    explicit Program(const CanBusTransport::Location& location)
    {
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

    CanBusHub hub;
    FrameCounter counter{hub};
    BigBaseBoard base{hub};
    SmallOptionalBoard extraCircuit{hub};
    HeaterBoard heater{hub};
    RoomSensorBoard roomUnit{hub};
    BoardCore* boards[4] = {&base, &extraCircuit, &heater, &roomUnit};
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

    // A tenth of a second of board steps in every program, the last of a second with the
    // one-second steps, and what they sent handed over.
    void RunTenth(bool secondDone)
    {
        first.Step(secondDone);
        if (second) {
            second->Step(secondDone);
        }
        Exchange();
    }

    // One second of board steps; the frames the first program heard in it.
    int RunSecond()
    {
        first.counter.Take();
        for (int tenth = 1; tenth <= 10; ++tenth) {
            RunTenth(tenth == 10);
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

    second = std::make_unique<Program>(location);
    Exchange();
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
    second = std::make_unique<Program>(location);
    Exchange();
    const uint16_t flowTemperature = first.base.Registers[0];
    const uint16_t roomTemperature = first.roomUnit.Registers[RoomSensorBoard::ROOM_TEMPERATURE];
    second->base.TrackBarChange(0, -100);
    second->roomUnit.Ai1Change(123);
    second->base.EnabledClick(true);  // announces itself
    second->extraCircuit.EnabledClick(true);
    for (int tenth = 1; tenth <= 10; ++tenth) {
        RunTenth(tenth == 10);
        EXPECT_EQ(first.base.Registers[0], flowTemperature) << tenth;
        EXPECT_EQ(first.roomUnit.Registers[RoomSensorBoard::ROOM_TEMPERATURE], roomTemperature) << tenth;
    }
    EXPECT_FALSE(first.base.ControllerHeard);
    EXPECT_FALSE(first.extraCircuit.ControllerHeard);
    EXPECT_TRUE(first.extraCircuit.FirstFrame) << "its parameters are still to come from the image";

    RecordingController controller{first.hub};
    controller.Write(BigBaseBoard::DEFAULT_BOARD_TYPE, 0, BigBaseBoard::RELAY_REGISTERS[0], {1});
    EXPECT_EQ(first.base.Registers[BigBaseBoard::RELAY_REGISTERS[0]], 1) << "the controller's writes are taken";
    EXPECT_TRUE(first.base.ControllerHeard);
}

}  // namespace
