// Keeping the EEPROM images over a check run.
#include "ImageBackup.h"

#include <algorithm>
#include <iterator>

#include "firmware.h"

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

}  // namespace

ImageBackup ImageBackup::Take()
{
    ImageBackup backup;
    backup.bank1 = Copy(EXTEEPROM_buffer1);
    backup.bank2 = Copy(EXTEEPROM_buffer2);
    backup.boardImage = Copy(EXTEEPROM_IOB2741_buffer);
    return backup;
}

void ImageBackup::Restore() const
{
    // Opening takes the locks of the images the checks left closed; what is loaded then is
    // replaced by the kept images before they are written.
    EXTEEPROM_Open();
    Put(bank1, EXTEEPROM_buffer1);
    Put(bank2, EXTEEPROM_buffer2);
    Put(boardImage, EXTEEPROM_IOB2741_buffer);
    EXTEEPROM_Close();
}
