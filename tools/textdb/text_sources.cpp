// Reading the text sources: the ID table, the PO files by ID and the variable catalogue.
#include "text_sources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "po_reader.h"

namespace {

struct Row {
    std::vector<std::string> fields;  // tab-separated
    int line;

    const std::string& Field(size_t index) const
    {
        static const std::string kNone;
        return index < fields.size() ? fields[index] : kNone;
    }
};

// Every row that is not blank or a '#' comment.
std::vector<Row> ReadRows(const SourceFile& file)
{
    std::vector<Row> rows;
    std::istringstream in(file.content);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Row row{{}, number};
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            row.fields.push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

std::optional<unsigned> ParseNumber(const std::string& text)
{
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool IsConstantName(const std::string& name)
{
    if (name.size() <= 4 || name.compare(0, 4, "TXT_") != 0) {
        return false;
    }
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
        const auto id = ids.find(entry.context);
        if (id == ids.end()) {
            diag.Add(where, "unknown text '" + entry.context + "'");
            continue;
        }
        SourceText& text = texts[id->second];
        if (text.line != 0) {
            diag.Add(where, entry.context + " given twice (first on line " + std::to_string(text.line) + ")");
            continue;
        }
        text = {entry.msgstr.empty() ? entry.msgid : entry.msgstr, entry.msgid, entry.line, !entry.msgstr.empty()};
    }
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

bool ReadSourceFile(const std::string& path, SourceFile& file)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    file = {path, content.str()};
    return static_cast<bool>(in);
}

bool ReadTextFolder(const std::string& folder, TextSources& sources)
{
    bool read = ReadSourceFile(folder + "/ids.tsv", sources.idTable);
    for (size_t language = 0; language < kLanguageCount; ++language) {
        read = ReadSourceFile(folder + "/" + kLanguages[language].code + ".po", sources.languages[language]) && read;
    }
    return read;
}

std::vector<std::string> ReadIdTable(const SourceFile& file, Diagnostics& diag)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Row& row : ReadRows(file)) {
        const std::string where = file.name + ":" + std::to_string(row.line);
        const std::string& name = row.Field(1);
        const auto id = ParseNumber(row.Field(0));
        if (!id || *id != names.size()) {
            diag.Add(where, "ID '" + row.Field(0) + "' where " + std::to_string(names.size()) + " comes next");
        } else if (!IsConstantName(name)) {
            diag.Add(where, "'" + name + "' is not a TXT_ name of capitals, digits and '_'");
        } else if (!seen.insert(name).second) {
            diag.Add(where, name + " is named twice");
        }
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
    size_t captionColumn = 0;  // none
    for (const Row& row : ReadRows(file)) {
        const auto id = ParseNumber(row.Field(0));
        if (!id) {
            // The heading row names the columns.
            const auto found = std::find(row.fields.begin(), row.fields.end(), "caption_text");
            captionColumn = found == row.fields.end() ? 0 : static_cast<size_t>(found - row.fields.begin());
            continue;
        }
        const std::string& name = row.Field(1);
        const auto caption = captionColumn == 0 ? std::nullopt : ParseNumber(row.Field(captionColumn));
        if (*id >= 0x8000 || name.empty() || (captionColumn != 0 && !caption)) {
            diag.Add(file.name + ":" + std::to_string(row.line), "not a variable ID, name and caption text");
            continue;
        }
        catalogue.ids["ID_" + name] = static_cast<uint16_t>(*id);
        if (caption) {
            catalogue.captions.push_back({name, *caption});
        }
    }
    return catalogue;
}
