// What every simulated board shares: its node on a bus endpoint, which frames it takes, its
// register file, the identifiers it sends with, its Enabled and address settings and the
// send and receive lamps that fade back to grey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bus/TCANSim.h"

// Lamp colours as the boards' tools store them: 0x00BBGGRR.
constexpr uint32_t BOARD_COLOUR_GREY = 0x808080;
constexpr uint32_t BOARD_COLOUR_GREEN = 0x00FF00;
constexpr uint32_t BOARD_COLOUR_RED = 0x0000FF;

// Registers with the same meaning on every board.
constexpr uint16_t BOARD_REGISTER_ANNOUNCEMENT = 2046;  // to the controller: (re)connected, no data
constexpr uint16_t BOARD_REGISTER_VERSION = 2047;       // to the controller: the firmware version

// Message kinds a board sends with; the controller does not tell them apart.
constexpr uint8_t BOARD_KIND_ANSWER = 0;
constexpr uint8_t BOARD_KIND_VERSION = 1;
constexpr uint8_t BOARD_KIND_BYTE_PUSH = 1;
constexpr uint8_t BOARD_KIND_WORD_PUSH = 2;

class BoardCore {
public:
    static constexpr int FADE_PERCENT = 15;

    virtual ~BoardCore();
    BoardCore(const BoardCore&) = delete;
    BoardCore& operator=(const BoardCore&) = delete;

    // Node, board type, an 11-bit register and the message kind; never more than 29 bits.
    static uint32_t BuildIdentifier(uint16_t boardType, uint8_t address, uint16_t registerNumber, uint8_t kind);
    // Bits 14-24 of an identifier.
    static uint16_t RegisterOf(uint32_t identifier);
    // One fading step of each 8-bit channel towards `target`: the signed 8-bit difference,
    // divided by 100 / percent (truncating), is taken off the channel.
    static uint32_t FadeIndicator(uint32_t colour, uint32_t target, int percent);

    // The receive callback of the board's node: an accepted data frame is a register write
    // from the controller, an accepted remote request asks for a register.
    virtual void ReceiveFrame(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender);
    // Enabled, the frame's board type and the low three bits of its node are the board's, and it
    // comes from a controller or feeds this board (below).
    bool Accepts(uint32_t identifier, CanSimSender sender) const;
    // What a board sends is meant for the controller, never for another board: taken as a
    // write, the answers and pushes of the same board in another program would overwrite this
    // one's registers and settings. Only a register another board feeds this one is taken
    // from a board, and only from a board of the feeding type: from the feeding board of this
    // program, or, when this program has none connected, from another program's.
    bool TakesFromBoard(uint32_t identifier, CanSimSender sender) const;
    // Whether this board sends into that register of another board (the identifier's board
    // type, node and register); none unless the board says so.
    virtual bool Feeds(uint32_t identifier) const;

    // Sends one register as a data frame from this board's node and lights the send lamp.
    void SendRegister(uint16_t boardType, uint8_t address, const uint8_t* data, uint8_t length,
                      uint16_t registerNumber, uint8_t kind);

    // The Enabled box: while cleared the board takes nothing and sends nothing.
    bool IsEnabled() const { return enabled; }
    void EnabledClick(bool checked);
    // The address text as typed: a number becomes the address (kept in 8 bits, unchecked);
    // false for anything else and for -1, and the text is to show the current address again.
    bool BoardAddressChange(std::string_view text);

    // A digital input box (1 or 0) and a temperature slider (the sensor's converter count at
    // the position in tenths of a degree) into the register of the control's tag.
    void CheckBoxClick(uint16_t tag, bool checked);
    void TrackBarChange(uint16_t tag, int16_t tenths);

    // The board's 100 ms step (lamps, pushes of changed inputs) and its 1 s step (status).
    virtual void Step100ms() = 0;
    virtual void Step1s() = 0;

    std::vector<uint16_t> Registers;
    uint16_t BoardTypeCode;
    uint8_t Address;
    uint32_t Send_LED = BOARD_COLOUR_GREY;
    uint32_t Recieve_LED = BOARD_COLOUR_GREY;

protected:
    BoardCore(CanBusHub& hub, uint16_t boardTypeCode, uint8_t address, size_t registerCount);

    // Both lamps one fading step towards grey.
    void FadeIndicators();
    // A value as the board sends it: one byte (the low one) or two big-endian.
    void SendValue(uint16_t registerNumber, uint16_t value, uint8_t width, uint8_t kind);

    // A write from the controller: a register of the file takes one byte, or the first two
    // big-endian; the version register and registers beyond the file are not stored.
    virtual void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length);
    // A request from the controller: the version, or a register of the file in its width, as
    // this board's type and address; nothing for any other register. Built in `data`.
    virtual void HandleRequest(uint16_t registerNumber, uint8_t* data);
    // Bytes a register travels in when asked for: 1 or 2.
    virtual uint8_t RegisterWidth(uint16_t registerNumber) const;
    // The type of the board that pushes this register into this one; none unless the board
    // says so.
    virtual std::optional<uint16_t> FeedingBoardType(uint16_t registerNumber) const;
    // Whether a board fitted and connected in this program (on this hub) feeds the identifier's
    // register: one not connected sends nothing, so it stands in for no other.
    bool FedInThisProgram(uint32_t identifier) const;
    // A frame of this board's twin: a board of another program that sends as this board's type
    // and address. The controller hears both twins answer, which the receive callback says
    // once in a program run.
    bool IsTwinsTraffic(uint32_t identifier, CanSimSender sender) const;
    // The board's answer to its Enabled box changing.
    virtual void OnEnabledChanged() = 0;
    // The version the board answers a request for the version register with, if any.
    virtual std::optional<uint16_t> Version() const = 0;

private:
    bool enabled = true;
    TCANSim Bus;  // declared last but one: it leaves the bus before the board's state goes
    int NodeId;
};
