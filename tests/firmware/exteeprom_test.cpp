// EEPROM emulation: image files created, read and written whole, range checks, damaged and
// locked files, and the open state of each file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "image_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool AllErased(const uint8_t* memory, size_t size)
{
    return std::all_of(memory, memory + size, [](uint8_t b) { return b == 0xFF; });
}

using ExtEepromTest = ImageFolderTest;

TEST_F(ExtEepromTest, MissingFilesAreCreatedErased)
{
    EXTEEPROM_Open();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), Bytes(0x8000, 0xFF));
    EXPECT_EQ(ReadFile(Path("EEPROM2.img")), Bytes(0x8000, 0xFF));
    EXPECT_EQ(ReadFile(Path("EEPROMIOB2741.img")), Bytes(3200, 0xFF));
    EXPECT_TRUE(AllErased(EXTEEPROM_buffer1, EXTEEPROM_SIZE));
    EXPECT_TRUE(AllErased(EXTEEPROM_IOB2741_buffer, EXTEEPROM_IOB2741_SIZE));
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_FALSE(std::filesystem::exists(Path("EEPROM1.img.tmp")));
}

TEST_F(ExtEepromTest, ImagesAreReadOncePerOpenAndWrittenWholeAtClose)
{
    Bytes bank1(0x8000, 0x11);
    WriteFile(Path("EEPROM1.img"), bank1);
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0x1234], 0x11);

    // A second power-up without a close keeps the memory image.
    const uint8_t data[2] = {0xAB, 0xCD};
    EXTEEPROM_WriteBoth(0x7FFE, data, 2);
    WriteFile(Path("EEPROM1.img"), Bytes(0x8000, 0x22));
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0x1234], 0x11);

    EXTEEPROM_Close();
    bank1[0x7FFE] = 0xAB;
    bank1[0x7FFF] = 0xCD;
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), bank1);
    EXPECT_EQ(ReadFile(Path("EEPROM2.img"))[0x7FFF], 0xCD);

    // After the close the next open reads the files again.
    WriteFile(Path("EEPROM1.img"), Bytes(0x8000, 0x33));
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x33);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, RangeChecks)
{
    EXTEEPROM_Open();
    std::fill(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE, 0x5A);
    std::fill(EXTEEPROM_IOB2741_buffer, EXTEEPROM_IOB2741_buffer + EXTEEPROM_IOB2741_SIZE, 0x5A);
    struct Case {
        const char* what;
        bool board;
        uint8_t bank;
        uint16_t addr;
        uint16_t length;
        bool copies;
        const char* reported;
    };
    const Case cases[] = {
        {"last word", false, 1, 0x7FFC, 4, true, nullptr},
        {"beyond the end", false, 1, 0x7FFD, 4, false, "assert addr + length <= EXTEEPROM_SIZE"},
        {"address outside", false, 2, 0x8000, 1, false, "assert addr < EXTEEPROM_SIZE"},
        {"no such bank", false, 3, 0, 4, false, nullptr},
        {"board last byte", true, 0, 3199, 1, true, nullptr},
        {"board beyond the end", true, 0, 3190, 20, false, "assert addr + length <= EXTEEPROM_IOB2741_SIZE"},
        {"board address outside", true, 0, 3200, 1, false, "assert addr < EXTEEPROM_IOB2741_SIZE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t buffer[32] = {};
        bool result = true;
        if (c.board) {
            result = EXTEEPROM_IOB2741_Read(c.addr, buffer, c.length);
            EXPECT_EQ(result, c.copies);
        } else {
            EXTEEPROM_Read(c.bank, c.addr, buffer, c.length);
        }
        EXPECT_EQ(buffer[0], c.copies ? 0x5A : 0);
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{};
        EXPECT_EQ(TakeReports(), expected);
    }
    const uint8_t data[4] = {1, 2, 3, 4};
    EXTEEPROM_Write(1, 0x7FFD, data, 4);
    EXPECT_FALSE(EXTEEPROM_IOB2741_Write(3199, data, 2));
    EXPECT_EQ(EXTEEPROM_buffer1[0x7FFD], 0x5A);
    EXPECT_EQ(EXTEEPROM_IOB2741_buffer[3199], 0x5A);
    EXPECT_TRUE(EXTEEPROM_IOB2741_Write(3196, data, 4));
    EXPECT_EQ(EXTEEPROM_IOB2741_buffer[3199], 4);
}

TEST_F(ExtEepromTest, WrongSizedFileIsKeptAsideAndReplacedFresh)
{
    const Bytes shortImage(100, 0x42);
    WriteFile(Path("EEPROM2.img"), shortImage);
    std::fill(EXTEEPROM_buffer2, EXTEEPROM_buffer2 + EXTEEPROM_SIZE, 0);
    EXTEEPROM_Open();

    EXPECT_TRUE(AllErased(EXTEEPROM_buffer2, EXTEEPROM_SIZE));
    EXPECT_EQ(ReadFile(Path("EEPROM2.img.damaged")), shortImage);
    EXPECT_EQ(ReadFile(Path("EEPROM2.img")), Bytes(0x8000, 0xFF));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM2.img has 100 bytes instead of 32768; kept as "
                                                      "EEPROM2.img.damaged and replaced by a fresh image"});

    // One byte too many is just as wrong.
    EXTEEPROM_Close();
    WriteFile(Path("EEPROMIOB2741.img"), Bytes(3201, 0));
    EXTEEPROM_Open();
    EXPECT_EQ(ReadFile(Path("EEPROMIOB2741.img")).size(), 3200u);
    EXPECT_EQ(ReadFile(Path("EEPROMIOB2741.img.damaged")).size(), 3201u);
    EXPECT_EQ(TakeReports().size(), 1u);
}

TEST_F(ExtEepromTest, ImageHeldByAnotherProgramRunsInMemoryAndIsNeverWritten)
{
    const Bytes theirs(0x8000, 0x77);
    WriteFile(Path("EEPROM1.img"), theirs);
    // The other program's lock: a separate open file description conflicts like another process.
    const int other = ::open(Path("EEPROM1.img.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x77);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{
                                 "message EEPROM1.img is in use by another program; changes to it stay in memory"});
    const uint8_t data[1] = {0};
    EXTEEPROM_WriteBoth(0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), theirs);
    EXPECT_EQ(ReadFile(Path("EEPROM2.img"))[0], 0);  // the free image is this program's
    ::close(other);

    // Once the other program is gone, the image is taken over.
    EXTEEPROM_Open();
    EXTEEPROM_WriteBoth(0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, EachFileKeepsItsOwnOpenState)
{
    // Bank 2 cannot be read (a folder stands in its place); the others open all the same.
    std::filesystem::create_directory(Path("EEPROM2.img"));
    EXTEEPROM_Open();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't read from EEPROM2.img"});

    const uint8_t data[1] = {0x12};
    EXTEEPROM_Write(1, 0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x12);
    EXPECT_TRUE(std::filesystem::is_directory(Path("EEPROM2.img")));

    // The next open retries bank 2 alone; bank 1 is read once more only because it was closed.
    std::filesystem::remove(Path("EEPROM2.img"));
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x12);
    EXPECT_EQ(ReadFile(Path("EEPROM2.img")), Bytes(0x8000, 0xFF));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, FailedWriteIsReportedAndTheImageStaysForTheNextClose)
{
    EXTEEPROM_Open();
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));
    const uint8_t data[1] = {0};
    EXTEEPROM_WriteBoth(0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't write to EEPROM1.img"});
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), Bytes(0x8000, 0xFF));
    EXPECT_EQ(ReadFile(Path("EEPROM2.img"))[0], 0);

    // The unsaved image is not read over by the next open, and the next close saves it.
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0);
    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, FreshImageThatCannotBeWrittenStaysInMemoryForTheRun)
{
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Open();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't write to EEPROM1.img"});
    EXPECT_TRUE(AllErased(EXTEEPROM_buffer1, EXTEEPROM_SIZE));

    // A restart opens again: neither re-created nor erased, and reported only once.
    const uint8_t data[1] = {0x34};
    EXTEEPROM_Write(1, 0, data, 1);
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x34);
    EXPECT_TRUE(TakeReports().empty());

    EXTEEPROM_Close();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't write to EEPROM1.img"});
    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x34);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, EveryDamagedFileIsKeptUnderItsOwnName)
{
    const char* const kept[] = {"EEPROM2.img.damaged", "EEPROM2.img.damaged.1", "EEPROM2.img.damaged.2"};
    for (uint8_t round = 0; round < 3; ++round) {
        WriteFile(Path("EEPROM2.img"), Bytes(10 + round, round));
        EXTEEPROM_Open();
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM2.img has " + std::to_string(10 + round) +
                                                          " bytes instead of 32768; kept as " + kept[round] +
                                                          " and replaced by a fresh image"});
        EXTEEPROM_Close();
    }
    for (uint8_t round = 0; round < 3; ++round) {
        EXPECT_EQ(ReadFile(Path(kept[round])), Bytes(10 + round, round)) << kept[round];
    }
}

}  // namespace
