// The PNG writer of the review pictures.
#include "picture.h"

#include <algorithm>
#include <cstdio>

#include "core/crc32.h"

namespace {

// Writes the most significant byte first, as PNG requires, whatever the host's byte order: 0x0102
// gives 00 00 01 02.
void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// The length counts the data alone, while the CRC covers type and data but not the length. That is
// why the two are joined first.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    PutBigEndian(out, CRC32_Compute(body.data(), body.size()));
}

}  // namespace

bool WritePng(const Picture& picture, const std::string& path) {
    std::string raw;
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';  // no filter
        raw.append(reinterpret_cast<const char*>(&picture.pixels[static_cast<size_t>(y) * picture.width]),
                   static_cast<size_t>(picture.width));
    }
    std::string deflate = "\x78\x01";
    // Adler-32 of the uncompressed rows, filter bytes included; reducing at each step keeps both
    // sums within 32 bits.
    uint32_t a = 1, b = 0;
    for (const char byte : raw) {
        a = (a + static_cast<uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465, only the
    // last flagged final. The test for 0 gives empty input its one final block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t size = std::min<size_t>(65535, raw.size() - at);
        deflate += static_cast<char>(at + size == raw.size() ? 1 : 0);
        deflate += static_cast<char>(size & 0xFF);
        deflate += static_cast<char>(size >> 8);
        deflate += static_cast<char>(~size & 0xFF);
        deflate += static_cast<char>((~size >> 8) & 0xFF);
        deflate.append(raw, at, size);
    }
    PutBigEndian(deflate, b << 16 | a);
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(picture.width));
    PutBigEndian(header, static_cast<uint32_t>(picture.height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", deflate);
    PutChunk(png, "IEND", "");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing comes first so that the file is closed even after a short write; buffered data can
    // still fail here.
    return std::fclose(file) == 0 && written;
}
