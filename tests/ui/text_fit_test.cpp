// The built-in texts that screens show in a fixed space fit it with the display font, in every
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/common.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "po_reader.h"
#include "text_rules.h"
#include "text_sources.h"
#include "ui/gdd.h"

namespace {

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TEXT_Init();
        FLASH_Load();
    }
    void TearDown() override
    {
        variable.LANGUAGE = 0;
        variable.LANGUAGE_ISO639_1 = 0;
        GDD_SetCodePage(1);
    }

    // Runs `check` with every language selected and its glyph bank set.
    template <class Check>
    void InEveryLanguage(Check check)
    {
        for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
            TEXT_SetLanguage(language);
            GDD_SetCodePage(TEXT_GetCurrentCodePage());
            check(std::string(TEXT_GetLanguageName(language)));
        }
    }
};

TEST_F(TextFitTest, NamedTextsFitTheirSpace)
{
    struct Budget {
        uint16_t first, last, step;
        uint16_t maxWidth;  // pixels
    };
    const Budget budgets[] = {
        {TXT_OFF_ON_OFF, TXT_PID_NZ_PID, 2, 116},  // the value-0 captions of the caption pairs
        {TXT_SAVING, TXT_SAVING, 1, 148},
        {TXT_ALWAYS_HOT_WATER, TXT_PROGRAM_SENIORS, 1, 115},
        {TXT_PROGRAM_HP_OPTIMIZED, TXT_PROGRAM_HP_OPTIMIZED, 1, 115},
        {TXT_ROOM, TXT_ROOM, 1, 78},
        {TXT_OUTLET, TXT_OUTLET, 1, 77},
        // rows of the configuration list: from x 11 up to the availability mark at x 217
        {TXT_CONFIGURATION_LW_INVERTER, TXT_CONFIGURATION_AW_ELECTRIC_HEAT, 1, 205},
        {TXT_CONFIGURATION_AW_MIXED_HEAT, TXT_CONFIGURATION_AW_MIXED_HEAT, 1, 205},
        {TXT_CONFIGURATION_LW_FIXED_TEMPERATURE, TXT_CONFIGURATION_AW_FIXED_TEMPERATURE, 1, 205},
        {TXT_SHOW_ALL, TXT_SHOW_ALL, 1, 205},
    };
    InEveryLanguage([&](const std::string& language) {
        for (const Budget& budget : budgets) {
            for (uint16_t id = budget.first; id <= budget.last; id = static_cast<uint16_t>(id + budget.step)) {
                const char* text = TEXT_GetString(id);
                EXPECT_LE(GDD_TextWidth(text), budget.maxWidth) << language << " " << id;
                if (budget.step == 2) {
                    EXPECT_LE(std::strlen(text), 20u) << language << " " << id;
                }
            }
        }
    });
}

TEST_F(TextFitTest, ValueLabelsLeaveRoomForTheTemperature)
{
    InEveryLanguage([&](const std::string& language) {
        const int value = GDD_TextWidth("44,4\xB0" "C");
        for (uint16_t id : {TXT_FLOW_TEMPERATURE, TXT_OUTDOOR_TEMPERATURE, TXT_HOT_WATER_TEMPERATURE,
                            TXT_POOL_TEMPERATURE}) {
            EXPECT_LT(GDD_TextWidth(TEXT_GetString(id)) & 0xFF, 228 - value) << language << " " << id;
        }
    });
}

// Lines a text takes when wrapped at blanks to the width, as the alert window wraps it.
int WrappedLines(const std::string& text, int width)
{
    int lines = 0;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && GDD_TextWidth(longer.c_str()) > width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    return lines + (line.empty() ? 0 : 1);
}

TEST_F(TextFitTest, AlertTextsTakeAtMostTwoLinesOfTheAlertWindow)
{
    // The alert texts, found by the English wording their families begin with.
    const char* const kAlertBeginnings[] = {
        "Check connection", "Failure on sensor", "Short circuit", "Faulty", "High flow temperature",
        "High temperature difference", "Electric additional heat", "Wrong program version", "Motor cut-out",
        "Temporary", "Additional heat is now", "The heat pump is now", "Overheat protection",
        "Screed drying", "Hot water peak failure", "Too high heat curve", "Connection to external",
        "Tripped", "Error on I/O board", "Error dew point sensor", "Circuit", "Primary cooling circuit is now",
        "Secondary cooling circuit is now", "Low temperature", "Low pressure collector", "High hot gas",
        "High temperature electric box", "Phase error", "Too many warnings", "Alarm from groundwater",
        "Overheated heat sink", "Overcurrent", "Overvoltage", "Undervoltage", "Current sensor",
        "Thermistor tripped", "Data not received", "Compressor does not reach", "Unknown board",
    };
    std::vector<uint16_t> alerts;
    variable.LANGUAGE = TEXT_ENGLISH_TABLE_OFFSET;
    for (uint16_t id = 0; id < TEXT_COUNT; ++id) {
        const std::string english = TEXT_GetString(id);
        for (const char* beginning : kAlertBeginnings) {
            if (english.rfind(beginning, 0) == 0) {
                alerts.push_back(id);
                break;
            }
        }
    }
    ASSERT_GE(alerts.size(), 302u);  // every alert text of the database
    ASSERT_EQ(WrappedLines("One two three", 1), 3);  // a word too wide for a line still takes one
    InEveryLanguage([&](const std::string& language) {
        for (uint16_t id : alerts) {
            EXPECT_LE(WrappedLines(TEXT_GetString(id), 236), 2) << language << " " << id;
        }
    });
}

TEST_F(TextFitTest, MessagesTakeAtMostTwoLinesOfTheMessageBox)
{
    const int kMessageBoxWidth = 180;
    InEveryLanguage([&](const std::string& language) {
        for (uint16_t id : {TXT_SAVING, TXT_PLEASE_WAIT, TXT_FAST_RESTART, TXT_COMPLETE_START_UP}) {
            EXPECT_LE(WrappedLines(TEXT_GetString(id), kMessageBoxWidth), 2) << language << " " << id;
        }
        // the access-level screen's message: "Access: <level>"
        const std::string access = TEXT_GetString(TXT_ACCESS);
        for (uint16_t level : {TXT_ACCESS_CUSTOMER, TXT_ACCESS_INSTALLER, TXT_ACCESS_SERVICE, TXT_ACCESS_FACTORY}) {
            const std::string message = access + ": " + TEXT_GetString(level);
            EXPECT_LE(WrappedLines(message, kMessageBoxWidth), 2) << language << " " << message;
        }
    });
}

// The caption of a setting as a menu line shows it: before the separator, without a unit in
// brackets at its end.
std::string MenuCaption(const char* text)
{
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    C_SplitString(text, caption, value);
    std::string shown = caption;
    if (!shown.empty() && shown.back() == ']') {
        shown.erase(shown.rfind('['));
    }
    return shown;
}

constexpr int kMenuLineWidth = 232;

// The captions the database holds for variables (ten; the others are empty).
TEST_F(TextFitTest, VariableCaptionsTakeAtMostTwoMenuLines)
{
    InEveryLanguage([&](const std::string& language) {
        for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
            if (SYSVAR_FindRecord(id) < 0) {
                continue;
            }
            const std::string caption = MenuCaption(TEXT_GetString(static_cast<uint16_t>(SYSVAR_GetTextId(id))));
            EXPECT_LE(WrappedLines(caption, kMenuLineWidth), 2) << language << " variable " << id << ": " << caption;
        }
    });
}

std::vector<PoEntry> ReadCaptionDrafts(const char* languageCode)
{
    SourceFile file;
    Diagnostics diag;
    EXPECT_TRUE(ReadSourceFile(std::string(ORVO_DATA_DIR) + "/caption-drafts/" + languageCode + ".po", file, diag))
        << file.name;
    const std::vector<PoEntry> drafts = ReadPo(file.content, file.name, diag);
    EXPECT_EQ(diag.errors, std::vector<std::string>{});
    return drafts;
}

// The caption drafts that new menu rows take their captions from: one for every variable
// without a caption in the database, each language translating the English file's entries,
// and each storable under the database's rules and fitting two menu lines as a caption must.
TEST_F(TextFitTest, CaptionDraftsAreStorableAndTakeAtMostTwoMenuLines)
{
    const std::vector<PoEntry> english = ReadCaptionDrafts(kLanguages[kEnglish].code);
    std::set<std::string> drafted;
    for (const PoEntry& draft : english) {
        drafted.insert(draft.context);
    }
    std::set<std::string> captionless;
    variable.LANGUAGE = TEXT_ENGLISH_TABLE_OFFSET;
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        if (SYSVAR_FindRecord(id) >= 0 && *TEXT_GetString(static_cast<uint16_t>(SYSVAR_GetTextId(id))) == '\0') {
            char name[SYSVAR_NAME_SIZE];
            SYSVAR_GetName(id, name);
            captionless.insert(name);
        }
    }
    EXPECT_EQ(drafted, captionless);

    for (uint8_t index = 0; index < TEXT_LANGUAGE_COUNT; ++index) {
        const LanguageInfo& language = kLanguages[index];
        TEXT_SetLanguage(index);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        const std::vector<PoEntry> drafts = ReadCaptionDrafts(language.code);
        ASSERT_EQ(drafts.size(), english.size()) << language.code;
        for (size_t k = 0; k < drafts.size(); ++k) {
            const PoEntry& draft = drafts[k];
            const std::string where = std::string(language.code) + " " + draft.context;
            EXPECT_EQ(draft.context, english[k].context) << where;
            EXPECT_EQ(draft.msgid, english[k].msgid) << where;
            std::string error;
            const auto bytes =
                EncodeText(draft.msgstr.empty() ? draft.msgid : draft.msgstr, language.codePage, {}, error);
            ASSERT_TRUE(bytes.has_value()) << where << ": " << error;
            EXPECT_EQ(CheckText(*bytes, language.codePage), std::vector<std::string>{}) << where;
            EXPECT_LE(WrappedLines(MenuCaption(bytes->c_str()), kMenuLineWidth), 2) << where << ": " << draft.msgid;
        }
    }
}

}  // namespace
