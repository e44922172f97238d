// Firmware download: entered at power-up when the text database in flash is invalid. The
// controller then only listens on its service channel for a new flash image, programs it in
// 256-byte blocks and restarts when the download ends. It is a state that the main-loop pass
// serves, never a loop that holds the program.
#pragma once

#include <cstdint>

constexpr uint32_t DOWNLOAD_MAX_SIZE = 0x100000;
constexpr uint16_t DOWNLOAD_BLOCK_SIZE = 256;

enum class DownloadStep : uint8_t {
    Waiting,  // still downloading
    Restart,  // the download ended (or its start was refused): the caller restarts the controller
};

struct DownloadState {
    bool active;
    bool started;  // a start was accepted: data frames are taken up to the announced size
    bool overrun;  // data arrived past the announced size: the download cannot be complete
    uint8_t fill;  // bytes gathered in the block, counting modulo 256
    uint8_t block[DOWNLOAD_BLOCK_SIZE];
    uint32_t write_address;  // flash address of the block being gathered
    uint32_t expected_size;
    uint8_t result;  // 0 accepted, 1 refused or incomplete
};

extern DownloadState COMMUNICATION_download;

// Enters the download state and shows "Waiting".
void COMMUNICATION_DownloadMode();
bool COMMUNICATION_IsDownloading();
// Serves the frames queued since the last call; called by every main-loop pass while downloading.
// The state ends with Restart.
DownloadStep COMMUNICATION_DownloadStep();
