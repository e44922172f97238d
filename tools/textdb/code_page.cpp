// UTF-8 decoding and encoding into the single-byte code pages, with the upper halves of the
// code pages taken from the C library's converters.
#include "code_page.h"

#include <iconv.h>

#include <array>
#include <cstdio>
#include <map>

namespace {

using ReverseTable = std::map<char32_t, unsigned char>;

// Code point -> byte for the printable bytes 0x20..0x7E and 0xA0..0xFF of a code page (and
// 0x80..0x9F where the code page puts printable characters there).
ReverseTable BuildReverseTable(CodePage page)
{
    ReverseTable table;
    iconv_t cd = iconv_open("UTF-32LE", InfoOf(page).converterName);
    // A missing converter leaves the table empty, so every later EncodeChar and DecodeByte for
    // this code page returns nullopt instead of failing here.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return table;
    }
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) {
            continue;
        }
        char in = static_cast<char>(byte);
        std::array<unsigned char, 4> out{};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out.data());
        size_t outLeft = out.size();
        // Each byte is converted on its own. An unassigned byte makes iconv fail and gets no
        // entry; outLeft must reach 0 because one character fills exactly four bytes of UTF-32LE.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) {
            continue;
        }
        const char32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
        // ISO 8859-1 turns byte 0x85 into U+0085, which is dropped here, while Windows-1251 turns
        // it into U+2026, which stays.
        if (cp >= 0x80 && cp < 0xA0) {
            continue;  // C1 control characters
        }
        table.emplace(cp, static_cast<unsigned char>(byte));
    }
    iconv_close(cd);
    return table;
}

// Builds all three tables on the first call and keeps them for the rest of the run. They must
// stand in the order of the CodePage enumerators, whose value is the index.
const ReverseTable& TableOf(CodePage page)
{
    static const std::array<ReverseTable, 3> tables = {
        BuildReverseTable(CodePage::Latin1),
        BuildReverseTable(CodePage::Latin2),
        BuildReverseTable(CodePage::Cyrillic1251),
    };
    return tables[static_cast<size_t>(page)];
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes after the lead byte; -1 for a byte that cannot lead.
        const int extra = lead < 0x80 ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A sequence cut off by the end of the text is refused here, so the loop below can read
        // text[i + k] without a further check.
        if (extra < 0 || i + extra >= text.size()) {
            return std::nullopt;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes. For C3 A9, 0xC3 gives 3 and the loop makes (3 << 6) | 0x29 =
        // 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as C0 80 for U+0000, values beyond Unicode and surrogates.
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::optional<unsigned char> EncodeChar(char32_t codePoint, CodePage page)
{
    const ReverseTable& table = TableOf(page);
    const auto found = table.find(codePoint);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<char32_t> DecodeByte(unsigned char byte, CodePage page)
{
    for (const auto& [codePoint, encoded] : TableOf(page)) {
        if (encoded == byte) {
            return codePoint;
        }
    }
    return std::nullopt;
}

std::string DescribeChar(char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    std::string text = number;
    // Control characters below 0x20 are given by number only, so that a newline cannot break up
    // the one-line error.
    if (codePoint >= 0x20) {
        // The character itself, encoded back into UTF-8.
        constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
        const int extra = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
        std::string utf8(1, static_cast<char>(kLead[extra] | (codePoint >> (6 * extra))));
        for (int k = extra - 1; k >= 0; --k) {
            utf8 += static_cast<char>(0x80 | ((codePoint >> (6 * k)) & 0x3F));
        }
        text += " '" + utf8 + "'";
    }
    return text;
}
