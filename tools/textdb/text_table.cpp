// The review table of the texts as HTML and CSV.
#include "text_table.h"

#include <algorithm>
#include <iterator>

#include "code_page.h"

namespace {

// Gathers the texts of all languages into one table and renders it as an HTML page or as CSV.
// ReadTextTable fills the table and reports invalid UTF-8; the two renderers only read it, so they
// can run in either order. For HTML, a text goes through CellHtml, which picks the kind of cell,
// then TextHtml, which splits out separators and placeholders, and EscapeHtml, which every piece
// of text passes last. For CSV, names and texts go through CsvField. The page shows the English
// text where a translation is lacking, while the CSV leaves that field empty.
std::string EscapeHtml(const std::string& text)
{
    struct Entity {
        char c;
        const char* replacement;
    };
    // Each source character is looked up once and the output is not scanned again, so the '&' of a
    // new entity is not escaped twice: "<&" becomes "&lt;&amp;". Bytes of multi-byte UTF-8
    // characters match no entry and pass unchanged.
    static constexpr Entity kEntities[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"},
    };
    std::string out;
    for (char c : text) {
        const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                         [c](const Entity& candidate) { return candidate.c == c; });
        out += entity == std::end(kEntities) ? std::string(1, c) : std::string(entity->replacement);
    }
    return out;
}

// A text as HTML: escaped, with the separator as a symbol and each placeholder marked.
std::string TextHtml(const std::string& text)
{
    std::string out;
    size_t plain = 0;  // start of the run of plain text not yet written
    const auto flush = [&](size_t end) { out += EscapeHtml(text.substr(plain, end - plain)); };
    // With "Temp\r@ID_T@ C", \r being two characters, i = 4 writes "Temp" and the symbol and moves
    // to 6. There close is 11, so "@ID_T@" is marked and i becomes 12; the last flush writes " C".
    for (size_t i = 0; i < text.size();) {
        // An '@' with no second '@' after it has no close and stays plain text, as in "a@b".
        const size_t close = text[i] == '@' ? text.find('@', i + 1) : std::string::npos;
        // On the last character compare sees only one character, which cannot equal the two of the
        // separator.
        if (text.compare(i, 2, kCaptionSeparator) == 0) {
            flush(i);
            out += "<span class=\"sep\" title=\"caption/value separator\">\u23CE</span>";
            plain = i += 2;
        } else if (close != std::string::npos) {
            flush(i);
            out += "<span class=\"ph\">" + EscapeHtml(text.substr(i, close + 1 - i)) + "</span>";
            plain = i = close + 1;
        } else {
            ++i;
        }
    }
    // Writes what follows the last mark, or the whole text when it has none.
    flush(text.size());
    return out;
}

std::string CellHtml(const SourceText& text, size_t language)
{
    // A text not translated yet is English, so its cell is tagged as English and not as the
    // column's language.
    const std::string lang = std::string(" lang=\"") + kLanguages[text.translated ? language : kEnglish].code + "\"";
    // This must come before the test of `translated`: utf8 is empty only when msgstr was empty
    // too, so an empty text always counts as untranslated and would get that style instead.
    if (text.utf8.empty()) {
        return "<td class=\"empty\" title=\"empty text\">\u2205</td>";
    }
    if (!text.translated) {
        return "<td" + lang + " class=\"untranslated\" title=\"not translated yet: the English text is used\">" +
               TextHtml(text.utf8) + "</td>";
    }
    return "<td" + lang + ">" + TextHtml(text.utf8) + "</td>";
}

// Ends inside the open header row; TextTableHtml adds the language headings and closes the row.
// The class names must match those TextHtml and CellHtml write, and nth-child(2) relies on the
// name being the second column.
constexpr char kHtmlHead[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Orvo 100 texts</title>
<style>
body { font-family: sans-serif; font-size: 13px; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 2px 4px; vertical-align: top; }
thead th { position: sticky; top: 0; background: #eee; }
td:nth-child(2) { font-family: monospace; }
.sep { color: #c00; font-weight: bold; }
.ph { color: #06c; font-family: monospace; }
.empty { color: #999; text-align: center; }
.untranslated { color: #888; font-style: italic; }
</style>
</head>
<body>
<h1>Texts of the controller</h1>
<p>Made from firmware/data/texts at build time.
<span class="sep">&#x23CE;</span> separates caption and value;
<span class="ph">@NAME@</span> is a placeholder the controller fills in;
<span class="empty">&#x2205;</span> is an empty text;
<span class="untranslated">grey italics</span> mark a text not translated yet (the English text is used).</p>
<table>
<thead><tr><th>ID</th><th>Name</th>)";

// Quotes a field only when it holds a comma, a quote or a real line break, and doubles the quotes
// inside: 5", long becomes "5"", long". The caption separator is a backslash and an r, so it does
// not cause quoting.
std::string CsvField(const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (char c : field) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

}  // namespace

TextTable ReadTextTable(std::vector<std::string> names, const std::array<SourceFile, kLanguageCount>& files,
                        Diagnostics& diag)
{
    TextTable table;
    table.names = std::move(names);
    // Uses table.names because `names` has been moved from by now.
    table.texts = ReadLanguages(files, table.names, diag);
    for (size_t language = 0; language < kLanguageCount; ++language) {
        for (size_t id = 0; id < table.names.size(); ++id) {
            const SourceText& text = table.texts[language][id];
            if (!DecodeUtf8(text.utf8)) {
                diag.Add(files[language].name + ":" + std::to_string(text.line),
                         table.names[id] + " is not valid UTF-8");
            }
        }
    }
    return table;
}

std::string TextTableHtml(const TextTable& table)
{
    std::string out = kHtmlHead;
    // Headings follow kLanguages, and the cells below are indexed in the same order, so both loops
    // must keep to it.
    for (const LanguageInfo& language : kLanguages) {
        out += std::string("<th lang=\"") + language.code + "\">" + EscapeHtml(language.name) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (size_t id = 0; id < table.names.size(); ++id) {
        out += "<tr><td>" + std::to_string(id) + "</td><td>" + EscapeHtml(table.names[id]) + "</td>";
        for (size_t language = 0; language < kLanguageCount; ++language) {
            out += CellHtml(table.texts[language][id], language);
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n</body>\n</html>\n";
    return out;
}

std::string TextTableCsv(const TextTable& table)
{
    std::string out = "id,name";
    for (const LanguageInfo& language : kLanguages) {
        out += std::string(",") + language.code;
    }
    out += "\r\n";
    for (size_t id = 0; id < table.names.size(); ++id) {
        out += std::to_string(id);
        out += ',';
        out += CsvField(table.names[id]);
        for (size_t language = 0; language < kLanguageCount; ++language) {
            const SourceText& text = table.texts[language][id];
            // The comma is written even when the field stays empty, so every row has as many
            // fields as the header.
            out += ',';
            out += CsvField(text.translated ? text.utf8 : "");
        }
        out += "\r\n";
    }
    return out;
}
