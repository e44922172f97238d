// The shared part of every board: acceptance, registers, identifiers, lamps and settings.
#include "BoardCore.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "BoardNames.h"
#include "core/communication/canid.h"
#include "core/ntc.h"

namespace {

// Carries frames between a hub and a board's register file. An incoming frame reaches
// ReceiveFrame, which looks for a twin, asks Accepts, and then passes data frames to HandleData
// and remote requests to HandleRequest; both are virtual, so a board type can treat its own
// registers differently. Answers and pushes leave through SendRegister. The boards also share a
// process-wide list, filled by the constructor and emptied by the destructor, which lets a board
// find out whether another one on its hub feeds it.
constexpr uint32_t REGISTER_BITS = 0x7FF;
constexpr uint32_t ADDRESS_BITS_COMPARED = 0x7;

// Every board of the process, whatever hub (program) it is on.
std::vector<BoardCore*>& Boards()
{
    // Created on first use, so the list exists before a board with static storage is finished and
    // is destroyed after it.
    static std::vector<BoardCore*> boards;
    return boards;
}

}  // namespace

BoardCore::BoardCore(CanBusHub& hub, uint16_t boardTypeCode, uint8_t address, size_t registerCount)
    : Registers(registerCount, 0),
      BoardTypeCode(boardTypeCode),
      Address(address),
      Bus(CanSimEndpointKind::Board, hub),
      NodeId(Bus.AddNode(CanSimReceiveCallback::Bind<&BoardCore::ReceiveFrame>(this)))
{
    Boards().push_back(this);
}

BoardCore::~BoardCore()
{
    // Runs before Bus and Registers are destroyed, so a later FedInThisProgram finds no dangling
    // pointer.
    std::erase(Boards(), this);
}

uint32_t BoardCore::BuildIdentifier(uint16_t boardType, uint8_t address, uint16_t registerNumber, uint8_t kind)
{
    // Masking keeps the number out of the neighbouring fields: 2048 would go out as register 0.
    return CANID_Make(boardType, address, registerNumber & REGISTER_BITS, kind);
}

uint16_t BoardCore::RegisterOf(uint32_t identifier)
{
    return static_cast<uint16_t>(CANID_Parameter(identifier) & REGISTER_BITS);
}

uint32_t BoardCore::FadeIndicator(uint32_t colour, uint32_t target, int percent)
{
    // The clamp rules out a division by zero. FADE_PERCENT of 15 gives 100 / 15 = 6, and a percent
    // above 50 gives 1, which reaches the target in one step.
    const int divisor = 100 / std::clamp(percent, 1, 100);
    uint32_t faded = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto channel = static_cast<uint8_t>(colour >> shift);
        const auto goal = static_cast<uint8_t>(target >> shift);
        // Towards grey (128) the difference fits the signed byte, from -128 to 127. With a divisor
        // of 6, a channel at 255 loses 127 / 6 = 21, giving 234, and one at 0 gains 21. Within 5
        // of the target the quotient is 0, so the channel stops there.
        const int difference = static_cast<int8_t>(static_cast<uint8_t>(channel - goal));
        faded |= static_cast<uint32_t>(static_cast<uint8_t>(channel - difference / divisor)) << shift;
    }
    return faded;
}

bool BoardCore::Accepts(uint32_t identifier, CanSimSender sender) const
{
    // The compared identifier bits reach 7 at most, so a board with an Address above 7 takes no
    // frame.
    return enabled && CANID_BoardType(identifier) == BoardTypeCode &&
           (identifier & ADDRESS_BITS_COMPARED) == Address &&
           (sender.Kind == CanSimEndpointKind::Controller || TakesFromBoard(identifier, sender));
}

bool BoardCore::TakesFromBoard(uint32_t identifier, CanSimSender sender) const
{
    // An empty FeedingBoardType equals no type, so by default frames from boards are refused.
    // FedInThisProgram comes last because it walks the list of boards.
    return (identifier & CANSIM_DATA_FRAME) != 0 && FeedingBoardType(RegisterOf(identifier)) == sender.BoardType &&
           (sender.InThisProgram || !FedInThisProgram(identifier));
}

bool BoardCore::FedInThisProgram(uint32_t identifier) const
{
    CanBusHub& hub = Bus.Hub();
    return std::any_of(Boards().begin(), Boards().end(), [&](const BoardCore* board) {
        return &board->Bus.Hub() == &hub && board->enabled && board->Feeds(identifier);
    });
}

bool BoardCore::Feeds(uint32_t) const
{
    return false;
}

// A board announces itself as a fixed type and address; everything else a board of this type
// sends as this type carries its own address.
bool BoardCore::IsTwinsTraffic(uint32_t identifier, CanSimSender sender) const
{
    return sender.Kind == CanSimEndpointKind::Board && !sender.InThisProgram && sender.BoardType == BoardTypeCode &&
           (identifier & CANSIM_DATA_FRAME) != 0 && CANID_BoardType(identifier) == BoardTypeCode &&
           CANID_Node(identifier) == Address && RegisterOf(identifier) != BOARD_REGISTER_ANNOUNCEMENT;
}

void BoardCore::ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender)
{
    // Looked for before Accepts, which turns away a board's frame unless it feeds this board, and
    // the method returns there.
    if (enabled && IsTwinsTraffic(identifier, sender)) {
        Bus.Hub().SayOnce("another program on the bus has " + BoardDescription(BoardTypeCode) + " at address " +
                          std::to_string(Address) +
                          " too: this program's controller will hear two answers from that address");
    }
    if (!Accepts(identifier, sender)) {
        return;
    }
    Recieve_LED = BOARD_COLOUR_RED;
    if ((identifier & CANSIM_DATA_FRAME) != 0) {
        HandleData(RegisterOf(identifier), data, length);
    } else {
        HandleRequest(RegisterOf(identifier), data);
    }
}

void BoardCore::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    uint32_t value = 0;
    if (registerNumber >= Registers.size() || !CANID_DecodeValue(2, data, length, &value)) {
        return;
    }
    Registers[registerNumber] = static_cast<uint16_t>(value);
}

void BoardCore::HandleRequest(uint16_t registerNumber, uint8_t* data)
{
    if (registerNumber == BOARD_REGISTER_VERSION) {
        if (const std::optional<uint16_t> version = Version()) {
            // The answer is built in the request's own buffer, which needs room for two bytes.
            CANID_WriteBigEndian(*version, 2, data);
            SendRegister(BoardTypeCode, Address, data, 2, BOARD_REGISTER_VERSION, BOARD_KIND_VERSION);
        }
    } else if (registerNumber < Registers.size()) {
        const uint8_t width = RegisterWidth(registerNumber);
        CANID_WriteBigEndian(Registers[registerNumber], width, data);
        SendRegister(BoardTypeCode, Address, data, width, registerNumber, BOARD_KIND_ANSWER);
    }
}

uint8_t BoardCore::RegisterWidth(uint16_t) const
{
    return 2;
}

std::optional<uint16_t> BoardCore::FeedingBoardType(uint16_t) const
{
    return std::nullopt;
}

void BoardCore::SendRegister(uint16_t boardType, uint8_t address, const uint8_t* data, uint8_t length,
                             uint16_t registerNumber, uint8_t kind)
{
    // The identifier may name another board, as when a register is fed to it, while the last
    // argument gives the sender's own type for TakesFromBoard to compare. Nothing here looks at
    // enabled, so that check is left to the callers.
    Bus.Send(NodeId, BuildIdentifier(boardType, address, registerNumber, kind), data, length, false, BoardTypeCode);
    Send_LED = BOARD_COLOUR_GREEN;
}

void BoardCore::SendValue(uint16_t registerNumber, uint16_t value, uint8_t width, uint8_t kind)
{
    uint8_t data[2];
    CANID_WriteBigEndian(value, width, data);
    SendRegister(BoardTypeCode, Address, data, width, registerNumber, kind);
}

void BoardCore::FadeIndicators()
{
    Send_LED = FadeIndicator(Send_LED, BOARD_COLOUR_GREY, FADE_PERCENT);
    Recieve_LED = FadeIndicator(Recieve_LED, BOARD_COLOUR_GREY, FADE_PERCENT);
}

void BoardCore::EnabledClick(bool checked)
{
    // Set before the hook, since HeaterBoard's hook reads IsEnabled to decide whether to announce
    // itself.
    enabled = checked;
    OnEnabledChanged();
}

// -1 stands for text that is no number, so "-1" sets the text back as well.
bool BoardCore::BoardAddressChange(std::string_view text)
{
    constexpr int NO_NUMBER = -1;
    int value = NO_NUMBER;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "12a", " 5" and "+5" fail, as does a number beyond the
    // range of int.
    if (text.empty() || error != std::errc() || stop != end || value == NO_NUMBER) {
        return false;
    }
    // Keeps the low eight bits: 300 becomes 44 and -2 becomes 254.
    Address = static_cast<uint8_t>(value);
    return true;
}

void BoardCore::CheckBoxClick(uint16_t tag, bool checked)
{
    if (tag < Registers.size()) {
        Registers[tag] = checked ? 1 : 0;
    }
}

void BoardCore::TrackBarChange(uint16_t tag, int16_t tenths)
{
    if (tag < Registers.size()) {
        Registers[tag] = NTC_TemperatureToAdc(tenths);
    }
}
