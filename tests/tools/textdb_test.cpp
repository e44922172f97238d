// The text database generator: what it refuses (one error a case), how it encodes and how it
// lays out the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "core/crc32.h"
#include "po_reader.h"
#include "text_database.h"

namespace {

// Builds complete sources for the text database in memory, runs GenerateTextDatabase on them and
// checks the errors or the bytes of the image. Fixture fills in every ID and language with empty
// texts, so a test sets just the few it is about, as plain text that is escaped on the way into
// the PO file. Many expected errors carry line numbers that follow from the exact layout Fixture
// writes, and the image checks use fixed offsets that follow from the number of texts and
// languages. The reading of the variable catalogue and the PO reader are also tested on their own.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Reads four bytes, lowest first; the caller must keep offset + 3 inside the image. The top byte
// is cast before its shift because a uint8_t is promoted to int, where a value of 128 or more
// shifted by 24 would not fit.
uint32_t Word(const std::vector<uint8_t>& image, size_t offset)
{
    return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 |
           static_cast<uint32_t>(image[offset + 3]) << 24;
}

// Reads up to the first zero byte. It does not suit texts with placeholders, whose stored value
// can contain one: ID 1 is the bytes 01 00.
std::string StringAt(const std::vector<uint8_t>& image, size_t offset)
{
    return std::string(reinterpret_cast<const char*>(image.data() + offset));
}

// Sources with every text empty but the ones a test sets: english[id] is the msgid,
// translations[{language, id}] the msgstr.
struct Fixture {
    std::map<size_t, std::string> english;
    std::map<std::pair<size_t, size_t>, std::string> translations;
    std::map<size_t, std::string> names;  // TXT_T<id> unless given
    // The first list gives the placeholder names their IDs, the second ties variables to caption
    // texts and is empty unless a test fills it.
    VariableCatalogue variables{{{"ID_LANGUAGE", 1117}, {"ID_ACCESS_LEVEL", 1}}, {}};
    std::string extraIdRows;
    std::string extraPo;  // appended to the first language's file

    TextSources Sources() const
    {
        TextSources sources;
        sources.idTable.name = "ids.tsv";
        sources.idTable.content = "id\tname\n";
        for (size_t id = 0; id < kTextCount; ++id) {
            sources.idTable.content += std::to_string(id) + "\t" + Name(id) + "\n";
        }
        sources.idTable.content += extraIdRows;
        for (size_t language = 0; language < kLanguageCount; ++language) {
            SourceFile& file = sources.languages[language];
            file.name = std::string(kLanguages[language].code) + ".po";
            file.content = "msgid \"\"\nmsgstr \"\"\n\"Language: x\\n\"\n";
            for (size_t id = 0; id < kTextCount; ++id) {
                const auto en = english.find(id);
                // The English file gets an msgstr only when a test sets one, so English itself
                // normally relies on the fallback to its msgid.
                const auto tr = translations.find({language, id});
                file.content += "\nmsgctxt \"" + Name(id) + "\"\nmsgid " +
                                Quote(en == english.end() ? "" : en->second) + "\nmsgstr " +
                                Quote(tr == translations.end() ? "" : tr->second) + "\n";
            }
            // One file is enough for a broken entry; in all eight, the same fault would be
            // reported eight times.
            if (language == 0) {
                file.content += extraPo;
            }
        }
        sources.variables = variables;
        return sources;
    }

    std::string Name(size_t id) const
    {
        const auto given = names.find(id);
        return given == names.end() ? "TXT_T" + std::to_string(id) : given->second;
    }

    TextDatabase Generate(Diagnostics& diag) const { return GenerateTextDatabase(Sources(), diag); }
};

// Positions in kLanguages. They also select the language's record and table in the image.
constexpr size_t kSv = 0, kDe = 1, kEn = 2, kRu = 5, kCs = 7;

TEST(TextDbGenerator, EachBrokenRuleIsOneClearError)
{
    // Some cases sit right at a limit: 100 letters where 99 bytes are allowed, and dynamic text
    // 32768, the first number to need bit 15, which marks a placeholder as dynamic. A no-break
    // space counts as a blank. The last case holds a real carriage return, unlike the separator,
    // which is written as backslash and r.
    const struct {
        size_t language;
        std::string text;
        std::string error;
    } cases[] = {
        {kEn, std::string(100, 'A'), "longer than 99 bytes (100)"},
        {kEn, " Leading", "begins with a blank"},
        {kEn, "Trailing ", "ends with a blank"},
        {kEn, "Value @ID_LANGUAGE@ @ID_LANGUAGE@ ", "ends with a blank"},
        {kEn, "Two  blanks", "two blanks in a row"},
        {kEn, "No\u00A0 break", "two blanks in a row"},
        {kEn, "T1 > T2", "'<' or '>' before the first placeholder"},
        {kEn, "lower case", "begins with a lower-case letter"},
        {kCs, "\u010Das", "begins with a lower-case letter"},
        {kRu, "\u0442\u0435\u043A\u0441\u0442", "begins with a lower-case letter"},
        {kEn, "Caption\\r@ID_LANGUAGE@\\rmore", "more than one caption/value separator"},
        {kEn, "Unknown @ID_NOTHING@", "unknown placeholder '@ID_NOTHING@'"},
        {kEn, "Mail @ home @ work", "unknown placeholder '@ home @'"},
        {kEn, "At sign @", "an '@' that starts no placeholder"},
        {kEn, "Dynamic @DYN:32768@", "unknown placeholder '@DYN:32768@'"},
        {kRu, "\u00C4rger", "character U+00C4 '\u00C4' does not exist in Windows-1251"},
        {kSv, "\u0416ar", "character U+0416 '\u0416' does not exist in ISO 8859-1"},
        {kCs, "\u00C5ngstr\u00F6m", "character U+00C5 '\u00C5' does not exist in ISO 8859-2"},
        {kEn, "Tab\there", "character U+0009 does not exist in ISO 8859-1"},
        {kEn, "Line\r", "character U+000D does not exist in ISO 8859-1"},
    };
    // All cases in one run, each on a text of its own.
    Fixture fixture;
    const size_t first = 10;
    for (size_t k = 0; k < std::size(cases); ++k) {
        // The English msgid stays sound while the faulty text goes in as the translation. An
        // English case thus has an msgstr that differs from its msgid.
        fixture.english[first + k] = "Plain";
        fixture.translations[{cases[k].language, first + k}] = cases[k].text;
    }
    Diagnostics diag;
    fixture.Generate(diag);
    // Together with the single match per case below, the total proves that no case causes a second
    // error.
    EXPECT_EQ(diag.errors.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const std::string id = std::to_string(first + k);
        const std::string wanted = "TXT_T" + id + " (" + id + "): " + cases[k].error;
        const std::string file = kLanguages[cases[k].language].code + std::string(".po:");
        const auto matches = std::count_if(diag.errors.begin(), diag.errors.end(), [&](const std::string& error) {
            // The error must begin with the file of the language at fault, while the line number
            // between that and the text's name is left open.
            return error.compare(0, file.size(), file) == 0 && error.find(wanted) != std::string::npos;
        });
        EXPECT_EQ(matches, 1) << wanted;
    }
}

TEST(TextDbGenerator, LanguagesDisagreeingIsOneClearError)
{
    // German departs from English in each case, in the value part, the unit or by having a text at
    // all. The other languages are left untranslated.
    const struct {
        std::string english;
        std::string german;
        std::string error;
    } cases[] = {
        {"Flow\\r@ID_LANGUAGE@\u00B0C", "Vorlauf\\r@ID_LANGUAGE@\u00B0F", "the value part differs between languages"},
        {"Current[A]", "Strom[mA]", "the unit in brackets differs between languages"},
        {"Current[A]", "Strom", "the unit in brackets differs between languages"},
        {"", "Nur Deutsch", "empty in some languages only"},
    };
    Fixture fixture;
    std::vector<std::string> wanted;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const size_t id = 10 + k;
        fixture.english[id] = cases[k].english;
        fixture.translations[{kEn, id}] = cases[k].english;
        fixture.translations[{kDe, id}] = cases[k].german;
        wanted.push_back("TXT_T" + std::to_string(id) + " (" + std::to_string(id) + "): " + cases[k].error);
    }
    Diagnostics diag;
    fixture.Generate(diag);
    // Comparing the whole list also fixes the order, by ascending ID. These errors name no file,
    // as they concern several languages at once.
    EXPECT_EQ(diag.errors, wanted);

    Fixture captionless;
    // The text starts with the separator, so nothing stands before the value. All languages share
    // this text, yet the fault is reported once.
    captionless.english[9] = "\\r@ID_LANGUAGE@";
    Diagnostics captionlessDiag;
    captionless.Generate(captionlessDiag);
    EXPECT_EQ(captionlessDiag.errors, std::vector<std::string>{"TXT_T9 (9): a value part without a caption"});
}

TEST(TextDbGenerator, BrokenSourcesAreRefusedWithTheirLine)
{
    const struct {
        std::string idRows;
        std::string po;
        std::string error;
    } cases[] = {
        {"3764\tTXT_EXTRA\n", "", "ids.tsv:3765: ID '3764' where 3763 comes next"},
        {"3763\tTXT_T5\n", "", "ids.tsv:3765: TXT_T5 is named twice"},
        {"3763\tTXT_lower\n", "", "ids.tsv:3765: 'TXT_lower' is not a TXT_ name"},
        {"", "\nmsgctxt \"TXT_NONE\"\nmsgid \"\"\nmsgstr \"\"\n", "sv.po:15057: unknown text 'TXT_NONE'"},
        {"", "\nmsgctxt \"TXT_T1\"\nmsgid \"\"\nmsgstr \"\"\n", "sv.po:15057: TXT_T1 given twice (first on line 9)"},
        {"", "\nmsgctxt \"TXT_T1\"\nmsgid \"bad \\q\"\n", "sv.po:15058: malformed string"},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        fixture.extraIdRows = c.idRows;
        fixture.extraPo = c.po;
        Diagnostics diag;
        fixture.Generate(diag);
        ASSERT_FALSE(diag.errors.empty()) << c.error;
        // Only the start of the first error is compared, because a broken source may lead to
        // further errors after it.
        EXPECT_EQ(diag.errors[0].compare(0, c.error.size(), c.error), 0) << diag.errors[0];
    }

    // A translation of another English text than the English file has.
    Fixture changed;
    changed.english[4] = "Four";
    TextSources changedSources = changed.Sources();
    std::string& german = changedSources.languages[kDe].content;
    german.replace(german.find("msgid \"Four\""), 12, "msgid \"Fore\"");
    Diagnostics changedDiag;
    GenerateTextDatabase(changedSources, changedDiag);
    EXPECT_EQ(changedDiag.errors,
              std::vector<std::string>{"de.po:21: TXT_T4 (4): msgid differs from the English file's"});

    // A text left out of a language's file.
    Fixture fixture;
    TextSources sources = fixture.Sources();
    std::string& po = sources.languages[kCs].content;
    // Removes the entry with its blank line. The closing quote in the search keeps TXT_T30 and the
    // like from matching, and the entry can be matched whole because text 3 is empty. A missing
    // entry has no line to report.
    po.erase(po.find("\nmsgctxt \"TXT_T3\""), std::string("\nmsgctxt \"TXT_T3\"\nmsgid \"\"\nmsgstr \"\"\n").size());
    Diagnostics diag;
    GenerateTextDatabase(sources, diag);
    EXPECT_EQ(diag.errors, std::vector<std::string>{"cs.po: TXT_T3 is missing"});
}

TEST(TextDbGenerator, ADatabaseTooLargeForTheFlashIsRefused)
{
    Fixture fixture;
    for (size_t id = 0; id < kTextCount; ++id) {
        fixture.english[id] = "Text " + std::to_string(id) + std::string(80, 'x');
        for (size_t language = 0; language < kLanguageCount; ++language) {
            // The leading letter, A to H, differs by language, so no string can serve two of them.
            // That gives 3763 * 8 = 30104 strings of at least 88 bytes with their end, over 2.6
            // million bytes, while the longest text, at 90 bytes, stays below the length limit.
            fixture.translations[{language, id}] = std::string(1, static_cast<char>('A' + language)) + fixture.english[id];
        }
    }
    Diagnostics diag;
    // A refused database comes back with an empty image, so nothing partial can be used.
    EXPECT_TRUE(fixture.Generate(diag).image.empty());
    ASSERT_EQ(diag.errors.size(), 1u);
    EXPECT_NE(diag.errors[0].find("more than the 970425 the flash holds"), std::string::npos) << diag.errors[0];
}

TEST(TextDbGenerator, ImageLayoutSharedStringsAndEnglishFallback)
{
    Fixture fixture;
    fixture.english[0] = "Menu";
    fixture.translations[{kSv, 0}] = "Meny";
    fixture.english[1] = "Menu";  // the same text again: one string serves both
    fixture.english[2] = "Set\u00A0point\\r@ID_LANGUAGE@ @DYN:321@\u00B0C";
    fixture.translations[{kRu, 3}] = "\u0421\u043E\u0445\u0440\u0430\u043D\u0435\u043D\u0438\u0435";
    fixture.english[3] = "Saving";
    Diagnostics diag;
    const TextDatabase database = fixture.Generate(diag);
    ASSERT_TRUE(diag.Ok()) << diag.errors[0];
    const std::vector<uint8_t>& image = database.image;

    EXPECT_EQ(database.names[3762], "TXT_T3762");
    EXPECT_EQ(image[0], 8);
    // One count byte and eight records of 8 bytes make 65; eight tables of 3763 offsets, 4 bytes
    // each, add 8 * 15052 = 120416. The strings start right after, at 120481.
    EXPECT_EQ(kPoolOffset, 120481u);
    for (size_t language = 0; language < kLanguageCount; ++language) {
        // The first word of a language's record is the offset of its table; the second, checked
        // further down, is the offset of its name.
        EXPECT_EQ(Word(image, 1 + 8 * language), 65 + 15052 * language);
    }
    const auto text = [&](size_t language, size_t id) {
        return StringAt(image, Word(image, 65 + 15052 * language + 4 * id));
    };
    EXPECT_EQ(text(kSv, 0), "Meny");
    EXPECT_EQ(text(kEn, 0), "Menu");
    EXPECT_EQ(text(kDe, 0), "Menu");  // not translated: the English text
    // Compares the offsets and not the texts, which proves that texts 0 and 1 share one string.
    EXPECT_EQ(Word(image, 65 + 15052 * kEn), Word(image, 65 + 15052 * kEn + 4));
    // The bytes are Windows-1251, one for each letter, although the source text was UTF-8.
    EXPECT_EQ(text(kRu, 3), "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5");
    EXPECT_EQ(text(kCs, 3), "Saving");

    // Placeholders: '@', the value little-endian, '@'; the dynamic text 321 has bit 15 set.
    const uint32_t withPlaceholders = Word(image, 65 + 15052 * kEn + 4 * 2);
    const std::string stored(reinterpret_cast<const char*>(image.data() + withPlaceholders), 21);
    // ID 1117 is 0x045D, stored as 5D 04; dynamic text 321 is 0x0141, with bit 15 0x8141, stored
    // as 41 81. The literal is split before the C because C is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(stored, std::string("Set\xA0point\\r@\x5D\x04@ @\x41\x81@\xB0" "C", 21));

    // Every empty text is one and the same zero byte in the pool.
    const uint32_t empty = Word(image, 65 + 4 * 100);
    EXPECT_GE(empty, kPoolOffset);
    EXPECT_EQ(image[empty], 0);
    EXPECT_EQ(Word(image, 65 + 15052 * kCs + 4 * 3000), empty);

    // The language names close the pool, each in its own code page; the CRC closes the image.
    EXPECT_EQ(StringAt(image, Word(image, 1 + 8 * kRu + 4)), "ru \xD0\xF3\xF1\xF1\xEA\xE8\xE9");
    EXPECT_EQ(StringAt(image, Word(image, 1 + 8 * kCs + 4)), "cs \xC8" "e\xB9tina");
    // The Czech name is 10 bytes in ISO 8859-2 and has a zero at its end, so 11 bytes on lies the
    // checksum, the last 4 bytes of the image. It covers everything before itself.
    EXPECT_EQ(Word(image, 1 + 8 * kCs + 4) + 11, image.size() - 4);
    EXPECT_EQ(Word(image, image.size() - 4), CRC32_Compute(image.data(), image.size() - 4));
}

TEST(TextDbGenerator, TheVariableCatalogueGivesIdsAndCaptionTexts)
{
    // The variable catalogue is read with the variable generator's columns.
    const std::string header =
        "id\tname\ttype\tdecimals\tpersistent\tcaption_pair\tdefault\tmin\tmax\tsetting\tcaption_text\n";
    Diagnostics diag;
    const VariableCatalogue catalogue = ReadVariableCatalogue(
        {"variables.tsv", "# comment\n" + header + "1117\tLANGUAGE\tU8\t0\t1\t0\t0\t-\t-\t1\t40\n" +
                              "1121\tLANGUAGE_ISO639_1\tU16\t0\t1\t0\t0\t-\t-\t1\t41\n" +
                              "40000\tTOO_BIG\tU8\t0\t1\t0\t0\t-\t-\t1\t42\n" +
                              "1200\tNO_CAPTION\tU8\t0\t1\t0\t0\t-\t-\t1\t-\n" +
                              // A header among the rows is refused, not taken for the start of a new table.
                              header + "1300\tAFTER\tU8\t0\t1\t0\t0\t-\t-\t1\t43\n"},
        diag);
    // The names gain the prefix ID_, the form in which placeholders refer to them.
    EXPECT_EQ(catalogue.ids,
              (VariableIds{{"ID_LANGUAGE", 1117}, {"ID_LANGUAGE_ISO639_1", 1121}, {"ID_AFTER", 1300}}));
    // The reader's faults come first, then those of the rows it gave.
    EXPECT_EQ(diag.errors, (std::vector<std::string>{"variables.tsv:7: a header line among the rows (the header "
                                                     "is line 2)",
                                                     "variables.tsv:5: not a variable ID, name and caption text",
                                                     "variables.tsv:6: not a variable ID, name and caption text"}));

    // A catalogue of other columns is refused as a whole.
    Diagnostics otherDiag;
    ReadVariableCatalogue({"variables.tsv", "id\tname\tcaption_text\n1117\tLANGUAGE\t40\n"}, otherDiag);
    ASSERT_EQ(otherDiag.errors.size(), 1u);
    // rfind with position 0 tests whether the error begins with this text.
    EXPECT_EQ(otherDiag.errors[0].rfind("variables.tsv:1: expected the header line 'id name type", 0), 0u)
        << otherDiag.errors[0];

    // Each caption text is the one named after its variable.
    Fixture fixture;
    // Takes over the captions only; the IDs stay those of the fixture. Texts 40 and 43 get the
    // names their variables call for, while 41 keeps its default TXT_T41 and causes the one error.
    fixture.variables.captions = catalogue.captions;
    fixture.names[40] = "TXT_CAPTION_LANGUAGE";
    fixture.names[43] = "TXT_CAPTION_AFTER";
    Diagnostics captionDiag;
    fixture.Generate(captionDiag);
    EXPECT_EQ(captionDiag.errors,
              std::vector<std::string>{
                  "LANGUAGE_ISO639_1: caption text 41 is TXT_T41, not TXT_CAPTION_LANGUAGE_ISO639_1"});
}

}  // namespace

namespace {

// The header entry, which has an empty msgid and no msgctxt, is not returned, and the second entry
// follows the first without a blank line. Strings spread over several lines are joined with
// nothing between them.
TEST(PoReader, WrappedStringsEscapesCommentsAndTheHeader)
{
    const std::string content =
        "# translator comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: de\\n\"\n"
        "\n"
        "#. extracted comment\n"
        "msgctxt \"TXT_A\"\n"
        "msgid \"\"\n"
        "\"Long \"\n"
        "\"text \\\"quoted\\\" \\\\r\"\n"
        "msgstr \"Lang\"\n"
        "msgctxt \"TXT_B\"\n"
        "msgid \"B\"\n"
        "msgstr \"\"\n";
    Diagnostics diag;
    const std::vector<PoEntry> entries = ReadPo(content, "de.po", diag);
    EXPECT_TRUE(diag.Ok());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].context, "TXT_A");
    // The escaped quotes become plain ones, and the doubled backslash before r becomes a single
    // one, leaving the two characters of the separator rather than a carriage return.
    EXPECT_EQ(entries[0].msgid, "Long text \"quoted\" \\r");
    EXPECT_EQ(entries[0].msgstr, "Lang");
    // An entry's line is that of its msgctxt, counted from 1 with comments and blank lines
    // included.
    EXPECT_EQ(entries[0].line, 7);
    EXPECT_EQ(entries[1].context, "TXT_B");
    EXPECT_EQ(entries[1].msgstr, "");
    EXPECT_EQ(entries[1].line, 12);
}

}  // namespace
