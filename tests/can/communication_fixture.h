// The communication module over a fake bus in a reset firmware: fresh alert engine and images,
// the flash loaded, and every frame the controller sends captured.
#pragma once

#include <cstring>
#include <vector>

#include "../firmware/alert_fixture.h"
#include "core/communication/boardtables.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/communication/communication_output.h"
#include "core/sysvar/flash.h"
#include "core/text.h"

inline const uint8_t* variable_bytes() { return SYSVAR_base; }

struct SentFrame {
    uint32_t id;
    bool remote;
    std::vector<uint8_t> data;
};

class CommunicationFixture : public AlertFixture {
protected:
    static inline std::vector<SentFrame> sent;

    void SetUp() override
    {
        AlertFixture::SetUp();
        HAL_Services services {};
        services.can_transmit = [](uint32_t id, bool remote, uint8_t length, const uint8_t* data) {
            // A remote request carries only its length.
            sent.push_back(
                {id, remote, data ? std::vector<uint8_t>(data, data + length) : std::vector<uint8_t>(length)});
        };
        HAL_Install(services);
        TEXT_Init();
        FLASH_Load();
        SYSVAR_Init();
        variable.CONFIGURATION = 1;
        COMMUNICATION_last_configuration = 1;
        COMMUNICATION_Init();
        sent.clear();
        TakeReports();
    }

    void TearDown() override
    {
        COMMUNICATION_Exit();
        AlertFixture::TearDown();
    }

    // A frame from the bus; remote requests carry only a length.
    static void Receive(uint32_t id, std::vector<uint8_t> data, bool remote = false)
    {
        COMMUNICATION_ReceiveFrame(remote ? id : id | CANID_DATA_FRAME, data.data(), static_cast<uint8_t>(data.size()));
    }

    static std::vector<SentFrame> TakeSent()
    {
        std::vector<SentFrame> taken;
        taken.swap(sent);
        return taken;
    }

    // Runs passes until the next output pass has run.
    static void RunToOutputPass()
    {
        do {
            COMMUNICATION_Run();
        } while (COMMUNICATION_pass_countdown != 10);
    }

    static const SentFrame* Find(const std::vector<SentFrame>& frames, uint32_t bus_id)
    {
        for (const SentFrame& frame : frames) {
            if (frame.id == bus_id) {
                return &frame;
            }
        }
        return nullptr;
    }
};

// Only the listed boards count as present.
inline void OnlyPresent(const std::vector<int>& lists)
{
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        *list.presence = 0;
    }
    for (int list : lists) {
        *COMMUNICATION_board_lists[list].presence = 10;
    }
}

// Raises the output and broadcast flags as a full period of ticks does.
inline void ElapsePeriods()
{
    for (int tick = 0; tick < 127; ++tick) {
        COMMUNICATION_RtiTick();
        if (COMMUNICATION_output_rotation.flag && COMMUNICATION_broadcast_rotation.flag) {
            return;
        }
    }
}
