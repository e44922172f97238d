// The host seam: headless defaults, installed services, straps and image paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/crc32.h"
#include "hal/hal.h"

namespace {

// Exercises the layer between the firmware and its host: message and clock hooks, the strap ports,
// image file paths and the CRC-32 helper. A test fills a services struct, installs it and then
// calls the HAL functions, which go to the installed hook or to the default. What is installed is
// shared by the whole process, so the fixture resets it after each test; without that, one test's
// hooks would serve the next.
class HalTest : public ::testing::Test {
protected:
    void TearDown() override { HAL_Reset(); }
};

// Stands at namespace scope so that the captureless hook can reach it. It outlives a test, hence
// the clear before use.
std::vector<std::string> reported;

TEST_F(HalTest, InstalledHooksReceiveReportsAndNullMembersKeepDefaults)
{
    reported.clear();
    // The braces set every member to null; only the hooks assigned afterwards replace a default.
    HAL_Services services{};
    services.report_message = [](const char* text, const char* path, int line) {
        reported.push_back(std::string(text) + "|" + path + "|" + std::to_string(line));
    };
    HAL_Install(services);
    HAL_ReportMessage("Can't read from EEPROM1.img", "core/eeprom.cpp", 42);
    EXPECT_EQ(reported, std::vector<std::string>{"Can't read from EEPROM1.img|core/eeprom.cpp|42"});

    // Nothing installed for the bus: sending goes nowhere and does not fail.
    const uint8_t data[2] = {1, 2};
    HAL_CanTransmit(0x123, false, 2, data);
}

TEST_F(HalTest, ClockCanBeReplacedByTheHost)
{
    HAL_Services services{};
    services.read_clock = [](HAL_ClockReading* r) { *r = {2000, 1, 1, 6, 0, 0, 0}; };
    HAL_Install(services);
    HAL_ClockReading reading{};
    HAL_ReadClock(&reading);
    EXPECT_EQ(reading.year, 2000);
    EXPECT_EQ(reading.weekday, 6);

    HAL_Reset();
    HAL_ReadClock(&reading);
    // The struct still holds the year 2000 from the replaced clock, so this also shows that the
    // default clock has filled it anew. The real date is unknown to the test, which is why only
    // bounds are checked.
    EXPECT_GE(reading.year, 2020);
    EXPECT_GE(reading.weekday, 1);
    EXPECT_LE(reading.weekday, 7);
}

TEST_F(HalTest, StrapPortsCarryTheBrandActiveLowAndNodeZero)
{
    struct Case {
        uint8_t brand;
        uint8_t port0;
    };
    // Brand bits 0..5 sit on port 0 bits 2, 7, 6, 5, 4, 3; bits 0 and 1 are always 0.
    const Case cases[] = {
        {0, 0xFC},
        {1, 0xF8},   // bit 2 cleared
        {4, 0xBC},   // bit 6 cleared
        {7, 0x38},   // bits 2, 7, 6 cleared
        {0x3F, 0x00},
    };
    // Brand 7 has bits 0, 1 and 2 set, which clear port bits 2, 7 and 6: 0xFC - 0x04 - 0x80 - 0x40
    // = 0x38. Port 1 stays at 0xFF whatever the brand, as node zero pulls none of its lines low.
    for (const Case& c : cases) {
        uint8_t ports[2];
        HAL_ReadStrapPorts(c.brand, ports);
        EXPECT_EQ(ports[0], c.port0) << "brand " << int(c.brand);
        EXPECT_EQ(ports[1], 0xFF);
    }
}

TEST_F(HalTest, ImagePathsFollowTheChosenFolder)
{
    char path[64];
    ASSERT_TRUE(HAL_ImagePath("EEPROM1.img", path, sizeof path));
    EXPECT_STREQ(path, "EEPROM1.img");

    ASSERT_TRUE(HAL_SetImageDirectory("/tmp/images"));
    ASSERT_TRUE(HAL_ImagePath("EEPROM1.img", path, sizeof path));
    EXPECT_STREQ(path, "/tmp/images/EEPROM1.img");

    // The file name alone takes 11 characters and a terminator, so 8 bytes cannot hold it even
    // without the folder.
    char tiny[8];
    EXPECT_FALSE(HAL_ImagePath("EEPROM1.img", tiny, sizeof tiny));

    const std::string tooLong(600, 'x');
    EXPECT_FALSE(HAL_SetImageDirectory(tooLong.c_str()));
    // A refused folder leaves the one chosen before in force.
    ASSERT_TRUE(HAL_ImagePath("a", path, sizeof path));
    EXPECT_STREQ(path, "/tmp/images/a");
}

TEST(Crc32Test, StandardCheckValueAndContinuation)
{
    EXPECT_EQ(CRC32_Compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(CRC32_Compute("", 0), 0u);
    // The third argument is the checksum of the data so far, so the inner call has to cover the
    // first part: a block summed in pieces gives the same value as in one go.
    EXPECT_EQ(CRC32_Compute("6789", 4, CRC32_Compute("12345", 5)), 0xCBF43926u);
}

}  // namespace
