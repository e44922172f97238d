// The check run's images, held in memory.
#include "CheckRunImages.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "firmware.h"
#include "hal/image_memory.h"

namespace {

template <size_t Size>
std::vector<uint8_t> Copy(const uint8_t (&memory)[Size])
{
    return {std::begin(memory), std::end(memory)};
}

template <size_t Size>
void Put(const std::vector<uint8_t>& kept, uint8_t (&memory)[Size])
{
    std::copy(kept.begin(), kept.end(), memory);
}

// The images as they stand become the run's: opening in memory erases them, so they are copied
// first, put back and held.
void HoldImagesAsLoaded()
{
    const std::vector<uint8_t> bank1 = Copy(EXTEEPROM_buffer1);
    const std::vector<uint8_t> bank2 = Copy(EXTEEPROM_buffer2);
    const std::vector<uint8_t> boardImage = Copy(EXTEEPROM_IOB2741_buffer);
    EXTEEPROM_Open();
    Put(bank1, EXTEEPROM_buffer1);
    Put(bank2, EXTEEPROM_buffer2);
    Put(boardImage, EXTEEPROM_IOB2741_buffer);
    EXTEEPROM_Close();
}

}  // namespace

CheckRunImages::CheckRunImages(StartingImages start)
{
    IMAGEMEMORY_Begin();
    if (start == StartingImages::AsLoaded) {
        HoldImagesAsLoaded();
    }
}

CheckRunImages::~CheckRunImages()
{
    EXTEEPROM_Discard();
    IMAGEMEMORY_End();
}
