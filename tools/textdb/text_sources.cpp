// Reading the text sources: the ID table, the PO files by ID and the variable catalogue.
#include "text_sources.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "catalogue.h"
#include "po_reader.h"
#include "tsv.h"

namespace {

// The rows of a table, its faults added to `diag`.
std::vector<tsv::Row> ReadRows(const SourceFile& file, const tsv::Layout& layout, Diagnostics& diag)
{
    // The result of Parse is not looked at: the reason for a failure is already in diag.errors.
    // The rows read before it are returned all the same, so a caller must go by diag and not by
    // the number of rows.
    tsv::Table table;
    tsv::Parse(file.name, file.content, layout, table, diag.errors);
    return table.rows;
}

// The whole field must be decimal digits that fit an unsigned: "12" gives 12, while "", "-1", " 1"
// and "12a" give nothing.
std::optional<unsigned> ParseNumber(const std::string& text)
{
    unsigned value = 0;
    if (!tsv::Number(text, value)) {
        return std::nullopt;
    }
    return value;
}

bool IsConstantName(const std::string& name)
{
    // "TXT_" alone has size 4 and is refused, so at least one character must follow the prefix.
    if (name.size() <= 4 || name.compare(0, 4, "TXT_") != 0) {
        return false;
    }
    // The loop covers the prefix again, which passes. Comparing with explicit ranges keeps the
    // check to ASCII, whatever the locale.
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// One language's texts by ID. A text not translated yet (empty msgstr) is its English msgid.
std::vector<SourceText> ReadLanguage(const SourceFile& file, const std::map<std::string, size_t>& ids,
                                     Diagnostics& diag)
{
    std::vector<SourceText> texts(ids.size());
    for (const PoEntry& entry : ReadPo(file.content, file.name, diag)) {
        const std::string where = file.name + ":" + std::to_string(entry.line);
        // An entry's context is looked up as its TXT_ name, so the order of entries in a PO file
        // does not matter.
        const auto id = ids.find(entry.context);
        if (id == ids.end()) {
            diag.Add(where, "unknown text '" + entry.context + "'");
            continue;
        }
        SourceText& text = texts[id->second];
        // A line other than 0 means an earlier entry has filled this place. That first entry is
        // kept and the repeat only reported.
        if (text.line != 0) {
            diag.Add(where, entry.context + " given twice (first on line " + std::to_string(text.line) + ")");
            continue;
        }
        // Once the fallback is applied, utf8 no longer shows where the text came from, so
        // `translated` records whether msgstr held anything.
        text = {entry.msgstr.empty() ? entry.msgid : entry.msgstr, entry.msgid, entry.line, !entry.msgstr.empty()};
    }
    // The map is sorted by name, so missing texts are reported in name order and not in ID order.
    for (const auto& [name, id] : ids) {
        if (texts[id].line == 0) {
            diag.Add(file.name, name + " is missing");
        }
    }
    return texts;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps line ends as the caller built them, such as the CR LF of the CSV, on
    // platforms that would translate them. An earlier file's content is dropped.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

bool ReadSourceFile(const std::string& path, SourceFile& file, Diagnostics& diag)
{
    // The name is set before reading and old content is cleared, so after a failure `file` still
    // names the path.
    file = {path, {}};
    std::string error;
    if (!tsv::ReadWholeFile(path, file.content, error)) {
        diag.errors.push_back(error);
        return false;
    }
    return true;
}

bool ReadTextFolder(const std::string& folder, TextSources& sources, Diagnostics& diag)
{
    bool read = ReadSourceFile(folder + "/ids.tsv", sources.idTable, diag);
    for (size_t language = 0; language < kLanguageCount; ++language) {
        // The call stands left of && on purpose: with `read` first, one unreadable file would stop
        // the later ones from being tried and reported.
        read = ReadSourceFile(folder + "/" + kLanguages[language].code + ".po", sources.languages[language], diag) &&
               read;
    }
    return read;
}

// A row's ID must equal the number of rows before it, so a name's index is its ID. Each row gets
// at most one error, the ID being checked first.
std::vector<std::string> ReadIdTable(const SourceFile& file, Diagnostics& diag)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const tsv::Row& row : ReadRows(file, {TEXT_ID_COLUMNS}, diag)) {
        const std::string where = file.name + ":" + std::to_string(row.line);
        const std::string& name = row[1];
        const auto id = ParseNumber(row[0]);
        if (!id || *id != names.size()) {
            diag.Add(where, "ID '" + row[0] + "' where " + std::to_string(names.size()) + " comes next");
        } else if (!IsConstantName(name)) {
            diag.Add(where, "'" + name + "' is not a TXT_ name of capitals, digits and '_'");
        } else if (!seen.insert(name).second) {
            diag.Add(where, name + " is named twice");
        }
        // A faulty row takes its place too, so IDs 0, 5, 2 give one error, for the 5. A row left
        // out shifts the rest: 0, 2, 3 gives errors for both 2 and 3.
        names.push_back(name);
    }
    if (names.size() != kTextCount) {
        diag.Add(file.name, std::to_string(names.size()) + " texts where " + std::to_string(kTextCount) + " belong");
    }
    return names;
}

LanguageTexts ReadLanguages(const std::array<SourceFile, kLanguageCount>& files,
                            const std::vector<std::string>& names, Diagnostics& diag)
{
    // The names are turned round into a name-to-ID map once, and every language is read against
    // it.
    std::map<std::string, size_t> ids;
    for (size_t id = 0; id < names.size(); ++id) {
        ids.emplace(names[id], id);
    }
    LanguageTexts texts;
    for (size_t language = 0; language < kLanguageCount; ++language) {
        texts[language] = ReadLanguage(files[language], ids, diag);
    }
    return texts;
}

VariableCatalogue ReadVariableCatalogue(const SourceFile& file, Diagnostics& diag)
{
    VariableCatalogue catalogue;
    const size_t captionColumn = VariableColumn("caption_text");
    for (const tsv::Row& row : ReadRows(file, {VARIABLE_COLUMNS}, diag)) {
        const auto id = ParseNumber(row[0]);
        const std::string& name = row[1];
        const auto caption = ParseNumber(row[captionColumn]);
        // IDs from 0 to 32767 pass, so the cast to uint16_t below loses nothing. A row failing
        // here enters neither the IDs nor the captions.
        if (!id || *id >= 0x8000 || name.empty() || !caption) {
            diag.Add(file.name + ":" + std::to_string(row.line), "not a variable ID, name and caption text");
            continue;
        }
        // The table has the bare name and placeholders use it with "ID_" in front: a row with ID
        // 12 and name SPEED is stored as "ID_SPEED" -> 12. The caption list keeps the bare name.
        catalogue.ids["ID_" + name] = static_cast<uint16_t>(*id);
        catalogue.captions.push_back({name, *caption});
    }
    return catalogue;
}
