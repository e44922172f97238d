// The review table of the texts: escaping, markers and one row in HTML and CSV, from a tiny set
// of PO files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "text_table.h"

namespace {

// Builds PO files for three texts in memory, reads them with ReadTextTable and compares the HTML
// and CSV made from the table. TinyTexts holds the names, the English texts and the few
// translations a test sets; what is not set stays untranslated, and the tests check how each
// format shows that. Texts are stored in PO-escaped form and go into the files unchanged. The
// constants here are positions in kLanguages and must follow its order, which the CSV header shows
// as sv, de, en, fr, it, ru, pl, cs.
constexpr size_t kDe = 1, kEn = 2, kRu = 5;

// Three texts; english[id] is the msgid, translations[{language, id}] the msgstr (PO-quoted).
struct TinyTexts {
    std::vector<std::string> names{"TXT_MENU", "TXT_UNUSED", "TXT_FLOW"};
    // Two levels of escaping apply: the four backslashes before r in this literal are two in the
    // PO file and one in the text read, where backslash and r together form the separator. The
    // empty second text stands for an unused ID.
    std::vector<std::string> english{"Menu", "", "Flow <T1> & \\\"x\\\", 'y'\\\\r@ID_FLOW@\u00B0C"};
    std::map<std::pair<size_t, size_t>, std::string> translations;

    std::array<SourceFile, kLanguageCount> Files() const
    {
        std::array<SourceFile, kLanguageCount> files;
        for (size_t language = 0; language < kLanguageCount; ++language) {
            files[language] = {std::string(kLanguages[language].code) + ".po", "msgid \"\"\nmsgstr \"\"\n"};
            for (size_t id = 0; id < names.size(); ++id) {
                const auto found = translations.find({language, id});
                // A set translation wins. Without one, the English file repeats the msgid, and any
                // other language gets an empty msgstr, which means not translated.
                const std::string msgstr = found != translations.end() ? found->second
                                           : language == kEn           ? english[id]
                                                                       : "";
                files[language].content += "\nmsgctxt \"" + names[id] + "\"\nmsgid \"" + english[id] +
                                           "\"\nmsgstr \"" + msgstr + "\"\n";
            }
        }
        return files;
    }

    TextTable Read(Diagnostics& diag) const { return ReadTextTable(names, Files(), diag); }
};

// Returns the whole line around the first match, or an empty string when there is none, so that a
// comparison fails instead of reading out of range.
std::string LineWith(const std::string& text, const std::string& part)
{
    const size_t at = text.find(part);
    if (at == std::string::npos) {
        return "";
    }
    // On the first line rfind finds nothing and returns npos, and npos + 1 wraps to 0, the start
    // of the text. In the same way, a last line without a line end is cut by substr at the end of
    // the text.
    const size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
}

TEST(TextTable, HtmlEscapesEveryTextAndMarksSeparatorsPlaceholdersAndGaps)
{
    TinyTexts texts;
    texts.translations[{kRu, 2}] = "\u041F\u043E\u0434\u0430\u0447\u0430 <\\\\r@ID_FLOW@\u00B0C";
    texts.translations[{kDe, 0}] = "Men\u00FC";
    Diagnostics diag;
    const std::string html = TextTableHtml(texts.Read(diag));
    ASSERT_TRUE(diag.Ok()) << diag.errors[0];

    const std::string sep = "<span class=\"sep\" title=\"caption/value separator\">\u23CE</span>";
    const std::string placeholder = "<span class=\"ph\">@ID_FLOW@</span>";
    const std::string english = "Flow &lt;T1&gt; &amp; &quot;x&quot;, &#39;y&#39;" + sep + placeholder + "\u00B0C";
    const std::string untranslated =
        "<td lang=\"en\" class=\"untranslated\" title=\"not translated yet: the English text is used\">" +
        english + "</td>";
    std::string row = "<tr><td>2</td><td>TXT_FLOW</td>";
    // Only Russian has a translation of text 2, so the six languages besides it and English show
    // the English text, marked as untranslated.
    for (size_t language = 0; language < kLanguageCount; ++language) {
        row += language == kEn   ? "<td lang=\"en\">" + english + "</td>"
               : language == kRu ? "<td lang=\"ru\">\u041F\u043E\u0434\u0430\u0447\u0430 &lt;" + sep +
                                       placeholder + "\u00B0C</td>"
                                 : untranslated;
    }
    EXPECT_EQ(LineWith(html, "<td>TXT_FLOW</td>"), row + "</tr>");

    EXPECT_NE(LineWith(html, "<td>TXT_MENU</td>").find("<td lang=\"de\">Men\u00FC</td>"), std::string::npos);
    // An empty English text has nothing to fall back on, so all eight cells, English included, are
    // marked empty and not untranslated.
    const std::string empty = LineWith(html, "<td>TXT_UNUSED</td>");
    const std::string emptyCell = "<td class=\"empty\" title=\"empty text\">\u2205</td>";
    std::string emptyCells;
    for (size_t language = 0; language < kLanguageCount; ++language) {
        emptyCells += emptyCell;
    }
    EXPECT_EQ(empty, "<tr><td>1</td><td>TXT_UNUSED</td>" + emptyCells + "</tr>");
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<th lang=\"cs\">cs \u010Ce\u0161tina</th>"), std::string::npos);
}

TEST(TextTable, CsvQuotesFieldsAndLeavesUntranslatedCellsEmpty)
{
    TinyTexts texts;
    // The PO escape becomes a real line break, which forces the CSV field into quotes. Inside them
    // it stays a bare LF, while the records end in CR LF.
    texts.english[0] = "Line one\\nline two";
    texts.translations[{kDe, 0}] = "Men\u00FC";
    Diagnostics diag;
    const std::string csv = TextTableCsv(texts.Read(diag));
    ASSERT_TRUE(diag.Ok()) << diag.errors[0];
    // Quotes within the field are doubled, and the separator stays as the two characters backslash
    // and r. The text appears in the English column alone: CSV leaves untranslated cells blank
    // where HTML shows the English text.
    const std::string flow = "\"Flow <T1> & \"\"x\"\", 'y'\\r@ID_FLOW@\u00B0C\"";
    EXPECT_EQ(csv,
              "id,name,sv,de,en,fr,it,ru,pl,cs\r\n"
              "0,TXT_MENU,,Men\u00FC,\"Line one\nline two\",,,,,\r\n"
              "1,TXT_UNUSED,,,,,,,,\r\n"
              "2,TXT_FLOW,,," + flow + ",,,,,\r\n");
}

TEST(TextTable, TextsThatAreNotUtf8AreRefused)
{
    TinyTexts texts;
    texts.translations[{kDe, 0}] = "Men\xFC";
    Diagnostics diag;
    texts.Read(diag);
    EXPECT_EQ(diag.errors, std::vector<std::string>{"de.po:4: TXT_MENU is not valid UTF-8"});
}

}  // namespace
