// Images held in memory: the image folder's files are neither read nor written, what is saved is
// there at the next open, and the end gives the folder back.
#include <fstream>
#include <string>

#include "../folder_snapshot.h"
#include "hal/image_memory.h"
#include "image_folder.h"

namespace {

using ImageMemoryTest = ImageFolderTest;

bool Erased(const uint8_t* memory, size_t size)
{
    return std::all_of(memory, memory + size, [](uint8_t byte) { return byte == 0xFF; });
}

// A folder that any open of its files would change: a whole image, a short one that would be
// kept aside as damaged, and a missing one that would be created.
TEST_F(ImageMemoryTest, TheFolderIsNeitherReadNorWrittenAndSavesLastUntilTheEnd)
{
    std::ofstream(Path("EEPROM1.img"), std::ios::binary) << std::string(EXTEEPROM_SIZE, '\x11');
    std::ofstream(Path("EEPROM2.img"), std::ios::binary) << std::string(100, '\x22');
    const FolderSnapshot before = SnapshotOf(folder);

    IMAGEMEMORY_Begin();
    EXTEEPROM_Open();
    EXPECT_TRUE(Erased(EXTEEPROM_buffer1, EXTEEPROM_SIZE));
    EXPECT_TRUE(Erased(EXTEEPROM_IOB2741_buffer, EXTEEPROM_IOB2741_SIZE));
    const uint8_t data[2] = {0xAB, 0xCD};
    EXTEEPROM_WriteBoth(0x100, data, 2);
    EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
    EXTEEPROM_Close();
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0x101], 0xCD);
    EXPECT_EQ(EXTEEPROM_buffer2[0x100], 0xAB);
    EXTEEPROM_Close();
    IMAGEMEMORY_End();

    EXPECT_EQ(ChangesSince(before, folder), std::vector<std::string>{});
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});

    // The folder holds the images again; images held earlier are gone.
    EXTEEPROM_Open();
    EXPECT_EQ(EXTEEPROM_buffer1[0x101], 0x11);
    EXTEEPROM_Close();
    IMAGEMEMORY_Begin();
    EXTEEPROM_Open();
    EXPECT_TRUE(Erased(EXTEEPROM_buffer1, EXTEEPROM_SIZE));
}

}  // namespace
