// Checks of the text database in every language: lengths, units, translations, white space and
// characters, and the fit of enumeration, alarm, information, menu and main-screen texts on the
// display, measured with the display's own font.
#include "Test_StringData.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "hostcore/codepage.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/communication/communication.h"
#include "core/scheduler.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "ui/alarm_screens.h"
#include "ui/gdd.h"
#include "ui/main_screens.h"
#include "ui/menusys.h"
#include "ui/widgets.h"

namespace {

// Shared by all calls of Test_StringData_GetText, which returns a pointer to it. The next call
// overwrites the text, so a caller that needs two texts, or one text in two languages, must copy
// the first into a std::string.
char text_buffer[TEST_STRINGDATA_TEXT_SIZE];

// Two bytes, a backslash and the letter r, not a carriage return. The texts carry the separator
// spelled out like this, so searches and erasures work on a piece of length 2.
constexpr char kSeparator[] = "\\r";
// References of submenu nodes in the menu image, as MENUSYS_GetNode takes them. The walks below
// start or stop at these fixed places, so the values must agree with the image that is loaded.
constexpr uint16_t kMainMenu = 0x052E;
constexpr uint16_t kInstallerMenu = 0x4BB5;
constexpr uint16_t kInformationMenu = 0x5699;
constexpr uint16_t kAlarmLogMenu = 0x5D90;
// No walk visits more nodes than this in one language, so that a damaged or cyclic menu image
// cannot hang the run.
constexpr int kMaxNodeVisits = 65536;

// ---- Languages and messages.

void SelectLanguage(uint8_t language)
{
    // The language has to be set first: TEXT_GetCurrentCodePage answers for the current language,
    // and the display font needs that code page before a width is measured.
    TEXT_SetLanguage(language);
    GDD_SetCodePage(TEXT_GetCurrentCodePage());
}

std::string LanguageName(uint8_t language)
{
    return TEXT_GetLanguageName(language);
}

// A byte string as the host's narrow code page reads it.
std::wstring Narrow(const std::string& bytes)
{
    // Passing through c_str() cuts the text at its first zero byte.
    return Widen(std::string(bytes.c_str()));
}

// A byte string in the code page of the current language.
std::wstring Wide(const std::string& bytes)
{
    // Decodes with the code page in force now, so SelectLanguage must have been called for the
    // language the bytes come from. The UTF-16 units are then copied one by one into wide
    // characters.
    const std::u16string units = CODEPAGE_ToWideString(bytes.c_str(), TEXT_GetCurrentCodePage());
    return std::wstring(units.begin(), units.end());
}

std::wstring Number(int32_t value)
{
    return std::to_wstring(value);
}

// "<prefix><language>: '<text>'. Was <value>, max is <limit><end>" in the language's code page.
std::wstring TooWide(const wchar_t* prefix, uint8_t language, const std::string& text, int32_t value,
                     int32_t limit, const wchar_t* end = L"")
{
    return prefix + Wide(LanguageName(language)) + L": '" + Wide(text) + L"'. Was " + Number(value) +
           L", max is " + Number(limit) + end;
}

// ---- Node fields.

uint16_t Field(const uint8_t* node, uint8_t offset)
{
    // Fields are 16 bits wide, low byte first, and may start at an odd offset, hence the assembly
    // from single bytes. The bytes 2E 05 give 0x052E.
    return static_cast<uint16_t>(node[offset] | node[offset + 1] << 8);
}

// The first byte of a node packs three things: the type under the mask, the flag for the last
// sibling, and the level in the bits from MENUSYS_NODE_LEVEL_SHIFT up. TypeOf, IsLast and LevelOf
// each take out one of them.
uint8_t TypeOf(const uint8_t* node)
{
    return node[0] & MENUSYS_NODE_TYPE_MASK;
}

bool IsLast(const uint8_t* node)
{
    return (node[0] & MENUSYS_NODE_LAST) != 0;
}

uint8_t LevelOf(const uint8_t* node)
{
    return static_cast<uint8_t>(node[0] >> MENUSYS_NODE_LEVEL_SHIFT);
}

// The next-sibling field of a node of the types that carry one at a fixed place.
uint16_t NextOf(const uint8_t* node)
{
    // The place of the field depends on the type, since submenus and settings hold more fields
    // before it. Callers test IsLast first and use the result only for a node that has a following
    // sibling.
    switch (TypeOf(node)) {
    case MENUSYS_NODE_SEPARATOR:
        return Field(node, 3);
    case MENUSYS_NODE_SUBMENU:
        return Field(node, 9);
    case MENUSYS_NODE_SETTING:
        return Field(node, 7);
    default:
        return Field(node, 5);
    }
}

// Expects a submenu node: offset 7 holds its first child there, whereas in a setting node the same
// offset holds the next sibling.
uint16_t FirstChildOf(uint16_t menu)
{
    return Field(MENUSYS_GetNode(menu), 7);
}

// ---- Text shapes.

// The offset of a text's end when placeholders are stepped over, at most the buffer's end.
size_t EndOverPlaceholders(const char* text, size_t size)
{
    // A placeholder is four bytes, '@', two bytes and '@', and is skipped as a block. For "Fan
    // @12@" the index runs from 0 to 4, jumps to 8 and meets the end there.
    size_t i = 0;
    while (i < size && text[i] != '\0') {
        i += text[i] == '@' ? 4 : 1;
    }
    // The jump of four can carry the index beyond the buffer size, so the result is clipped to it.
    return std::min(i, size);
}

size_t CountedCharacters(const char* text)
{
    // Placeholders count as nothing, because their four bytes are not what the display shows.
    // "Flow @12@ C" counts 7: five bytes before the placeholder and two after it. The unit of
    // counting is the byte.
    size_t count = 0;
    for (size_t i = 0; i < TEST_STRINGDATA_TEXT_SIZE && text[i] != '\0';) {
        if (text[i] == '@') {
            i += 4;
        } else {
            ++count;
            ++i;
        }
    }
    return count;
}

// The bracketed unit that ends a text, or "" (a text ending in ']' without '[' is all unit).
std::string UnitOf(const std::string& text)
{
    if (text.empty() || text.back() != ']') {
        return "";
    }
    // Searching from the end picks the last bracket, so "Pump [1] [bar]" yields "[bar]" and an
    // earlier bracketed remark does not count as the unit.
    const size_t open = text.rfind('[');
    return open == std::string::npos ? text : text.substr(open);
}

bool IsWhiteSpace(uint8_t byte)
{
    // Control bytes count as white space along with the blank. Zero is excluded, so the terminator
    // of an empty text is not taken for white space.
    return byte >= 0x01 && byte <= 0x20;
}

void EraseAll(std::string& text, const std::string& piece)
{
    // Searches afresh after each erasure, so a piece that forms when its two neighbours close up
    // is removed as well. The piece must not be empty, since an empty one is found again without
    // end.
    for (size_t at = text.rfind(piece); at != std::string::npos; at = text.rfind(piece)) {
        text.erase(at, piece.size());
    }
}

void EraseLast(std::string& text, const std::string& piece)
{
    // Removes just the final occurrence and leaves the text as it is when there is none.
    const size_t at = text.rfind(piece);
    if (at != std::string::npos) {
        text.erase(at, piece.size());
    }
}

// Caption and value of a menu row's text, the value part from the first separator on.
struct CaptionAndValue {
    std::string caption;
    // Keeps the separator at its front, so an empty value means that the text has no separator at
    // all. "Heat\r@12@" splits into "Heat" and "\r@12@".
    std::string value;
};

CaptionAndValue SplitAtFirstSeparator(const std::string& text)
{
    const size_t at = text.find(kSeparator);
    if (at == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, at), text.substr(at, TEST_STRINGDATA_TEXT_SIZE)};
}

// Returns the number of lines the text takes at the given pixel width. The wrapped text itself is
// dropped, and at most the first 255 bytes of the text are considered.
uint8_t WrappedLines(const std::string& text, uint8_t width)
{
    char wrapped[UI_WRAP_BUFFER_SIZE];
    return UI_WrapText(text.substr(0, 255).c_str(), wrapped, width);
}

int16_t Width(const char* text)
{
    return static_cast<int16_t>(GDD_TextWidth(text));
}

// ---- The checks that read every text.

#define TEXT_DATA_CHECK(name)                                        \
    class TextData##name##Test : public Test {                       \
    public:                                                          \
        TextData##name##Test() : Test(#name "Test") {}               \
        void Execute(TestResult& result) override;                   \
    };

// Each of these lines declares a Test class named TextData...Test, whose Execute is defined
// further down. A class runs as part of this module only if it is also listed in the CheckSet at
// the end of the namespace.
TEXT_DATA_CHECK(StringsNotTooLong)
TEXT_DATA_CHECK(UnitsMatch)
TEXT_DATA_CHECK(BoolCaptionPairLenght)
TEXT_DATA_CHECK(AllStringsTranslated)
TEXT_DATA_CHECK(AlarmTextsNotTooLong)
TEXT_DATA_CHECK(InformationWindowTextsNotTooWide)
TEXT_DATA_CHECK(SavingTextWidth)
TEXT_DATA_CHECK(NoLeadingWhiteSpace)
TEXT_DATA_CHECK(BadChar)
TEXT_DATA_CHECK(NoTrailingWhiteSpace)
TEXT_DATA_CHECK(LeadingUpperCase)
TEXT_DATA_CHECK(CaptionFitsWindow)
TEXT_DATA_CHECK(HalvornSpeedSettingsTopTicker)
TEXT_DATA_CHECK(HalvornSpeedSettingsMainTemperatureView)
TEXT_DATA_CHECK(ExtendedAlertInfo)
TEXT_DATA_CHECK(Enumerations)

void TextDataStringsNotTooLongTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    const uint16_t texts = Test_StringData_TextCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        for (uint16_t id = 0; id < texts; ++id) {
            const char* text = Test_StringData_GetText(id);
            // Exactly 100 counted bytes still pass; 101 are reported.
            if (CountedCharacters(text) > 100) {
                REPORT_FAILURE(Narrow("Text too long:") + Narrow(LanguageName(l)) + Narrow(": ") + Narrow(text));
            }
        }
    }
}

// Texts are the outer loop here, because the units of one text must be gathered from all languages
// before they can be compared.
void TextDataUnitsMatchTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    const uint16_t texts = Test_StringData_TextCount();
    for (uint16_t id = 0; id < texts; ++id) {
        std::vector<std::string> units;
        for (uint8_t l = 0; l < languages; ++l) {
            SelectLanguage(l);
            units.push_back(UnitOf(Test_StringData_GetText(id)));
        }
        for (uint8_t l = 0; l < languages; ++l) {
            // As soon as two units differ, no unit equals all the others, so every language is
            // reported, not just the odd one. Units "[bar]", "[bar]" and "[K]" give three reports,
            // which show the translations side by side.
            if (std::all_of(units.begin(), units.end(), [&](const std::string& unit) { return unit == units[l]; })) {
                continue;
            }
            // The language was left at the last one by the loop above and the vector holds units
            // only, so the full text is fetched again.
            SelectLanguage(l);
            REPORT_FAILURE(Narrow("Unit missmatch: ") + Narrow(LanguageName(l)) + Narrow(": ") +
                           Narrow(Test_StringData_GetText(id)));
        }
    }
}

void TextDataBoolCaptionPairLenghtTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t list = 0; list <= 10; ++list) {
        for (uint8_t l = 0; l < languages; ++l) {
            SelectLanguage(l);
            // Looks at entry 0 of each of the lists 0 to 10 and copies it, as the buffer is
            // shared.
            const std::string caption = Test_StringData_GetText(MENUSYS_GetEnumText(list, 0));
            if (caption.size() > 20) {
                REPORT_FAILURE(Narrow("Bool caption pair too long: ") + Narrow(LanguageName(l)) + Narrow(": ") +
                               Narrow(caption));
            }
            // Room is needed for two captions side by side, so the width is doubled: 116 pixels
            // make 232 and pass, 117 make 234 and are reported.
            const auto doubled = static_cast<int16_t>(2 * GDD_TextWidth(caption.c_str()));
            if (doubled > 232) {
                REPORT_FAILURE(TooWide(L"Caption too wide: ", l, caption, doubled, 232));
            }
        }
    }
}

// Compares the value parts between languages, which must be identical, and then looks for missing
// captions, which may differ but must not be empty once some language has a caption or a value for
// the text.
void TextDataAllStringsTranslatedTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    const uint16_t texts = Test_StringData_TextCount();
    for (uint16_t id = 0; id < texts; ++id) {
        std::vector<CaptionAndValue> parts;
        for (uint8_t l = 0; l < languages; ++l) {
            SelectLanguage(l);
            parts.push_back(SplitAtFirstSeparator(Test_StringData_GetText(id)));
        }
        // The reference is the first value found in language order, so a language without one does
        // not hide the value of the others.
        const auto value = std::find_if(parts.begin(), parts.end(), [](const auto& p) { return !p.value.empty(); });
        const std::string reference_value = value == parts.end() ? "" : value->value;
        // The comparison starts at language 1; language 0 is searched first for the reference and
        // is its source whenever it has a value.
        for (uint8_t l = 1; l < languages; ++l) {
            if (parts[l].value != reference_value) {
                REPORT_FAILURE(L"Right hand side missmatch: " + Wide(LanguageName(l)) + L": " + Wide(parts[l].value) +
                               L" != " + Wide(reference_value));
            }
        }
        const auto caption = std::find_if(parts.begin(), parts.end(), [](const auto& p) { return !p.caption.empty(); });
        const std::string reference_caption = caption == parts.end() ? "" : caption->caption;
        // A text that is empty in all languages is an unused entry and not a missing translation.
        if (reference_value.empty() && reference_caption.empty()) {
            continue;
        }
        // Without any value part the text is a plain one that lacks its translation. With a value
        // part, only the side before the separator is absent.
        const char* missing = reference_value.empty() ? "Missing translation: " : "Missing left hand side: ";
        for (uint8_t l = 0; l < languages; ++l) {
            if (parts[l].caption.empty()) {
                REPORT_FAILURE(Narrow(missing) + Narrow(LanguageName(l)) + Narrow(": ") + Narrow(reference_caption));
            }
        }
    }
}

void TextDataAlarmTextsNotTooLongTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    // Collected over all configurations first, since the same caption is met again in each of them
    // and should be reported once.
    std::vector<std::wstring> findings;
    for (uint8_t configuration = 0; configuration <= 9; ++configuration) {
        // The modules are taken down with the scheduler first and brought up with it last. The
        // configuration changes between the two, so both start under the new value.
        SCHEDULER_Exit();
        COMMUNICATION_Exit();
        variable.CONFIGURATION = configuration;
        COMMUNICATION_Init();
        SCHEDULER_Init();
        for (uint8_t l = 0; l < languages; ++l) {
            SelectLanguage(l);
            for (const AlertInfo& alert : ALERT_info) {
                // A tag of 0 marks an alert without a text.
                if (alert.TextTag == 0) {
                    continue;
                }
                const std::string caption = Test_StringData_GetText(alert.TextTag);
                // A caption may take up to two lines when wrapped at 236 pixels.
                if (WrappedLines(caption, 236) <= 2) {
                    continue;
                }
                const std::wstring message =
                    L"Alert caption line count > 2: " + Wide(LanguageName(l)) + L": '" + Wide(caption) + L"'.";
                // The finished message serves as the key. It holds language and caption, so equal
                // captions in two languages remain two findings.
                if (std::find(findings.begin(), findings.end(), message) == findings.end()) {
                    findings.push_back(message);
                }
            }
        }
    }
    // Taken from the back, so the findings are reported in reverse order of their discovery.
    for (; !findings.empty(); findings.pop_back()) {
        REPORT_FAILURE(findings.back());
    }
}

// Follows the siblings below the information menu and measures each row as caption plus value,
// which share one line of the window.
void TextDataInformationWindowTextsNotTooWideTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        uint16_t current = FirstChildOf(kInformationMenu);
        for (int visits = 0; visits < kMaxNodeVisits; ++visits) {
            if (MENUSYS_GetNodeType(current) == MENUSYS_NODE_INFO) {
                char line[TEST_STRINGDATA_TEXT_SIZE];
                char caption[TEST_STRINGDATA_TEXT_SIZE] = {};
                char value[TEST_STRINGDATA_TEXT_SIZE] = {};
                MENUSYS_GetNodeText(current, line, sizeof line);
                C_SplitString(line, caption, value);
                const int32_t sum = GDD_TextWidth(caption) + GDD_TextWidth(value);
                // A sum of 231 pixels is the widest that passes; 232 is already reported.
                if (sum >= 232) {
                    REPORT_FAILURE(TooWide(L"Info text to wide: ", l, std::string(caption) + " / " + value, sum, 232));
                }
            }
            const uint8_t* node = MENUSYS_GetNode(current);
            if (IsLast(node)) {
                break;
            }
            // Rows here are separators or information rows. Any other type ends the check for all
            // languages, as the menu's structure itself is then not what the walk expects.
            if (TypeOf(node) != MENUSYS_NODE_SEPARATOR && TypeOf(node) != MENUSYS_NODE_INFO) {
                REPORT_FAILURE(L"Information menu has command or submenu");
                return;
            }
            current = NextOf(node);
        }
    }
}

void TextDataSavingTextWidthTest::Execute(TestResult& result)
{
    FLASH_Load();
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        const char* text = Test_StringData_GetText(TXT_SAVING);
        // Sets aside 32 pixels beside the text within 180, so the text itself may be at most 148
        // pixels wide.
        if (static_cast<uint32_t>(GDD_TextWidth(text)) + 32 > 180) {
            REPORT_FAILURE(Narrow("String too long: ") + Narrow(LanguageName(l)) + Narrow(": ") + Narrow(text));
        }
    }
}

// Runs the test on every text of every language, languages outer.
template <class TextTest>
void ForEveryText(TextTest test)
{
    // With languages outside, the language and code page are switched once per language and not
    // once per text. The test receives the shared buffer, so it must neither keep the pointer nor
    // fetch another text before it is finished with this one.
    const uint8_t languages = TEXT_GetLanguageCount();
    const uint16_t texts = Test_StringData_TextCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        for (uint16_t id = 0; id < texts; ++id) {
            test(l, Test_StringData_GetText(id));
        }
    }
}

void TextDataNoLeadingWhiteSpaceTest::Execute(TestResult& result)
{
    ForEveryText([&](uint8_t l, const char* text) {
        if (IsWhiteSpace(static_cast<uint8_t>(text[0]))) {
            REPORT_FAILURE(Narrow("Leading white space found:") + Narrow(LanguageName(l)) + Narrow(": ") + Narrow(text));
        }
    });
}

void TextDataNoTrailingWhiteSpaceTest::Execute(TestResult& result)
{
    ForEveryText([&](uint8_t l, const char* text) {
        // Stepping over placeholders puts the end after the last whole placeholder, so "Fan @12@ "
        // is caught by its final blank. An end of 0 means an empty text, which has no last byte to
        // look at.
        const size_t end = EndOverPlaceholders(text, TEST_STRINGDATA_TEXT_SIZE);
        if (end > 0 && IsWhiteSpace(static_cast<uint8_t>(text[end - 1]))) {
            REPORT_FAILURE(Narrow("Trailing white space found:") + Narrow(LanguageName(l)) + Narrow(": ") +
                           Narrow(text));
        }
    });
}

bool IsBlank(char byte)
{
    // 0xA0 is the no-break space of the Latin code pages. It is tested by value, whatever code
    // page is current.
    return byte == ' ' || static_cast<uint8_t>(byte) == 0xA0;
}

void TextDataBadCharTest::Execute(TestResult& result)
{
    ForEveryText([&](uint8_t, const char* text) {
        for (size_t i = 0; text[i] != '\0'; ++i) {
            // Any mix of the two blanks counts as a pair. Reading one byte ahead stays within the
            // text, since at worst it meets the terminator. The break limits the report to one per
            // text.
            if (IsBlank(text[i]) && IsBlank(text[i + 1])) {
                REPORT_FAILURE(Narrow("Double whitespace: ") + Narrow(text));
                break;
            }
        }
        // This scan ends at the first placeholder, so angle brackets behind an '@' are not looked
        // at.
        for (size_t i = 0; text[i] != '\0' && text[i] != '@'; ++i) {
            if (text[i] == '<' || text[i] == '>') {
                REPORT_FAILURE(Wide(text));
                break;
            }
        }
    });
}

void TextDataLeadingUpperCaseTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    const uint16_t texts = Test_StringData_TextCount();
    for (uint16_t id = 0; id < texts; ++id) {
        for (uint8_t l = 0; l < languages; ++l) {
            SelectLanguage(l);
            const int code_page = TEXT_GetCurrentCodePage();
            const std::string text = Test_StringData_GetText(id);
            // For an empty std::string, text[0] is the zero byte, which the next condition filters
            // out. Digits, brackets and placeholders are no letters and pass too.
            const auto first = static_cast<uint8_t>(text[0]);
            if (first != 0 && Test_StringData_IsLetter(first, code_page) &&
                !Test_StringData_IsUpperCase(first, code_page)) {
                REPORT_FAILURE(L"Leading character is lower case: " + Wide(LanguageName(l)) + L": " + Wide(text));
            }
        }
    }
}

// ---- The menu caption walk.

struct CaptionPass {
    uint16_t start;
    // The walk stops when it reaches this submenu node, before measuring its caption.
    uint16_t end;
    uint8_t submenu_lines;   // 1: measured as one line of 240 pixels
    // Pixel width at which a setting's caption is wrapped; the wrapped text may take up to
    // setting_lines lines.
    uint8_t setting_width;
    uint8_t setting_lines;
};

// The second pass starts at the node where the first one stops, so each menu is measured against
// the limits of its own pass.
constexpr CaptionPass kCaptionPasses[] = {
    {kMainMenu, kInstallerMenu, 1, 230, 3},
    {kInstallerMenu, kInformationMenu, 2, 232, 2},
};
constexpr uint8_t kSubmenuWidth = 240;

// Walks the menu tree depth first without recursion. Treat handles one node and answers with a
// Step; Run follows it, using a stack of the siblings at which to resume after a submenu or
// setting has been worked through.
class CaptionWalk {
public:
    CaptionWalk(const Test& test, TestResult& result, const CaptionPass& pass, uint8_t language)
        : test(test), result(result), pass(pass), language(language)
    {
    }

    // The stack and the caption belong to the caller. The caption is that of the setting being
    // visited and lets a variable node below be measured with the text of its parent.
    void Run(std::vector<uint16_t>& stack, std::string& setting_caption)
    {
        uint16_t current = pass.start;
        for (int visits = 0; visits < kMaxNodeVisits; ++visits) {
            const Step step = Treat(current, stack, setting_caption);
            // Going up with an empty stack means that no entered level has a sibling left, so the
            // tree is finished.
            if (step.done || (step.up && stack.empty())) {
                return;
            }
            if (step.up) {
                current = stack.back();
                stack.pop_back();
                // Leaving a level ends the setting it belonged to. Were its caption kept, a later
                // variable node would be measured with the wrong text.
                setting_caption.clear();
            } else {
                current = step.next;
            }
        }
    }

private:
    // Exactly one way to go on: done ends the walk, up resumes at the stack's top, and otherwise
    // next is visited.
    struct Step {
        uint16_t next = 0;
        bool up = false;
        bool done = false;
    };

    static Step GoOn(const uint8_t* node)
    {
        // The last sibling has no usable next field, so the walk goes up from it.
        return IsLast(node) ? Step{0, true, false} : Step{NextOf(node), false, false};
    }

    // Takes the line from the caller's __LINE__, so a failure points to the check that found it
    // and not to this helper.
    void Report(const std::wstring& message, int line)
    {
        result.ReportFailure(Failure(test.Name(), __FILE__, line, message));
    }

    Step Treat(uint16_t reference, std::vector<uint16_t>& stack, std::string& setting_caption)
    {
        // Works on a copy of the node, so its fields stay as read while texts are fetched and
        // measured.
        uint8_t node[MENUSYS_NODE_SIZE];
        std::memcpy(node, MENUSYS_GetNode(reference), sizeof node);
        switch (TypeOf(node)) {
        case MENUSYS_NODE_SUBMENU:
            return reference == pass.end ? Step{0, false, true} : Submenu(node, stack);
        case MENUSYS_NODE_SETTING:
            return Setting(node, stack, setting_caption);
        case MENUSYS_NODE_VARIABLE:
            // The value row of a setting is where its caption is shown, so the measurement takes
            // place here with the caption that Setting left behind.
            MeasureSetting(setting_caption);
            return GoOn(node);
        case MENUSYS_NODE_SEPARATOR:
        case MENUSYS_NODE_INFO:
        case MENUSYS_NODE_COMMAND:
            return GoOn(node);
        default:  // no such node in the menu pages: end this language's walk
            return {0, false, true};
        }
    }

    Step Submenu(const uint8_t* node, std::vector<uint16_t>& stack)
    {
        const std::string whole = Test_StringData_GetText(Field(node, 1));
        // Submenus at level 3 or deeper are neither measured nor entered. Those from level 4 on
        // are reported, and only in language 0, because the menu's structure does not depend on
        // the language and would repeat the finding.
        if (LevelOf(node) >= 3) {
            if (LevelOf(node) >= 4 && language == 0) {
                Report(Narrow("Inaccessible menu. '") + Narrow(whole) + Narrow("'."), __LINE__);
            }
            return GoOn(node);
        }
        // The sibling is stored before the child is followed, so the walk can return to it. A last
        // submenu stores nothing, and going up from its children then leads straight to the next
        // outer sibling.
        const bool pushed = !IsLast(node);
        if (pushed) {
            stack.push_back(NextOf(node));
        }
        // Cuts at the last separator, unlike SplitAtFirstSeparator, so an earlier separator stays
        // part of the measured caption.
        const size_t cut = whole.rfind(kSeparator);
        const std::string caption = cut == std::string::npos ? whole : whole.substr(0, cut);
        // The first pass measures the width of a single line, where 240 pixels pass and 241 do
        // not. The other pass wraps at 240 and limits the number of lines.
        if (pass.submenu_lines == 1) {
            const int16_t width = Width(caption.c_str());
            if (width > kSubmenuWidth) {
                Report(TooWide(L"Sub menu caption too wide: ", language, caption, width, kSubmenuWidth), __LINE__);
            }
        } else if (static_cast<int8_t>(WrappedLines(caption, kSubmenuWidth)) > pass.submenu_lines) {
            Report(Narrow("Setting window caption line count > " + std::to_string(pass.submenu_lines) + ": ") +
                       Narrow(LanguageName(language)) + Narrow(": '") + Narrow(caption) + Narrow("'."),
                   __LINE__);
        }
        const uint16_t first = Field(node, 7);
        if (first != 0) {
            return {first, false, false};
        }
        Report(L"Empty menu found.", __LINE__);
        // No child to enter: a last submenu sends the walk up, any other one takes back the
        // sibling it has just pushed, so that it is not visited a second time later.
        if (!pushed) {
            return {0, true, false};
        }
        const uint16_t next = stack.back();
        stack.pop_back();
        return {next, false, false};
    }

    Step Setting(const uint8_t* node, std::vector<uint16_t>& stack, std::string& setting_caption)
    {
        // Empty when the text has no placeholder; such a setting shows no value and is stepped
        // over below.
        setting_caption = Test_StringData_CaptionWithUnit(Field(node, 1));
        if (LevelOf(node) >= 4 && language == 0) {
            Report(Narrow("Inaccessible entry. '") + Narrow(setting_caption) + Narrow("'."), __LINE__);
        }
        // Done after the report above, which needs the caption. Clearing it makes a setting at
        // level 3 or deeper take the same way out as one without a value.
        if (LevelOf(node) >= 3) {
            setting_caption.clear();
        }
        const size_t bracket = setting_caption.rfind('[');
        if (bracket != std::string::npos) {
            // The unit does not belong to the wrapped caption: "Flow[ C]" becomes "Flow".
            setting_caption.erase(bracket);
        }
        if (setting_caption.empty()) {
            return GoOn(node);
        }
        if (!IsLast(node)) {
            stack.push_back(NextOf(node));
        }
        // Offset 5 of a setting node is its first child, where the walk meets the variable nodes.
        return {Field(node, 5), false, false};
    }

    void MeasureSetting(const std::string& setting_caption)
    {
        // Empty when a variable node is reached without a measurable setting above it.
        if (setting_caption.empty()) {
            return;
        }
        if (static_cast<int8_t>(WrappedLines(setting_caption, pass.setting_width)) > pass.setting_lines) {
            Report(L"Setting window caption line count > " + Number(pass.setting_lines) + L": '" +
                       Wide(LanguageName(language)) + L": '" + Wide(setting_caption) + L"'.",
                   __LINE__);
        }
    }

    // References to objects that the caller keeps alive; each walk object lives for a single Run.
    const Test& test;
    TestResult& result;
    const CaptionPass& pass;
    uint8_t language;
};

void TextDataCaptionFitsWindowTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    std::vector<uint16_t> stack;
    std::string setting_caption;
    for (const CaptionPass& pass : kCaptionPasses) {
        for (uint8_t l = 0; l < languages; ++l) {
            // The walk reads texts and widths in the current language, so this must come before it
            // and must match the number handed over.
            SelectLanguage(l);
            CaptionWalk(*this, result, pass, l).Run(stack, setting_caption);
        }
    }
}

// ---- Brand 4's main screen.

constexpr uint16_t kTopLineLabels[] = {TXT_FLOW_TEMPERATURE, TXT_OUTDOOR_TEMPERATURE, TXT_HOT_WATER_TEMPERATURE,
                                       TXT_POOL_TEMPERATURE};

// Keeps the low eight bits of the width: 90 stays 90, 300 becomes 44.
uint8_t LowByteOfWidth(const char* text)
{
    return static_cast<uint8_t>(GDD_TextWidth(text));
}

void TextDataHalvornSpeedSettingsTopTickerTest::Execute(TestResult& result)
{
    char temperature[C_LINE_SIZE] = "44,4";
    std::strcat(temperature, TEXT_GetString(TXT_DEGREES_CELSIUS));
    C_BrokenSensor(temperature);
    // Measured once before the loop, in the language and code page in force on entry; the labels
    // are then measured per language against this one width.
    const uint8_t text_width = LowByteOfWidth(temperature);
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        for (const uint16_t label : kTopLineLabels) {
            const char* temperature_text = TEXT_GetString(label);
            // Twelve pixels are set aside beside value and label, and at least one more must
            // remain: a row filled exactly gives 0 and fails.
            CHECK(SCREEN_WIDTH - 12 - text_width - (unsigned char)GDD_TextWidth(temperature_text) > 0);
        }
    }
}

void TextDataHalvornSpeedSettingsMainTemperatureViewTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        char value[C_LINE_SIZE];
        const uint8_t length = C_itoa(444, value, 1);
        // The unit is written right behind the digits, over their terminator, at the length C_itoa
        // returned.
        std::strcpy(value + length, TEXT_GetString(TXT_DEGREES_CELSIUS));
        // Starts at the right edge and moves left by each large character's bitmap width plus a
        // gap of one pixel, ending at the left edge of the value. Five characters of 20 pixels
        // would give 238 - 5 * 21 = 133.
        int16_t x_offset = 238;
        for (size_t i = std::strlen(value); i-- > 0;) {
            x_offset = static_cast<int16_t>(x_offset - GDD_BitmapWidth(UI_LargeCharacterBitmaps[UI_LargeCharacterEntry(value[i])]) - 1);
        }
        const std::string room = TEXT_GetString(TXT_ROOM);
        // The label has to end two pixels before the value. With a left edge of 133, this label
        // may be 131 pixels wide, while the CHECK below wants a pixel to spare and allows 130.
        if (x_offset - 2 - LowByteOfWidth(room.c_str()) < 0) {
            REPORT_FAILURE(L"Caption too wide: " + Wide(LanguageName(l)) + L": '" + Wide(room) + L"'.");
        }
        CHECK(x_offset - 2 - (unsigned char)GDD_TextWidth(TEXT_GetString(TXT_OUTLET)) > 0);
    }
}

// ---- The alarm-log rows.

// A logged alarm with every field at its widest: the temperatures at 44.4 degrees (the room
// 34.4, its set point 24.4), the additional heat at 100 per cent, the dates and times with
// two-digit fields throughout.
AlertLogRecord SampleAlarm()
{
    AlertLogRecord record{};
    record.entry.ID = 1;
    record.entry.Category = 1;
    record.entry.TextTag = TXT_SAVING;
    record.entry.SetTime = {99, 12, 31, 23, 59, 59};
    AlertExtendedInfo& info = record.info;
    info.ClearTime = {68, 18, 34, 35, 36, 36};
    // The percentage sits in the upper seven bits, so 100 is stored as 200. Bit 0 is a separate
    // flag that SetOutputs sets.
    info.G1AndLimitation = 100 << 1;
    info.T1 = info.HeatingSetpoint = info.T2 = info.DhwT3WithOffset = info.DhwT3 = info.DhwSetpoint =
        info.DhwE42T3 = 444;
    info.T5 = 344;
    info.RoomSetpoint = 244;
    for (AlertUnitSnapshot& unit : info.Unit) {
        unit.T6 = unit.T8 = unit.T9 = unit.T10 = unit.T11 = unit.T12 = 444;
    }
    return record;
}

// Pass 1 with every output off, pass 2 with every output on.
void SetOutputs(AlertLogRecord& record, uint8_t on)
{
    // Replaces bit 0 and keeps the percentage: 200 becomes 200 or 201. For this to hold, on must
    // be 0 or 1.
    record.info.G1AndLimitation = static_cast<uint8_t>((record.info.G1AndLimitation & 0xFE) | on);
    for (AlertUnitSnapshot& unit : record.info.Unit) {
        unit.Compressor = on;
        unit.Outputs = on != 0 ? 0xFF : 0x00;
    }
}

void TextDataExtendedAlertInfoTest::Execute(TestResult& result)
{
    // One record serves all languages; SetOutputs rewrites the output flags before each
    // measurement, so nothing carries over from the previous row.
    AlertLogRecord record = SampleAlarm();
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        uint16_t current = FirstChildOf(kAlarmLogMenu);
        bool finished = false;
        for (int visits = 0; !finished && visits < kMaxNodeVisits; ++visits) {
            uint8_t node[MENUSYS_NODE_SIZE];
            std::memcpy(node, MENUSYS_GetNode(current), sizeof node);
            // The way onward is settled before the row is treated. The last row is therefore still
            // measured, and the loop ends after it.
            finished = IsLast(node);
            current = finished ? current : NextOf(node);
            switch (TypeOf(node)) {
            case MENUSYS_NODE_SEPARATOR:
                break;
            case MENUSYS_NODE_INFO:
                // On and off can expand to texts of different width, so both states are measured
                // for each row.
                for (uint8_t on = 0; on <= 1; ++on) {
                    SetOutputs(record, on);
                    char caption[C_LINE_SIZE] = {};
                    char value[C_LINE_SIZE] = {};
                    C_SplitString(TEXT_GetString(Field(node, 1)), caption, value);
                    // Fills in the record's data within the value part, so the width measured is
                    // that of the finished row.
                    UI_ExpandAlertInfo(value, record);
                    const auto width = static_cast<int16_t>(GDD_TextWidth(caption) + GDD_TextWidth(value));
                    // 231 pixels is the widest row that passes.
                    if (width > 231) {
                        REPORT_FAILURE(TooWide(L"Alert log caption combination too wide: ", l,
                                               std::string(caption) + " / " + value, width, 231, L"."));
                    }
                }
                break;
            case MENUSYS_NODE_SUBMENU:
                REPORT_FAILURE(L"Sub menu found in alert log");
                // An unexpected type ends the walk for this language only; the next language
                // starts again at the first row.
                finished = true;
                break;
            case MENUSYS_NODE_SETTING:
                REPORT_FAILURE(L"Menu command found in alert log");
                finished = true;
                break;
            default:
                REPORT_FAILURE(L"Malformed alert log");
                finished = true;
                break;
            }
        }
    }
}

// ---- The value texts of the two active-program settings.

constexpr uint16_t kProgramTexts[] = {TXT_PROGRAM_HP_OPTIMIZED, TXT_PROGRAM_1,       TXT_PROGRAM_2,
                                      TXT_PROGRAM_FAMILY,       TXT_PROGRAM_MORNING, TXT_PROGRAM_EVENING,
                                      TXT_PROGRAM_SENIORS,      TXT_ALWAYS_HOT_WATER};

void TextDataEnumerationsTest::Execute(TestResult& result)
{
    const uint8_t languages = TEXT_GetLanguageCount();
    for (uint8_t l = 0; l < languages; ++l) {
        SelectLanguage(l);
        for (const uint16_t id : kProgramTexts) {
            const auto doubled = static_cast<int16_t>(2 * GDD_TextWidth(TEXT_GetString(id)));
            // Stricter by one step than the check of the bool captions: 115 pixels make 230 and
            // pass, 116 make 232 and are reported.
            if (doubled >= 232) {
                const std::wstring name = Wide(LanguageName(l));
                REPORT_FAILURE(L"Caption too wide: " + name + L": '" + Wide(TEXT_GetString(id)) + L"'. Was " +
                               Number(doubled) + L", max is 232.");
            }
        }
    }
}

// The list decides which checks exist. They are built by Test_StringData_Init and removed by
// Test_StringData_Exit, not at program start.
CheckSet<TextDataStringsNotTooLongTest, TextDataUnitsMatchTest, TextDataBoolCaptionPairLenghtTest,
         TextDataAllStringsTranslatedTest, TextDataAlarmTextsNotTooLongTest,
         TextDataInformationWindowTextsNotTooWideTest, TextDataSavingTextWidthTest, TextDataNoLeadingWhiteSpaceTest,
         TextDataBadCharTest, TextDataNoTrailingWhiteSpaceTest, TextDataLeadingUpperCaseTest,
         TextDataCaptionFitsWindowTest, TextDataHalvornSpeedSettingsTopTickerTest,
         TextDataHalvornSpeedSettingsMainTemperatureViewTest, TextDataExtendedAlertInfoTest, TextDataEnumerationsTest>
    checks;

}  // namespace

const char* Test_StringData_GetText(uint16_t id)
{
    uint32_t offset = 0;
    // The language setting is used as a byte offset from the start of the database to that
    // language's table of 4-byte entries. With LANGUAGE 100, text 3 has its entry at 112. The id
    // must be below Test_StringData_TextCount, as it is not checked here.
    FLASH_Read(FLASH_TEXT_DATABASE_OFFSET + variable.LANGUAGE + 4u * id, &offset, sizeof offset);
    // The entry is itself relative to the start of the database and not to the language's table.
    FLASH_ReadString(FLASH_TEXT_DATABASE_OFFSET + offset, text_buffer, sizeof text_buffer);
    return text_buffer;
}

uint16_t Test_StringData_TextCount()
{
    // Loads the flash before the reads below and so also for callers that begin with the text
    // count.
    FLASH_Load();
    // The count comes from the distance between two tables, so it needs two languages. With fewer
    // it is 0, and loops over the texts do nothing.
    if (TEXT_GetLanguageCount() < 2) {
        return 0;
    }
    uint32_t first = 0;
    uint32_t second = 0;
    FLASH_Read(FLASH_TEXT_DATABASE_OFFSET + 1, &first, sizeof first);
    FLASH_Read(FLASH_TEXT_DATABASE_OFFSET + 9, &second, sizeof second);
    // The tables lie one behind the other with 4 bytes per text: starts at 100 and 2100 mean 500
    // texts.
    return static_cast<uint16_t>((second - first) / 4);
}

// Turns a setting's text into its caption with the unit in brackets. If C_CaptionCopy leaves the
// text unchanged, "Flow\r@12@ C" becomes "Flow\r@  @ C", loses the separator, gets its brackets as
// "Flow@  @[ C]" and ends as "Flow[ C]". A text without a placeholder gives "".
std::string Test_StringData_CaptionWithUnit(uint16_t id)
{
    constexpr uint8_t kCopySize = 255;
    const char* text = Test_StringData_GetText(id);
    char copy[kCopySize + 1] = {};
    C_CaptionCopy(copy, text, kCopySize);
    bool any = false;
    size_t i = 0;
    while (i < kCopySize && text[i] != '\0') {
        if (text[i] != '@') {
            ++i;
            continue;
        }
        any = true;
        // Blanks the two bytes inside the placeholder, so that whatever they were, EraseAll can
        // find it as one fixed piece. The bound keeps the copy's terminator intact.
        for (size_t blank = i + 1; blank <= i + 2 && blank < kCopySize; ++blank) {
            copy[blank] = ' ';
        }
        i += 4;
    }
    if (!any) {
        return "";
    }
    // A text that ends with its placeholder has no unit and gets no brackets. The index may have
    // jumped past the copied range, so it is checked before it is used.
    const bool ends_with_placeholder = i >= 1 && i <= kCopySize && text[i - 1] == '@';
    std::string s = copy;
    EraseLast(s, kSeparator);
    if (!ends_with_placeholder) {
        // The bracket opens right behind the last placeholder, which must still be in the text at
        // this point; erasing the placeholders first would lose the place.
        const size_t last = s.rfind('@');
        s.insert(last == std::string::npos ? 0 : last + 1, 1, '[');
        s += "]";
    }
    EraseAll(s, "@  @");
    return s;
}

bool Test_StringData_IsLetter(uint8_t byte, int code_page)
{
    const char16_t unit = CODEPAGE_ToUnicode(byte, code_page);
    // Units from 0x80 to 0xFF are not taken as letters, so a text that begins with an accented
    // Latin-1 letter is not judged for its case. Cyrillic or Greek letters lie above this range
    // and are judged.
    if (unit >= 0x80 && unit <= 0xFF) {
        return false;
    }
    return QChar(unit).isLetter();
}

bool Test_StringData_IsUpperCase(uint8_t byte, int code_page)
{
    // Has no such exclusion, so the caller asks Test_StringData_IsLetter first.
    return QChar(CODEPAGE_ToUnicode(byte, code_page)).isUpper();
}

void Test_StringData_Init()
{
    checks.Construct();
}

void Test_StringData_Exit()
{
    checks.Destroy();
}
