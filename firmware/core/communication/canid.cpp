// Value encoding of bus payloads.
#include "core/communication/canid.h"

// Converts between variable values and big-endian payload bytes. Decoding and encoding choose the
// byte count from the variable's size and leave the shifting to the two helpers.
uint32_t CANID_ReadBigEndian(const uint8_t* data, uint8_t count)
{
    uint32_t value = 0;
    for (uint8_t i = 0; i < count; ++i) {
        value = (value << 8) | data[i];
    }
    return value;
}

void CANID_WriteBigEndian(uint32_t value, uint8_t count, uint8_t* data)
{
    // Filled from the last byte back, because the low byte leaves the value first: 300 in two
    // bytes becomes 01 2C.
    for (uint8_t i = count; i-- > 0;) {
        data[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

bool CANID_DecodeValue(uint8_t size, const uint8_t* data, uint8_t length, uint32_t* value)
{
    if (length == 0 || length > 8) {
        return false;
    }
    switch (size) {
    // Leading bytes are ignored: 01 2C yields 2C.
    case 1:
        *value = data[length - 1];
        return true;
    case 2:
        *value = length == 1 ? data[0] : CANID_ReadBigEndian(data, 2);
        return true;
    case 4:
        if (length < 4) {
            return false;
        }
        *value = CANID_ReadBigEndian(data, 4);
        return true;
    default:
        return false;
    }
}

uint8_t CANID_EncodeValue(uint8_t size, uint32_t value, uint8_t* data)
{
    const uint8_t length = size == 1 ? 1 : 2;
    CANID_WriteBigEndian(value, length, data);
    return length;
}
