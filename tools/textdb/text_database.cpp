// From the text sources to the text database image and the firmware's C++.
#include "text_database.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "code_page.h"
#include "core/crc32.h"
#include "po_reader.h"

namespace {

struct Row {
    std::string first;
    std::string second;
    int line;
};

// The first two tab-separated fields of every row that is not blank or a '#' comment.
std::vector<Row> ReadRows(const SourceFile& file)
{
    std::vector<Row> rows;
    std::istringstream in(file.content);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t tab = line.find('\t');
        const size_t end = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
        rows.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1, end - tab - 1), number});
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

std::vector<std::string> ReadIdTable(const SourceFile& file, Diagnostics& diag)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Row& row : ReadRows(file)) {
        const std::string where = file.name + ":" + std::to_string(row.line);
        const auto id = ParseNumber(row.first);
        if (!id || *id != names.size()) {
            diag.Add(where, "ID '" + row.first + "' where " + std::to_string(names.size()) + " comes next");
        } else if (!IsConstantName(row.second)) {
            diag.Add(where, "'" + row.second + "' is not a TXT_ name of capitals, digits and '_'");
        } else if (!seen.insert(row.second).second) {
            diag.Add(where, row.second + " is named twice");
        }
        names.push_back(row.second);
    }
    if (names.size() != kTextCount) {
        diag.Add(file.name, std::to_string(names.size()) + " texts where " + std::to_string(kTextCount) + " belong");
    }
    return names;
}

struct SourceText {
    std::string utf8;
    int line = 0;  // 0: missing
};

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
        text = {entry.msgstr.empty() ? entry.msgid : entry.msgstr, entry.line};
    }
    for (const auto& [name, id] : ids) {
        if (texts[id].line == 0) {
            diag.Add(file.name, name + " is missing");
        }
    }
    return texts;
}

void PutWord(std::vector<uint8_t>& image, size_t offset, uint32_t value)
{
    for (int k = 0; k < 4; ++k) {
        image[offset + k] = static_cast<uint8_t>(value >> (8 * k));
    }
}

// The string pool: each distinct text once, zero-terminated.
class Pool {
public:
    explicit Pool(std::vector<uint8_t>& image) : image(image) {}

    uint32_t Place(const std::string& text)
    {
        const auto found = offsets.find(text);
        if (found != offsets.end()) {
            return found->second;
        }
        const uint32_t offset = static_cast<uint32_t>(image.size());
        image.insert(image.end(), text.begin(), text.end());
        image.push_back(0);
        offsets.emplace(text, offset);
        return offset;
    }

private:
    std::vector<uint8_t>& image;
    std::map<std::string, uint32_t> offsets;
};

std::vector<uint8_t> BuildImage(const std::array<std::vector<std::string>, kLanguageCount>& encoded,
                                const std::array<std::string, kLanguageCount>& names)
{
    std::vector<uint8_t> image(kPoolOffset, 0);
    image[0] = static_cast<uint8_t>(kLanguageCount);
    Pool pool(image);
    for (size_t language = 0; language < kLanguageCount; ++language) {
        const uint32_t table = kTablesOffset + language * kTableSize;
        PutWord(image, kLanguageEntriesOffset + 8 * language, table);
        for (size_t id = 0; id < kTextCount; ++id) {
            PutWord(image, table + 4 * id, pool.Place(encoded[language][id]));
        }
    }
    for (size_t language = 0; language < kLanguageCount; ++language) {
        PutWord(image, kLanguageEntriesOffset + 8 * language + 4, pool.Place(names[language]));
    }
    const uint32_t crc = CRC32_Compute(image.data(), image.size());
    image.resize(image.size() + 4);
    PutWord(image, image.size() - 4, crc);
    return image;
}

std::string EncodeLanguageName(const LanguageInfo& language, Diagnostics& diag)
{
    std::string error;
    const auto name = EncodeText(language.name, language.codePage, {}, error);
    if (!name) {
        diag.Add(language.code, "language name: " + error);
        return {};
    }
    return *name;
}

}  // namespace

VariableIds ReadVariableIds(const SourceFile& file, Diagnostics& diag)
{
    VariableIds ids;
    for (const Row& row : ReadRows(file)) {
        const auto id = ParseNumber(row.first);
        if (!id) {
            continue;  // a heading row
        }
        if (*id >= 0x8000 || row.second.empty()) {
            diag.Add(file.name + ":" + std::to_string(row.line), "not a variable ID and name");
            continue;
        }
        ids["ID_" + row.second] = static_cast<uint16_t>(*id);
    }
    return ids;
}

TextDatabase GenerateTextDatabase(const TextSources& sources, Diagnostics& diag)
{
    TextDatabase database;
    database.names = ReadIdTable(sources.idTable, diag);
    if (!diag.Ok()) {
        return {};
    }
    std::map<std::string, size_t> ids;
    for (size_t id = 0; id < database.names.size(); ++id) {
        ids.emplace(database.names[id], id);
    }
    std::array<std::vector<std::string>, kLanguageCount> encoded;
    std::array<std::string, kLanguageCount> names;
    for (size_t language = 0; language < kLanguageCount; ++language) {
        const LanguageInfo& info = kLanguages[language];
        const SourceFile& file = sources.languages[language];
        const std::vector<SourceText> texts = ReadLanguage(file, ids, diag);
        encoded[language].resize(kTextCount);
        for (size_t id = 0; id < texts.size(); ++id) {
            const std::string where = file.name + ":" + std::to_string(texts[id].line) + ": " +
                                      database.names[id] + " (" + std::to_string(id) + ")";
            std::string error;
            const auto bytes = EncodeText(texts[id].utf8, info.codePage, sources.variables, error);
            if (!bytes) {
                diag.Add(where, error);
                continue;
            }
            for (const std::string& problem : CheckText(*bytes, info.codePage)) {
                diag.Add(where, problem);
            }
            encoded[language][id] = *bytes;
        }
        names[language] = EncodeLanguageName(info, diag);
    }
    if (!diag.Ok()) {
        return {};
    }
    for (size_t id = 0; id < kTextCount; ++id) {
        std::array<std::string, kLanguageCount> texts;
        for (size_t language = 0; language < kLanguageCount; ++language) {
            texts[language] = encoded[language][id];
        }
        for (const std::string& problem : CheckAcrossLanguages(texts)) {
            diag.Add(database.names[id] + " (" + std::to_string(id) + ")", problem);
        }
    }
    if (!diag.Ok()) {
        return {};
    }
    database.image = BuildImage(encoded, names);
    return database;
}

std::string TextIdsHeader(const std::vector<std::string>& names)
{
    std::string out =
        "// The IDs of the texts of the text database. Generated from firmware/data/texts; do not edit.\n"
        "#pragma once\n\n#include <cstdint>\n\nenum : uint16_t {\n";
    for (size_t id = 0; id < names.size(); ++id) {
        out += "    " + names[id] + " = " + std::to_string(id) + ",\n";
    }
    out += "};\n";
    return out;
}

std::string TextImageSource(const std::vector<uint8_t>& image)
{
    std::string out =
        "// The text database image built into the firmware. Generated from firmware/data/texts; do not edit.\n"
        "#include \"core/text_image.h\"\n\n"
        "const uint32_t TEXT_image_size = " + std::to_string(image.size()) + ";\n"
        "// One spare byte for the string literal's terminator.\n"
        "const uint8_t TEXT_image[" + std::to_string(image.size() + 1) + "] =\n";
    constexpr size_t kBytesPerLine = 64;
    for (size_t start = 0; start < image.size(); start += kBytesPerLine) {
        out += "    \"";
        for (size_t i = start; i < image.size() && i < start + kBytesPerLine; ++i) {
            const uint8_t byte = image[i];
            if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
                out += static_cast<char>(byte);
            } else {
                char octal[5];
                octal[0] = '\\';
                octal[1] = static_cast<char>('0' + (byte >> 6));
                octal[2] = static_cast<char>('0' + ((byte >> 3) & 7));
                octal[3] = static_cast<char>('0' + (byte & 7));
                octal[4] = 0;
                out += octal;
            }
        }
        out += "\"\n";
    }
    out += "    ;\n";
    return out;
}
