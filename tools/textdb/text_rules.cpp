// Turning a source text into stored bytes, and the rules every stored text keeps.
#include "text_rules.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "code_page.h"

namespace {

// A stored placeholder is '@', the low byte of its value, the high byte and '@'.
constexpr size_t kPlaceholderBytes = 4;

// Bit 15 tells the two kinds apart: "DYN:5" gives 0x8005, a variable gives its catalogue ID.
// Numbers and IDs from 0x8000 up are refused, since they would blur that bit.
std::optional<uint16_t> PlaceholderValue(const std::string& token, const VariableIds& variables)
{
    const std::string dynamic = "DYN:";
    if (token.compare(0, dynamic.size(), dynamic) == 0) {
        unsigned value = 0;
        const char* first = token.data() + dynamic.size();
        const char* last = token.data() + token.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // from_chars takes no sign or leading blank, and `end` must reach the end of the token, so
        // "DYN:5x" is refused.
        if (ec != std::errc() || end != last || first == last || value >= 0x8000) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(0x8000 | value);
    }
    const auto found = variables.find(token);
    if (found == variables.end() || found->second >= 0x8000) {
        return std::nullopt;
    }
    return found->second;
}

// Walks the bytes of an encoded text, calling `visit` for every byte that is not part of a
// placeholder (placeholders are skipped whole).
template <class Visit>
void ForEachTextByte(const std::string& bytes, Visit visit)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '@') {
            // Skips by length and not to the next '@', because a value byte can itself be 0x40.
            // The loop's own step adds the fourth byte.
            i += kPlaceholderBytes - 1;
            continue;
        }
        visit(i, static_cast<unsigned char>(bytes[i]));
    }
}

// The no-break space 0xA0 counts here but not in IsControlOrBlank, so it may begin or end a text
// but not stand next to another blank.
bool IsBlank(unsigned char byte) { return byte == 0x20 || byte == 0xA0; }
bool IsControlOrBlank(unsigned char byte) { return byte >= 0x01 && byte <= 0x20; }

// Lower-case letters that may not begin a text: a-z, the lower-case letters of Latin Extended-A
// (which alternate with their capitals) and the Cyrillic lower case.
struct LowerCaseRange {
    char32_t first;
    char32_t last;
    int parity;  // -1: every code point; 0 or 1: those whose code point % 2 equals it
};

// In Latin Extended-A the case order flips between stretches: U+010D is odd and lower case, U+0142
// is even and lower case. Hence the parity per range, and -1 for ranges without such pairs.
constexpr LowerCaseRange kLowerCase[] = {
    {'a', 'z', -1},         {0x0430, 0x045F, -1}, {0x0138, 0x0138, -1}, {0x0149, 0x0149, -1},
    {0x017F, 0x017F, -1},   {0x0100, 0x0137, 1},  {0x014A, 0x0177, 1},  {0x0139, 0x0148, 0},
    {0x0179, 0x017E, 0},
};

bool IsForbiddenLowerCase(char32_t cp)
{
    return std::any_of(std::begin(kLowerCase), std::end(kLowerCase), [cp](const LowerCaseRange& range) {
        return cp >= range.first && cp <= range.last && (range.parity < 0 || static_cast<int>(cp % 2) == range.parity);
    });
}

// Where the caption/value separators stand (outside placeholders).
std::vector<size_t> SeparatorPositions(const std::string& bytes)
{
    std::vector<size_t> positions;
    ForEachTextByte(bytes, [&](size_t i, unsigned char byte) {
        if (byte == kCaptionSeparator[0] && i + 1 < bytes.size() && bytes[i + 1] == kCaptionSeparator[1]) {
            positions.push_back(i);
        }
    });
    return positions;
}

// The value part runs from the first separator, included, to the end; nullopt when there is none.
std::optional<std::string> ValuePart(const std::string& bytes)
{
    const auto positions = SeparatorPositions(bytes);
    if (positions.empty()) {
        return std::nullopt;
    }
    return bytes.substr(positions.front());
}

// The unit runs from the last '[' to a ']' that ends the text: "Temp [bar]" gives "[bar]". With a
// final ']' and no '[' the whole text counts, so a difference in it still shows.
std::optional<std::string> UnitPart(const std::string& bytes)
{
    if (bytes.empty() || bytes.back() != ']') {
        return std::nullopt;
    }
    const size_t open = bytes.rfind('[');
    return open == std::string::npos ? bytes : bytes.substr(open);
}

}  // namespace

// Walks the code points and stops at the first problem, which is the only time `error` is set. A
// bare '@' is refused, which is what lets ForEachTextByte take each '@' it meets as the start of a
// placeholder.
std::optional<std::string> EncodeText(const std::string& utf8, CodePage page, const VariableIds& variables,
                                      std::string& error)
{
    const auto decoded = DecodeUtf8(utf8);
    if (!decoded) {
        error = "not valid UTF-8";
        return std::nullopt;
    }
    const std::u32string& text = *decoded;
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'@') {
            const size_t close = text.find(U'@', i + 1);
            std::string token;
            for (size_t k = i + 1; k < close && k < text.size(); ++k) {
                // A character beyond ASCII becomes '?', which keeps the token in single bytes for
                // the lookup and the message.
                token += text[k] < 0x80 ? static_cast<char>(text[k]) : '?';
            }
            const auto value = close == std::u32string::npos ? std::nullopt : PlaceholderValue(token, variables);
            if (!value) {
                error = close == std::u32string::npos ? "an '@' that starts no placeholder"
                                                      : "unknown placeholder '@" + token + "@'";
                return std::nullopt;
            }
            // Low byte first: "@DYN:3@" is stored as 40 03 80 40.
            bytes += '@';
            bytes += static_cast<char>(*value & 0xFF);
            bytes += static_cast<char>(*value >> 8);
            bytes += '@';
            i = close;
            continue;
        }
        const auto byte = text[i] < 0x20 ? std::nullopt : EncodeChar(text[i], page);
        if (!byte) {
            error = "character " + DescribeChar(text[i]) + " does not exist in " + InfoOf(page).name;
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::vector<std::string> CheckText(const std::string& bytes, CodePage page)
{
    struct Rule {
        const char* problem;
        bool (*broken)(const std::string& bytes, CodePage page);
    };
    // Each rule is tried, so one text can give several problems. The rules may read bytes[0]
    // because an empty text returns before them.
    static constexpr Rule kRules[] = {
        {"begins with a blank", [](const std::string& bytes, CodePage) {
             return IsControlOrBlank(static_cast<unsigned char>(bytes[0]));
         }},
        {"ends with a blank", [](const std::string& bytes, CodePage) {
             std::optional<unsigned char> last;
             ForEachTextByte(bytes, [&](size_t, unsigned char byte) { last = byte; });
             return last && IsControlOrBlank(*last);
         }},
        {"two blanks in a row", [](const std::string& bytes, CodePage) {
             return std::adjacent_find(bytes.begin(), bytes.end(), [](char a, char b) {
                        return IsBlank(static_cast<unsigned char>(a)) && IsBlank(static_cast<unsigned char>(b));
                    }) != bytes.end();
         }},
        {"'<' or '>' before the first placeholder", [](const std::string& bytes, CodePage) {
             return bytes.substr(0, bytes.find('@')).find_first_of("<>") != std::string::npos;
         }},
        {"begins with a lower-case letter", [](const std::string& bytes, CodePage page) {
             const auto first = DecodeByte(static_cast<unsigned char>(bytes[0]), page);
             return first && IsForbiddenLowerCase(*first);
         }},
        {"more than one caption/value separator", [](const std::string& bytes, CodePage) {
             return SeparatorPositions(bytes).size() > 1;
         }},
    };
    std::vector<std::string> problems;
    if (bytes.empty()) {
        return problems;
    }
    if (bytes.size() > kMaxTextBytes) {
        problems.push_back("longer than " + std::to_string(kMaxTextBytes) + " bytes (" +
                           std::to_string(bytes.size()) + ")");
    }
    for (const Rule& rule : kRules) {
        if (rule.broken(bytes, page)) {
            problems.push_back(rule.problem);
        }
    }
    return problems;
}

// Expects texts that all encoded: GenerateTextDatabase returns before this when one was refused,
// else its empty slot would show as a difference between languages. A problem names no language.
std::vector<std::string> CheckAcrossLanguages(const std::array<std::string, kLanguageCount>& bytes)
{
    std::vector<std::string> problems;
    const auto differs = [&](auto part) {
        // Comparing with the first language is enough, as texts that all equal it equal each
        // other. The unit and value parts are optional, so having none differs from having one.
        return std::any_of(bytes.begin(), bytes.end(),
                           [&](const std::string& text) { return part(text) != part(bytes[0]); });
    };
    if (differs([](const std::string& text) { return text.empty(); })) {
        problems.push_back("empty in some languages only");
    }
    if (differs(UnitPart)) {
        problems.push_back("the unit in brackets differs between languages");
    }
    if (differs(ValuePart)) {
        problems.push_back("the value part differs between languages");
    }
    const bool anyValue =
        std::any_of(bytes.begin(), bytes.end(), [](const std::string& text) { return ValuePart(text).has_value(); });
    // A separator at position 0 leaves nothing in front of it to be the caption.
    const bool emptyCaption = std::any_of(bytes.begin(), bytes.end(), [](const std::string& text) {
        return text.compare(0, 2, kCaptionSeparator) == 0;
    });
    if (anyValue && emptyCaption) {
        problems.push_back("a value part without a caption");
    }
    return problems;
}
