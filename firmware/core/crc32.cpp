// Table-driven CRC-32; the table is built at compile time.
#include "core/crc32.h"

#include <array>

namespace {

// The table holds the effect of eight polynomial steps for each byte value, so CRC32_Compute folds
// in one input byte per lookup.
constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

uint32_t CRC32_Compute(const void* data, size_t length, uint32_t crc)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Inverting here undoes the final inversion of an earlier result, so a CRC can continue; the
    // default 0 becomes 0xFFFFFFFF.
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}
