// CRC-32 (the common reflected polynomial 0xEDB88320), for the variable and text databases
// and the keys of persistent variables.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC of `length` bytes; pass a previous result as `crc` to continue over more bytes.
uint32_t CRC32_Compute(const void* data, size_t length, uint32_t crc = 0);
