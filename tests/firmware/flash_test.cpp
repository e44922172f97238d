// The emulated flash: layout after a load, programming, reads and placeholder-aware strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"

namespace {

using FlashTest = FirmwareTest;

// Loads twice, first with only the system variable database and then with a text database set as
// well, since the second load has to rebuild the whole flash with both in place.
TEST_F(FlashTest, LoadPlacesBothDatabasesAndErasesTheRest)
{
    FLASH_Load();
    EXPECT_EQ(std::memcmp(FLASH_buffer, SYSVAR_database, SYSVAR_DATABASE_SIZE), 0);
    // Without a text database its region reads erased.
    EXPECT_EQ(FLASH_ReadByte(FLASH_TEXT_DATABASE_OFFSET), 0xFF);

    const uint8_t texts[] = {8, 1, 2, 3, 4};
    FLASH_SetTextDatabase(texts, sizeof texts);
    FLASH_Load();
    EXPECT_EQ(std::memcmp(FLASH_buffer + FLASH_TEXT_DATABASE_OFFSET, texts, sizeof texts), 0);
    // The byte right after the five copied ones and the last byte of the flash must still read
    // erased, which shows that the load writes no more than the size it was given.
    EXPECT_EQ(FLASH_ReadByte(FLASH_TEXT_DATABASE_OFFSET + sizeof texts), 0xFF);
    EXPECT_EQ(FLASH_ReadByte(FLASH_SIZE - 1), 0xFF);
    EXPECT_TRUE(TakeReports().empty());
}

// A program step can turn a 1 into a 0 but not back, so each new byte is ANDed into the stored
// one: 0xFF & 0x0F gives 0x0F, and 0x0F & 0xF0 gives 0x00. Only an erase brings the ones back.
TEST_F(FlashTest, ProgrammingOnlyClearsBits)
{
    FLASH_EraseAll();
    const uint8_t first = 0x0F, second = 0xF0;
    FLASH_Program(0x1000, &first, 1);
    FLASH_Program(0x1000, &second, 1);
    EXPECT_EQ(FLASH_ReadByte(0x1000), 0x00);

    const uint8_t two[2] = {0x00, 0x00};
    FLASH_Program(FLASH_SIZE - 1, two, 2);  // the byte beyond the end is reported and skipped
    EXPECT_EQ(FLASH_ReadByte(FLASH_SIZE - 1), 0x00);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"assert (address + i) < FLASH_SIZE"});
}

TEST_F(FlashTest, ReadsOutsideTheFlashCopyNothing)
{
    // The first read fails on its start address. The second starts inside, two bytes before the
    // end, and fails on its length; the two bytes that would fit are not copied either, so
    // buffer[0] keeps its 1.
    FLASH_EraseAll();
    uint8_t buffer[4] = {1, 2, 3, 4};
    FLASH_Read(FLASH_SIZE, buffer, 4);
    FLASH_Read(FLASH_SIZE - 2, buffer, 4);
    EXPECT_EQ(buffer[0], 1);
    // A single byte out of range reads 0, not the erased 0xFF, and adds the third report.
    EXPECT_EQ(FLASH_ReadByte(FLASH_SIZE), 0);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"assert address < FLASH_SIZE",
                                 "assert address + length <= FLASH_SIZE", "assert address < FLASH_SIZE"}));
}

TEST_F(FlashTest, ReadStringTakesPlaceholdersWhole)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t at;      // where the bytes go, from the flash end backwards when 0
        uint16_t size;
        uint16_t length;
        std::string text;
    };
    // The explicit length of 6 is needed because the string holds a zero byte, at which a plain C
    // string constructor would stop.
    const std::string placeholder = std::string("A@\0\x05@B", 6);
    const Case cases[] = {
        {"zero inside a placeholder", {0x41, 0x40, 0x00, 0x05, 0x40, 0x42, 0x00}, 0x2000, 20, 6, placeholder},
        {"buffer too small", {'H', 'e', 'l', 'l', 'o', 0}, 0x2000, 4, 3, "Hel"},
        {"no end before the flash end", {'x', 'y'}, 0, 20, 2, "xy"},
        {"placeholder cut by the flash end", {'@', 1}, 0, 20, 2, std::string("@\x01", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FLASH_EraseAll();
        // A two-byte case with at 0 starts at FLASH_SIZE - 2, so its last byte is the last of the
        // flash and no terminator follows it.
        const uint32_t at = c.at ? c.at : FLASH_SIZE - static_cast<uint32_t>(c.bytes.size());
        std::memcpy(FLASH_buffer + at, c.bytes.data(), c.bytes.size());
        char buffer[32];
        // The filler shows that the terminator checked below was written by the read and was not
        // there by chance.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(FLASH_ReadString(at, buffer, c.size), c.length);
        EXPECT_EQ(std::string(buffer, c.length), c.text);
        EXPECT_EQ(buffer[c.length], '\0');
    }
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
