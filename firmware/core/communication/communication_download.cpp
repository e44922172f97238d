// The firmware download state.
#include "core/communication/communication_download.h"

#include "core/communication/can.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/sysvar/flash.h"
#include "core/text.h"
#include "core/watchdog.h"
#include "ui/gdd.h"

// Receives a new image over the bus and writes it to flash. Entering download mode wipes the state
// and the queue; each step then serves the queued service frames for this node. A start frame
// announces the size and erases the flash, data frames fill a block that is programmed when full,
// and an end frame programs the rest and checks the result. A refused start or any end leaves
// download mode and asks the caller to restart.
DownloadState COMMUNICATION_download;

namespace {

constexpr uint8_t TEXT_COLOUR = 1;
constexpr uint8_t BIT_RATE_ANSWER = 3;
constexpr uint8_t RESULT_ACCEPTED = 0;
constexpr uint8_t RESULT_REFUSED = 1;

// A clear width of 0 draws over what is on the screen without erasing it.
void ShowStatus(const char* text, uint8_t clear_width, uint8_t clear_height)
{
    if (clear_width) {
        GDD_FillRectangle(0, 0, clear_width, clear_height, 0);
    }
    GDD_DrawText(0, 0, text, TEXT_COLOUR);
    GDD_Refresh();
}

void Acknowledge(uint16_t command, unsigned kind, uint8_t length, const uint8_t* data)
{
    COMMUNICATION_Send(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, command, kind), length, data);
}

// Sends the result held in the shared state, so callers set that first.
void SendResult(uint16_t command)
{
    const uint8_t result = COMMUNICATION_download.result;
    Acknowledge(command, CANID_KIND_DOWNLOAD, 1, &result);
}

// Moves the write address on, so blocks must be programmed in the order they arrive.
void ProgramBlock(uint16_t length)
{
    DownloadState& d = COMMUNICATION_download;
    FLASH_Program(d.write_address, d.block, length);
    d.write_address += length;
}

// Gathers the payload; every completed block is programmed at once and acknowledged. Data
// before an accepted start belongs to no image and is ignored; data past the announced size
// is not programmed and makes the download incomplete.
void Gather(const CanQueueEntry& frame)
{
    DownloadState& d = COMMUNICATION_download;
    if (!d.started) {
        return;
    }
    for (uint8_t i = 0; i < frame.length; ++i) {
        // Address plus fill is the number of bytes taken so far. With 10 announced, the eleventh
        // byte finds 10 >= 10, sets the overrun and drops the rest of the frame.
        if (d.write_address + d.fill >= d.expected_size) {
            d.overrun = true;
            return;
        }
        d.block[d.fill++] = frame.data[i];
        // A fill of 0 straight after the increment means the counter wrapped, so the block is
        // full.
        if (d.fill == 0) {
            ProgramBlock(DOWNLOAD_BLOCK_SIZE);
            Acknowledge(SERVICE_DOWNLOAD_DATA, CANID_KIND_TABLE, 0, nullptr);
        }
    }
}

DownloadStep Start(const CanQueueEntry& frame)
{
    DownloadState& d = COMMUNICATION_download;
    // A frame too short to hold a size gets one just above the limit, so the test below refuses it
    // as well.
    d.expected_size = frame.length >= 4 ? CANID_ReadBigEndian(frame.data, 4) : DOWNLOAD_MAX_SIZE + 1;
    // Refusing comes before the erase, which leaves the flash contents as they were.
    if (d.expected_size > DOWNLOAD_MAX_SIZE) {
        d.result = RESULT_REFUSED;
        SendResult(SERVICE_DOWNLOAD_START);
        return DownloadStep::Restart;
    }
    ShowStatus("Init", 120, 16);
    FLASH_EraseAll();
    // Erasing is waited out here, so the watchdog has to be kicked in the loop.
    while (FLASH_IsBusy()) {
        WATCHDOG_Kick();
    }
    ShowStatus("Writing", 120, 16);
    d.result = RESULT_ACCEPTED;
    d.started = true;
    d.overrun = false;
    d.fill = 0;
    d.write_address = 0;
    // Acknowledged only after the erase has finished and the counters are reset, when data can be
    // taken.
    SendResult(SERVICE_DOWNLOAD_START);
    return DownloadStep::Waiting;
}

DownloadStep End()
{
    DownloadState& d = COMMUNICATION_download;
    // The last block is rarely full; its remaining bytes must be programmed before the address is
    // compared with the announced size.
    if (d.fill > 0) {
        ProgramBlock(d.fill);
        d.fill = 0;
    }
    const bool complete = d.write_address == d.expected_size && !d.overrun && TEXT_IsImageValid();
    d.result = complete ? RESULT_ACCEPTED : RESULT_REFUSED;
    if (!complete) {
        ShowStatus("Incomplete", 240, 20);
    }
    SendResult(SERVICE_DOWNLOAD_END);
    return DownloadStep::Restart;
}

void BitRate(const CanQueueEntry& frame)
{
    if (!frame.has_data) {
        const uint8_t answer = BIT_RATE_ANSWER;
        Acknowledge(SERVICE_BIT_RATE, CANID_KIND_DOWNLOAD, 1, &answer);
        return;
    }
    static constexpr uint16_t RATES[] = {125, 250, 500, 1000};
    // An empty payload counts as code 0, and codes above 3 fall back to it: code 2 selects 500,
    // code 7 selects 125.
    const uint8_t code = frame.length > 0 ? frame.data[0] : 0;
    CAN_SetBitRate(RATES[code <= 3 ? code : 0]);
}

DownloadStep Serve(const CanQueueEntry& frame)
{
    switch (CANID_Parameter(frame.id)) {
    case SERVICE_DOWNLOAD_DATA:
        if (frame.has_data) {
            Gather(frame);
        }
        return DownloadStep::Waiting;
    case SERVICE_DOWNLOAD_START:
        return frame.has_data ? Start(frame) : DownloadStep::Waiting;
    case SERVICE_DOWNLOAD_END:
        return frame.has_data ? End() : DownloadStep::Waiting;
    case SERVICE_BIT_RATE:
        BitRate(frame);
        return DownloadStep::Waiting;
    default:
        return DownloadStep::Waiting;
    }
}

}  // namespace

void COMMUNICATION_DownloadMode()
{
    COMMUNICATION_download = {};
    COMMUNICATION_download.active = true;
    // Frames queued before the mode began are discarded, so the first one served arrived after it.
    COMMUNICATION_receive_queue.size = COMMUNICATION_QUEUE_SLOTS;
    COMMUNICATION_receive_queue.entries = COMMUNICATION_queue_entries;
    CANQUEUE_Clear(&COMMUNICATION_receive_queue);
    ShowStatus("Waiting", 0, 0);
}

bool COMMUNICATION_IsDownloading() { return COMMUNICATION_download.active; }

DownloadStep COMMUNICATION_DownloadStep()
{
    CanQueueEntry frame;
    while (COMMUNICATION_download.active && CANQUEUE_PopFront(&frame, &COMMUNICATION_receive_queue)) {
        WATCHDOG_Kick();
        // Everything but this controller's service channel is taken off the queue and ignored.
        if (CANID_BoardType(frame.id) != BOARD_CONTROLLER_SERVICE || CANID_Node(frame.id) != COMMUNICATION_own_node) {
            continue;
        }
        if (Serve(frame) == DownloadStep::Restart) {
            // Clearing the flag stops later steps from serving frames while the restart is
            // pending.
            COMMUNICATION_download.active = false;
            return DownloadStep::Restart;
        }
    }
    WATCHDOG_Kick();
    return DownloadStep::Waiting;
}
