// The shared part of every board: acceptance, registers, identifiers, lamps and settings.
#include "BoardCore.h"

#include <algorithm>
#include <charconv>

#include "core/communication/canid.h"
#include "core/ntc.h"

namespace {

constexpr uint32_t REGISTER_BITS = 0x7FF;
constexpr uint32_t ADDRESS_BITS_COMPARED = 0x7;

}  // namespace

BoardCore::BoardCore(CanBusHub& hub, uint16_t boardTypeCode, uint8_t address, size_t registerCount)
    : Registers(registerCount, 0),
      BoardTypeCode(boardTypeCode),
      Address(address),
      Bus(hub),
      NodeId(Bus.AddNode(CanSimReceiveCallback::Bind<&BoardCore::ReceiveFrame>(this)))
{
}

uint32_t BoardCore::BuildIdentifier(uint16_t boardType, uint8_t address, uint16_t registerNumber, uint8_t kind)
{
    return CANID_Make(boardType, address, registerNumber & REGISTER_BITS, kind);
}

uint16_t BoardCore::RegisterOf(uint32_t identifier)
{
    return static_cast<uint16_t>(CANID_Parameter(identifier) & REGISTER_BITS);
}

uint32_t BoardCore::FadeIndicator(uint32_t colour, uint32_t target, int percent)
{
    const int divisor = 100 / std::clamp(percent, 1, 100);
    uint32_t faded = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto channel = static_cast<uint8_t>(colour >> shift);
        const auto goal = static_cast<uint8_t>(target >> shift);
        const int difference = static_cast<int8_t>(static_cast<uint8_t>(channel - goal));
        faded |= static_cast<uint32_t>(static_cast<uint8_t>(channel - difference / divisor)) << shift;
    }
    return faded;
}

bool BoardCore::Accepts(uint32_t identifier) const
{
    return enabled && CANID_BoardType(identifier) == BoardTypeCode &&
           (identifier & ADDRESS_BITS_COMPARED) == Address && !IsBoardTraffic(identifier);
}

bool BoardCore::IsBoardTraffic(uint32_t identifier) const
{
    const uint16_t registerNumber = RegisterOf(identifier);
    const bool boardsOnly =
        CANID_MessageKind(identifier) != CANID_KIND_TABLE || registerNumber == BOARD_REGISTER_ANNOUNCEMENT;
    return (identifier & CANSIM_DATA_FRAME) != 0 && boardsOnly && !IsFedByAnotherBoard(registerNumber);
}

void BoardCore::ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length)
{
    if (!Accepts(identifier)) {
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

bool BoardCore::IsFedByAnotherBoard(uint16_t) const
{
    return false;
}

void BoardCore::SendRegister(uint16_t boardType, uint8_t address, const uint8_t* data, uint8_t length,
                             uint16_t registerNumber, uint8_t kind)
{
    Bus.Send(NodeId, BuildIdentifier(boardType, address, registerNumber, kind), data, length, false);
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
    enabled = checked;
    OnEnabledChanged();
}

bool BoardCore::BoardAddressChange(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return false;
    }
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
