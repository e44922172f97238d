// The small optional I/O board (IOB2741) in five variants: an extra heating circuit with its
// mixing valve, a pool, an external heat source, a cooling circuit, or its raw inputs. The
// heating and cooling circuits run the board's own regulator every 100 ms; the board keeps its
// parameters in its block of the board EEPROM image, answers the controller's writes, reads
// and parameter dumps, and pushes its status.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "BoardCore.h"
#include "IOB_Regulator.h"
#include "SmallOptionalStatus.h"

struct SmallOptionalVariant {
    const char* text;  // the variant list's item, UTF-8
    uint16_t boardType;
    // The inputs Ai1, Ai2, Ai4 and Ai5 the variant starts with (Ai3 and Ai6 at 0); none for
    // the raw-inputs variant, which keeps them.
    std::optional<std::array<int16_t, 4>> inputs;
};

class SmallOptionalBoard final : public BoardCore, public IOB_RegisterFile {
public:
    static constexpr uint8_t DEFAULT_ADDRESS = 1;
    static constexpr int VARIANT_COUNT = 5;
    static const SmallOptionalVariant VARIANTS[VARIANT_COUNT];
    // The parameter dump goes out at most this many frames a 100 ms step, so that the
    // controller's receive queue takes all of it.
    static constexpr int DUMP_FRAMES_PER_STEP = 50;
    static constexpr uint16_t DUMP_REGISTER = 2000;
    static constexpr uint16_t TEST_MODE_REGISTER = 2043;
    // The board EEPROM image: one block per address, words little-endian from register 200;
    // the first 300 bytes are read and written as a whole.
    static constexpr unsigned IMAGE_BLOCK_BYTES = 400;
    static constexpr unsigned IMAGE_BLOCKS = 8;
    static constexpr unsigned STORED_PARAMETERS = 150;
    // The 0-10 V inputs' counts in percent of the converter's range.
    static constexpr double PERCENT_PER_COUNT = 0.097751714;

    explicit SmallOptionalBoard(CanBusHub& hub = CanBusHub::Process());

    // Applies variant `item`: its board type and starting inputs; the outputs go off and the
    // next frame loads the parameters again. False, and nothing changed, for no item.
    bool ComboBox1Change(int item);
    // A slider's count or an input box (1 or 0) into the hardware register of its tag.
    void SetInput(uint16_t tag, int16_t value);
    // The temperature an NTC input shows, tenths of a degree, with the extra heating
    // circuit's corrections.
    int16_t DisplayedTemperature(uint16_t input) const;

    // The status items that changed, and with `periodic` those due: every one until the
    // controller has been heard, then the next in turn.
    void PushInputs(bool periodic);
    void Step100ms() override;
    void Step1s() override;

    // As the extra heating circuit, the version register of the room unit at its own address.
    bool Feeds(uint32_t identifier) const override;

    // The outputs the board works out itself: the pump G1 (running in exercise step
    // `exerciseStep`), the cooling change-over valve and the pump G2.
    int16_t PumpOutput(int16_t exerciseStep);
    int16_t ChangeoverValveOutput();
    int16_t SecondPumpOutput();

    // Its block's offset in the board EEPROM image: address 1 has the first, address 0 the last.
    unsigned ImageBlockAddress() const;
    size_t PendingDumpFrames() const { return dumpOutbox.size(); }

    IOB_Regulator Regulator;
    bool FirstFrame = true;        // the next frame loads the parameters from the image
    bool ControllerHeard = false;  // a write from the controller has arrived
    uint8_t StatusCount = 0;
    uint8_t StatusTurn = 0;
    std::array<int16_t, IOB_StatusPass::MAX_ITEMS> LastSent{};
    int16_t CurveEndCache = 0;     // the curve's right end the curve points were worked out for
    int8_t SecondsDivider = 0;     // this board's own: minutes run at full speed with several boards

private:
    struct DumpFrame {
        uint16_t registerNumber;
        int16_t value;
    };

    void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length) override;
    void HandleRequest(uint16_t registerNumber, uint8_t* data) override;
    void OnEnabledChanged() override;
    std::optional<uint16_t> Version() const override { return IOB2741_VERSION; }

    // Stores `count` consecutive registers from the bytes of one frame, one byte each; nothing
    // from a frame of fewer bytes.
    void StoreBytes(uint16_t first, const uint8_t* data, uint8_t length, uint8_t count);
    void StoreValue(uint16_t registerNumber, int16_t value);
    void StoreDayProgram(int day, int16_t value);
    void CopyProgramSet(uint16_t firstDay);

    void LoadParametersOnFirstFrame();
    void ReadParameters();
    void WriteParameters();
    void WriteParameter(uint16_t registerNumber);

    bool RunsRegulator() const;
    void ClearOutputs();
    void ScaleVoltageInputs();
    int16_t ValveSignal();
    void RunVariant();
    void RunExtraHeating();
    void RunCooling();
    void ServeResetRequest();

    void QueueDump();
    void SendDumpFrames();

    std::deque<DumpFrame> dumpOutbox;
};

// Runs regulator function `function` of the board at once: 5, 6 and 7 set the pump G1, the
// change-over valve and the pump G2; the others are the regulator's (IOB_RunFunction).
void IOB_ExecuteFunction(SmallOptionalBoard& panel, uint8_t function);
