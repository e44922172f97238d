// The firmware as program start leaves it, for tests that run firmware code one after another in
// one process, and the fixture every firmware test builds on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Puts every firmware static back to its start: a power-up left running is powered down, images
// held in memory are forgotten, images left loaded are released (written into a scratch folder,
// never into a test's own), and then
// variables go to their defaults and timers, clock, tick table, key events, LED, buzzer,
// watchdog, alert engine and log, CAN queue and communication state, scheduler, PID channels,
// memories, display buffer and the host services back to where program start leaves them; the
// modules' own state as the power-up's RAM_PowerUp leaves it. A module with statics of its own adds
// its step there.
void ResetFirmware();

// A test of firmware code: the firmware reset before it, the controller's clock on the fixed PC
// clock's first reading (never the host's, which would make a test's course depend on when it
// runs), and its assertion and message reports captured as "assert <condition>" and
// "message <text>".
class FirmwareTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the firmware reported since the last call.
    static std::vector<std::string> TakeReports();
    static std::vector<std::string>& reports();
};
