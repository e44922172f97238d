// The emulated flash: a byte array with the read and program operations of the real part.
#include "core/sysvar/flash.h"

#include <cstring>

#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

// Serves reads of the variable and text databases from one array in memory. FLASH_SetTextDatabase
// keeps just a pointer to the text image and FLASH_Load copies the bytes, so the image has to be
// handed over before the load and stay in place until then. Until the first load the array holds
// zeros, not the erased value.
uint8_t FLASH_buffer[FLASH_SIZE];

namespace {

const uint8_t* text_database = nullptr;
uint32_t text_database_length = 0;

constexpr uint8_t kErased = 0xFF;
constexpr char kPlaceholderMark = '@';
constexpr uint16_t kPlaceholderTail = 3;  // the 16-bit value and the closing '@'

}  // namespace

void FLASH_SetTextDatabase(const uint8_t* image, uint32_t length)
{
    // The room is 1048576 - 78151 = 970425 bytes; a longer image is refused whole, so the next
    // load leaves the region erased.
    const bool fits = length <= FLASH_SIZE - FLASH_TEXT_DATABASE_OFFSET;
    FW_ASSERT(fits);
    text_database = fits ? image : nullptr;
    text_database_length = fits ? length : 0;
}

void FLASH_Load()
{
    FLASH_EraseAll();
    std::memcpy(FLASH_buffer, SYSVAR_database, SYSVAR_DATABASE_SIZE);
    if (text_database != nullptr) {
        std::memcpy(FLASH_buffer + FLASH_TEXT_DATABASE_OFFSET, text_database, text_database_length);
    }
}

void FLASH_Program(uint32_t address, const uint8_t* data, uint16_t length)
{
    for (uint16_t i = 0; i < length; ++i) {
        FW_ASSERT((address + i) < FLASH_SIZE);
        if (address + i < FLASH_SIZE) {
            // Bits can go from 1 to 0 but not back: 0xF0 programmed with 0x3C becomes 0x30.
            // Setting bits again takes FLASH_EraseAll.
            FLASH_buffer[address + i] &= data[i];
        }
    }
}

void FLASH_Read(uint32_t address, void* buffer, uint16_t length)
{
    FW_ASSERT(address < FLASH_SIZE);
    if (address >= FLASH_SIZE) {
        return;
    }
    // The end is checked too: a read running past the flash copies nothing.
    FW_ASSERT(address + length <= FLASH_SIZE);
    if (address + length <= FLASH_SIZE) {
        std::memcpy(buffer, FLASH_buffer + address, length);
    }
}

uint8_t FLASH_ReadByte(uint32_t address)
{
    FW_ASSERT(address < FLASH_SIZE);
    return address < FLASH_SIZE ? FLASH_buffer[address] : 0;
}

uint16_t FLASH_ReadString(uint32_t address, char* buffer, uint16_t size)
{
    if (size == 0) {
        return 0;
    }
    uint16_t length = 0;
    auto flash_byte = [&](uint32_t at) { return at < FLASH_SIZE ? static_cast<char>(FLASH_buffer[at]) : '\0'; };
    while (length < size - 1) {
        const char c = flash_byte(address + length);
        if (c == '\0') {
            break;
        }
        buffer[length++] = c;
        if (c != kPlaceholderMark) {
            continue;
        }
        // These three bytes are copied without the test for zero, because the 16-bit value may
        // contain a zero byte that does not end the text.
        for (uint16_t k = 0; k < kPlaceholderTail && length < size - 1 && address + length < FLASH_SIZE; ++k) {
            buffer[length] = flash_byte(address + length);
            ++length;
        }
    }
    buffer[length] = '\0';
    return length;
}

void FLASH_EraseAll()
{
    std::memset(FLASH_buffer, kErased, sizeof FLASH_buffer);
}

uint8_t FLASH_IsBusy()
{
    return 0;
}
