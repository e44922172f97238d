// A fresh alert engine over fresh EEPROM images in a reset firmware, and the firmware's reports
// captured.
#pragma once

#include <cstring>
#include <vector>

#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "image_folder.h"

class AlertFixture : public ImageFolderTest {
protected:
    void SetUp() override
    {
        ImageFolderTest::SetUp();
        EXTEEPROM_Open();
        ALERT_Init();
        TakeReports();  // the fresh images' creation
    }

    void TearDown() override
    {
        ALERT_Exit();
        ImageFolderTest::TearDown();
    }

    // Registers an alert and sets it at once, whatever its category's delay.
    static void Raise(AlertID id, uint8_t category)
    {
        ALERT_Register(id, static_cast<uint16_t>(id + 123), category, nullptr);
        ALERT_info[id].Timer = 0;
        ALERT_Set(id);
    }

    static AlertLogEntry StoredEntry(uint16_t slot)
    {
        AlertLogEntry entry;
        EXTEEPROM_Read(1, static_cast<uint16_t>(EE_ALERTLOG_START_ADDR + slot * sizeof entry), &entry, sizeof entry);
        return entry;
    }

    static std::vector<uint16_t> StoredHeader(uint8_t bank)
    {
        uint16_t words[4];
        EXTEEPROM_Read(bank, EE_ALERTLOG_HEADER_ADDR, words, sizeof words);
        return {words[0], words[1], words[2], words[3]};
    }
};
