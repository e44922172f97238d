// EEPROM emulation: image files created, read and written whole, range checks, damaged, locked
// and read-only files, names that are no regular files, failed writes, copies kept aside, and the
// open state of each file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>

#include "../file_size_limit.h"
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

// What the last close left unsaved, each told as a failure or as the program's way of working.
std::vector<std::string> Unsaved()
{
    std::vector<std::string> unsaved;
    for (const UnsavedImage& image : EXTEEPROM_Unsaved()) {
        unsaved.push_back((image.failure ? "failure: " : "by design: ") + image.text);
    }
    return unsaved;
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
}

TEST_F(ExtEepromTest, LongFileIsReadForItsFirstBytesAndKeptAsideWhole)
{
    Bytes image(0x8000, 0x42);
    image[0x7FFF] = 0x43;
    Bytes longer = image;
    longer.resize(0x8000 + 10, 0x99);
    WriteFile(Path("EEPROM1.img"), longer);
    EXTEEPROM_Open();

    EXPECT_EQ(Bytes(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE), image);
    EXPECT_EQ(ReadFile(Path("EEPROM1.img.damaged")), longer);
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), image);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img has more than 32768 bytes; kept as "
                                                      "EEPROM1.img.damaged and replaced by its first 32768 bytes"});

    // Reported once: a restart keeps the image, and the close writes it as it is.
    EXTEEPROM_Open();
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), image);
    EXPECT_TRUE(TakeReports().empty());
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
    EXPECT_EQ(Unsaved(),
              std::vector<std::string>{"by design: EEPROM1.img is not saved: it is in use by another program"});
    EXTEEPROM_Open();  // the next power-up finds it held still: said once
    EXTEEPROM_Close();
    EXPECT_TRUE(TakeReports().empty());
    ::close(other);

    // Once the other program is gone, the image is taken over.
    EXTEEPROM_Open();
    EXTEEPROM_WriteBoth(0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(Unsaved(), std::vector<std::string>{});
}

TEST_F(ExtEepromTest, EachFileKeepsItsOwnOpenState)
{
    // Bank 2 cannot be read (a folder stands in its place); the others open all the same.
    std::filesystem::create_directory(Path("EEPROM2.img"));
    EXTEEPROM_Open();
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"message EEPROM2.img is a folder and is left alone",
                                                       "message Can't read from EEPROM2.img"}));

    const uint8_t data[1] = {0x12};
    EXTEEPROM_Write(1, 0, data, 1);
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x12);
    EXPECT_TRUE(std::filesystem::is_directory(Path("EEPROM2.img")));
    EXPECT_EQ(Unsaved(),
              std::vector<std::string>{"failure: EEPROM2.img is not saved: it is a folder and is left alone"});

    // The next open retries bank 2 alone; bank 1 is read once more only because it was closed.
    std::filesystem::remove(Path("EEPROM2.img"));
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x12);
    EXPECT_EQ(ReadFile(Path("EEPROM2.img")), Bytes(0x8000, 0xFF));
    EXPECT_TRUE(TakeReports().empty());
}

const std::string kBlockedTemporary =
    "message Can't write to EEPROM1.img: a folder stands at its temporary name EEPROM1.img.tmp";

// A failed write names its cause, once per image and cause however often the controller powers
// down; the image stays for the next close, and the write that succeeds at last says so.
TEST_F(ExtEepromTest, FailedWriteIsToldOnceWithItsCauseAndTheImageStaysForTheNextClose)
{
    EXTEEPROM_Open();
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));
    const uint8_t data[1] = {0};
    EXTEEPROM_WriteBoth(0, data, 1);
    for (int power_cycle = 0; power_cycle < 3; ++power_cycle) {
        EXTEEPROM_Close();
        EXTEEPROM_Open();
        // The unsaved image is not read over by the next open.
        EXPECT_EQ(EXTEEPROM_buffer1[0], 0);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{kBlockedTemporary});
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), Bytes(0x8000, 0xFF));
    EXPECT_EQ(ReadFile(Path("EEPROM2.img"))[0], 0);
    EXTEEPROM_Close();  // the close that ends the program finds it unsaved still, though told before
    EXPECT_EQ(Unsaved(), std::vector<std::string>{"failure: EEPROM1.img is not saved: a folder stands at its "
                                                  "temporary name EEPROM1.img.tmp"});

    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img is written now"});
    EXPECT_EQ(Unsaved(), std::vector<std::string>{});

    // The same cause later in the run is not told again, nor is the write that follows it.
    EXTEEPROM_Open();
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, FreshImageThatCannotBeWrittenStaysInMemoryForTheRun)
{
    std::filesystem::create_directory(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Open();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{kBlockedTemporary});
    EXPECT_TRUE(AllErased(EXTEEPROM_buffer1, EXTEEPROM_SIZE));

    // A restart opens again: neither re-created nor erased, and reported only once.
    const uint8_t data[1] = {0x34};
    EXTEEPROM_Write(1, 0, data, 1);
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0], 0x34);
    EXTEEPROM_Close();
    EXPECT_TRUE(TakeReports().empty());

    std::filesystem::remove(Path("EEPROM1.img.tmp"));
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x34);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img is written now"});
}

// A new image gets 0666 less the umask; a saved one keeps the mode it was given, and a copy kept
// aside is as private as its image.
TEST_F(ExtEepromTest, ImagesKeepTheirPermissions)
{
    const auto mode_of = [this](const char* name) {
        struct stat status {};
        ::stat(Path(name).c_str(), &status);
        return status.st_mode & 0777;
    };
    const mode_t umask_before = ::umask(027);
    EXTEEPROM_Open();
    EXPECT_EQ(mode_of("EEPROM1.img"), 0640u);
    EXTEEPROM_Close();
    for (const mode_t mode : {0600, 0640, 0664}) {
        ::chmod(Path("EEPROM1.img").c_str(), mode);
        EXTEEPROM_Open();
        const uint8_t data[1] = {static_cast<uint8_t>(mode)};
        EXTEEPROM_Write(1, 0, data, 1);
        EXTEEPROM_Close();
        EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], static_cast<uint8_t>(mode));
        EXPECT_EQ(mode_of("EEPROM1.img"), mode);
    }
    ::chmod(Path("EEPROM1.img").c_str(), 0600);
    EXTEEPROM_Open();
    EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
    EXPECT_EQ(mode_of("EEPROM1.img.other-brand"), 0600u);
    ::umask(umask_before);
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

// What stands at an image's name may be anything the folder can hold.
struct Stranger {
    const char* what;
    void (*make)(const std::filesystem::path& at, const std::filesystem::path& folder);
    const char* kind;
};

const Stranger kStrangers[] = {
    {"a FIFO", [](const std::filesystem::path& at, const std::filesystem::path&) { ::mkfifo(at.c_str(), 0644); },
     "a FIFO"},
    {"a link to an image",
     [](const std::filesystem::path& at, const std::filesystem::path& folder) {
         WriteFile(folder / "elsewhere.img", Bytes(0x8000, 0x66));
         std::filesystem::create_symlink(folder / "elsewhere.img", at);
     },
     "a symbolic link"},
    {"a folder", [](const std::filesystem::path& at, const std::filesystem::path&) {
         std::filesystem::create_directory(at);
     },
     "a folder"},
};

TEST_F(ExtEepromTest, ANameThatIsNoRegularFileIsLeftAlone)
{
    for (const Stranger& stranger : kStrangers) {
        SCOPED_TRACE(stranger.what);
        UseSubFolder(stranger.kind);
        stranger.make(Path("EEPROM1.img"), folder);
        const auto type = std::filesystem::symlink_status(Path("EEPROM1.img")).type();
        std::fill(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE, 0x11);
        ::alarm(10);  // a blocking open ends the test instead of hanging it
        EXTEEPROM_Open();
        ::alarm(0);
        const std::string refused = "message EEPROM1.img is " + std::string(stranger.kind) + " and is left alone";
        EXPECT_EQ(TakeReports(), (std::vector<std::string>{refused, "message Can't read from EEPROM1.img"}));
        EXPECT_EQ(EXTEEPROM_buffer1[0], 0x11);

        EXTEEPROM_Close();
        EXPECT_EQ(Unsaved(), std::vector<std::string>{"failure: EEPROM1.img is not saved: it is " +
                                                      std::string(stranger.kind) + " and is left alone"});
        EXPECT_EQ(std::filesystem::symlink_status(Path("EEPROM1.img")).type(), type);
        if (type == std::filesystem::file_type::symlink) {
            EXPECT_EQ(ReadFile(Path("elsewhere.img")), Bytes(0x8000, 0x66));
        }
        EXPECT_TRUE(TakeReports().empty());
    }
}

TEST_F(ExtEepromTest, TemporaryAndLockNamesAreNeverFollowed)
{
    WriteFile(Path("victim"), Bytes(4, 0x76));
    std::filesystem::create_symlink(Path("victim"), Path("EEPROM1.img.tmp"));
    std::filesystem::create_symlink(Path("made-through-the-lock"), Path("EEPROM2.img.lock"));

    EXTEEPROM_Open();
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message Can't write to EEPROM2.img: EEPROM2.img.lock is a "
                                                      "symbolic link and is left alone"});
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path("EEPROM1.img"))));
    EXPECT_EQ(ReadFile(Path("EEPROM1.img")), Bytes(0x8000, 0xFF));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("EEPROM1.img.tmp"))));
    EXPECT_FALSE(std::filesystem::exists(Path("made-through-the-lock")));
    EXPECT_TRUE(AllErased(EXTEEPROM_buffer2, EXTEEPROM_SIZE));

    EXTEEPROM_Close();
    EXPECT_EQ(Unsaved(), std::vector<std::string>{"failure: EEPROM2.img is not saved: EEPROM2.img.lock is a "
                                                  "symbolic link and is left alone"});
    EXPECT_EQ(ReadFile(Path("victim")), Bytes(4, 0x76));
    EXPECT_FALSE(std::filesystem::exists(Path("EEPROM2.img")));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ExtEepromTest, AFailedWriteBeyondTheFileSizeLimitKeepsTheOldImages)
{
    EXTEEPROM_Open();
    const uint8_t data[1] = {0};
    EXTEEPROM_WriteBoth(0, data, 1);
    {
        FileSizeLimit limit(1000);
        EXTEEPROM_Close();
    }
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"message Can't write to EEPROM1.img: File too large",
                                                       "message Can't write to EEPROM2.img: File too large",
                                                       "message Can't write to EEPROMIOB2741.img: File too large"}));
    EXPECT_EQ(Unsaved(), (std::vector<std::string>{"failure: EEPROM1.img is not saved: File too large",
                                                   "failure: EEPROM2.img is not saved: File too large",
                                                   "failure: EEPROMIOB2741.img is not saved: File too large"}));
    for (const char* name : {"EEPROM1.img", "EEPROM2.img"}) {
        EXPECT_EQ(ReadFile(Path(name)), Bytes(0x8000, 0xFF)) << name;
        EXPECT_FALSE(std::filesystem::exists(Path(std::string(name) + ".tmp"))) << name;
    }

    // A copy kept aside before the settings are replaced fails alike: that is told once with its
    // cause, leaves nothing behind, and the image is written all the same.
    for (int change = 0; change < 2; ++change) {
        FileSizeLimit limit(1000);
        EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img gets the factory settings, but its image "
                                                      "cannot be kept aside: File too large"});
    EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{});
    EXTEEPROM_Close();
    for (const char* name : {"EEPROM1.img", "EEPROM2.img"}) {
        EXPECT_EQ(ReadFile(Path(name))[0], 0) << name;
    }
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"message EEPROM1.img is written now",
                                                       "message EEPROM2.img is written now",
                                                       "message EEPROMIOB2741.img is written now"}));
    EXPECT_EQ(Unsaved(), std::vector<std::string>{});
}

// A folder at a copy's temporary name, which is not removed, is named as an image write names it;
// the image is saved all the same.
TEST_F(ExtEepromTest, AFolderAtACopysTemporaryNameIsNamed)
{
    const std::pair<SettingsReplaced, std::string> reasons[] = {{SettingsReplaced::OtherBrand, "other-brand"},
                                                                {SettingsReplaced::OtherLayout, "other-layout"}};
    EXTEEPROM_Open();
    for (const auto& [why, kept_as] : reasons) {
        const std::string temporary = "EEPROM1.img." + kept_as + ".tmp";
        std::filesystem::create_directories(Path(temporary) / "inside");
        EXTEEPROM_buffer1[0] = 0x42;
        EXTEEPROM_KeepSettingsAside(why);
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"message EEPROM1.img gets the factory settings, but its "
                                                          "image cannot be kept aside: a folder stands at its "
                                                          "temporary name " + temporary});
        EXPECT_TRUE(std::filesystem::is_directory(Path(temporary) / "inside"));
    }
    EXTEEPROM_Close();
    EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x42);
    EXPECT_EQ(Unsaved(), std::vector<std::string>{});
    EXPECT_TRUE(TakeReports().empty());
}

// Each copy takes the number after the newest, and only the newest five of a reason stay. What
// an earlier run left is handled: a copy cut short at its temporary name is removed, and a name
// that is no regular file is never taken for a copy nor removed.
TEST_F(ExtEepromTest, OnlyTheNewestCopiesAreKeptAside)
{
    EXTEEPROM_Open();
    WriteFile(Path("EEPROM1.img.other-brand.tmp"), Bytes(10, 0));
    std::filesystem::create_symlink("EEPROM2.img", Path("EEPROM1.img.other-brand.2"));
    for (uint8_t change = 0; change < 8; ++change) {
        EXTEEPROM_buffer1[0] = change;
        EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
    }
    EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherLayout);

    EXPECT_EQ(KeptCopies(folder),
              (std::vector<std::string>{"EEPROM1.img.other-brand.10", "EEPROM1.img.other-brand.2",
                                        "EEPROM1.img.other-brand.6", "EEPROM1.img.other-brand.7",
                                        "EEPROM1.img.other-brand.8", "EEPROM1.img.other-brand.9",
                                        "EEPROM1.img.other-layout"}));
    for (uint8_t number = 6; number <= 10; ++number) {
        const Bytes copy = ReadFile(Path("EEPROM1.img.other-brand." + std::to_string(number)));
        ASSERT_EQ(copy.size(), 0x8000u) << +number;
        EXPECT_EQ(copy[0], number - 3) << +number;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(Path("EEPROM1.img.other-brand.2")));
    EXPECT_TRUE(TakeReports().empty());
}

// The program killed while it writes a copy leaves no copy behind, and the next copy is whole.
TEST_F(ExtEepromTest, ACopyCutShortLeavesNoCopy)
{
    EXTEEPROM_Open();
    EXTEEPROM_buffer1[0] = 0;
    const pid_t child = ::fork();
    if (child == 0) {
        // The write beyond the limit ends the program in the middle of the copy, as a kill would.
        std::signal(SIGXFSZ, [](int) { ::_exit(0); });
        FileSizeLimit limit(1000);
        EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy was not cut short";
    EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{"EEPROM1.img.other-brand.tmp"});

    EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
    EXPECT_EQ(KeptCopies(folder), std::vector<std::string>{"EEPROM1.img.other-brand"});
    EXPECT_EQ(ReadFile(Path("EEPROM1.img.other-brand")), Bytes(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + 0x8000));
    EXPECT_TRUE(TakeReports().empty());
}

// A program killed while it keeps a copy aside may leave the copy's temporary file, and a sixth
// copy when it was killed before the oldest went: the next start clears both.
TEST_F(ExtEepromTest, WhatACopyCutShortLeftIsClearedAtTheNextStart)
{
    const std::string brand = "EEPROM1.img.other-brand";
    for (uint8_t n = 0; n < 6; ++n) {
        WriteFile(Path(n == 0 ? brand : brand + "." + std::to_string(n)), Bytes(0x8000, n));
    }
    WriteFile(Path(brand + ".tmp"), Bytes(0x8000, 5));
    WriteFile(Path("EEPROM1.img.other-layout.tmp"), Bytes(10, 0));

    EXTEEPROM_Open();
    EXPECT_EQ(KeptCopies(folder), (std::vector<std::string>{brand + ".1", brand + ".2", brand + ".3", brand + ".4",
                                                            brand + ".5"}));
    EXPECT_TRUE(TakeReports().empty());
}

// Names put beside the image by hand, with numbers of any length, never stop the copies nor
// let them pile up: each brand change keeps one, and the newest five stay, each under the name
// its notice gave. A name whose number is too long for a copy's, and anything that is no regular
// file, stays as it is.
TEST_F(ExtEepromTest, CopiesStayTheNewestFiveWhateverNamesStandBesideThem)
{
    HAL_Services services{};
    services.report_message = [](const char* text, const char*, int) {
        reports().push_back(std::string("message ") + text);
    };
    services.settings_replaced = [](SettingsReplaced, const char* kept) { reports().push_back(kept); };
    HAL_Install(services);
    const std::string brand = "EEPROM1.img.other-brand.";
    const std::string largest(18, '9');
    struct Case {
        const char* what;
        std::vector<std::string> files;    // numbers after `brand`
        std::vector<std::string> folders;  // the same
        std::vector<std::string> kept;     // of these, what stays as it stands
    };
    const Case cases[] = {
        {"a copy with the largest number", {largest}, {}, {}},
        {"a folder with the largest number", {}, {largest}, {largest}},
        {"numbers too long for a copy's", {"1" + std::string(18, '0'), std::string(200, '7')}, {},
         {"1" + std::string(18, '0'), std::string(200, '7')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSubFolder(c.what);
        for (const std::string& number : c.files) {
            WriteFile(Path(brand + number), Bytes(0x8000, 0xEE));
        }
        for (const std::string& number : c.folders) {
            std::filesystem::create_directory(Path(brand + number));
        }
        EXTEEPROM_Open();
        for (uint8_t change = 0; change < 12; ++change) {
            EXTEEPROM_buffer1[0] = change;
            EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
        }
        EXTEEPROM_Close();
        const std::vector<std::string> told = TakeReports();
        ASSERT_EQ(told.size(), 12u);
        for (uint8_t change = 7; change < 12; ++change) {
            const Bytes copy = ReadFile(Path(told[change]));
            EXPECT_EQ(copy.empty() ? -1 : copy[0], change) << told[change];
        }

        std::vector<std::pair<unsigned long long, uint8_t>> copies;  // number and change
        for (const std::string& name : KeptCopies(folder)) {
            const std::string number = name.substr(std::min(name.size(), brand.size()));
            if (std::find(c.kept.begin(), c.kept.end(), number) == c.kept.end()) {
                ASSERT_TRUE(std::filesystem::is_regular_file(Path(name))) << name;
                copies.emplace_back(number.empty() ? 0 : std::stoull(number), ReadFile(Path(name))[0]);
            }
        }
        std::sort(copies.begin(), copies.end());
        std::vector<uint8_t> changes;
        for (const auto& copy : copies) {
            changes.push_back(copy.second);
        }
        EXPECT_EQ(changes, (std::vector<uint8_t>{7, 8, 9, 10, 11})) << "the newest five, in order";
        for (const std::string& number : c.kept) {
            EXPECT_TRUE(std::filesystem::exists(Path(brand + number))) << number;
        }
    }
}

// Read-only images and folders: marked by their permissions, which hold even for a user the
// system would let write. No lock is taken, and no lock file made, where the image is not written.
struct ReadOnlyCase {
    const char* what;
    const char* made_read_only;  // in the image folder; "." for the folder itself
    std::vector<std::string> reported;
    std::vector<std::string> locked;
    std::vector<std::string> unsaved;
};

TEST_F(ExtEepromTest, ReadOnlyImagesAreReadAndNeverReplaced)
{
    const ReadOnlyCase cases[] = {
        {"image", "EEPROM1.img", {"message Can't write to EEPROM1.img: it is read-only"},
         {"EEPROM2.img.lock", "EEPROMIOB2741.img.lock"},
         {"by design: EEPROM1.img is not saved: it is read-only"}},
        {"folder", ".",
         {"message Can't write to EEPROM1.img: the folder is read-only",
          "message Can't write to EEPROM2.img: the folder is read-only",
          "message Can't write to EEPROMIOB2741.img: the folder is read-only"},
         {},
         {"by design: EEPROM1.img is not saved: the folder is read-only",
          "by design: EEPROM2.img is not saved: the folder is read-only",
          "by design: EEPROMIOB2741.img is not saved: the folder is read-only"}},
    };
    const auto lock_files = [this] {
        std::vector<std::string> locks;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".lock") {
                locks.push_back(entry.path().filename().string());
            }
        }
        std::sort(locks.begin(), locks.end());
        return locks;
    };
    using std::filesystem::perms;
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseSubFolder(c.what);
        EXTEEPROM_Open();
        const uint8_t stored[1] = {0x5C};
        EXTEEPROM_WriteBoth(0, stored, 1);
        EXTEEPROM_Close();
        for (const std::string& lock : lock_files()) {
            std::filesystem::remove(Path(lock));
        }
        const std::filesystem::path read_only = Path(c.made_read_only);
        const perms before = std::filesystem::status(read_only).permissions();
        std::filesystem::permissions(read_only, perms::owner_read | perms::owner_exec | perms::group_read |
                                                    perms::others_read);
        TakeReports();

        EXTEEPROM_Open();
        EXPECT_EQ(TakeReports(), c.reported);
        EXPECT_EQ(lock_files(), c.locked);
        EXPECT_EQ(EXTEEPROM_buffer1[0], 0x5C);
        const uint8_t changed[1] = {0};
        EXTEEPROM_WriteBoth(0, changed, 1);
        EXTEEPROM_Close();
        EXPECT_TRUE(TakeReports().empty());
        EXPECT_EQ(Unsaved(), c.unsaved);
        EXPECT_EQ(ReadFile(Path("EEPROM1.img"))[0], 0x5C);
        EXPECT_EQ(std::filesystem::status(read_only).permissions() & perms::owner_write, perms::none);

        // Every later power-up finds the same: said once per image and program run.
        for (int power_up = 0; power_up < 3; ++power_up) {
            EXTEEPROM_Open();
            EXTEEPROM_Close();
        }
        EXPECT_TRUE(TakeReports().empty());

        std::filesystem::permissions(read_only, before);
    }
}

}  // namespace
