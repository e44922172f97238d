// From the text sources to the text database image and the firmware's C++.
#include "text_database.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "code_page.h"
#include "core/crc32.h"

namespace {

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

// Each variable's caption text is the text named after it, so that no other text is taken.
void CheckCaptionTexts(const std::vector<VariableCaption>& captions, const std::vector<std::string>& names,
                       Diagnostics& diag)
{
    for (const VariableCaption& caption : captions) {
        std::string wanted = "TXT_CAPTION_" + caption.variable;
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::toupper(c); });
        const std::string actual = caption.text < names.size() ? names[caption.text] : "no text";
        if (actual != wanted) {
            diag.Add(caption.variable,
                     "caption text " + std::to_string(caption.text) + " is " + actual + ", not " + wanted);
        }
    }
}

}  // namespace

TextDatabase GenerateTextDatabase(const TextSources& sources, Diagnostics& diag)
{
    TextDatabase database;
    database.names = ReadIdTable(sources.idTable, diag);
    if (!diag.Ok()) {
        return {};
    }
    CheckCaptionTexts(sources.variables.captions, database.names, diag);
    const LanguageTexts sourceTexts = ReadLanguages(sources.languages, database.names, diag);
    const std::vector<SourceText>& english = sourceTexts[kEnglish];
    std::array<std::vector<std::string>, kLanguageCount> encoded;
    std::array<std::string, kLanguageCount> names;
    for (size_t language = 0; language < kLanguageCount; ++language) {
        const LanguageInfo& info = kLanguages[language];
        const SourceFile& file = sources.languages[language];
        const std::vector<SourceText>& texts = sourceTexts[language];
        encoded[language].resize(kTextCount);
        for (size_t id = 0; id < texts.size(); ++id) {
            const std::string where = file.name + ":" + std::to_string(texts[id].line) + ": " +
                                      database.names[id] + " (" + std::to_string(id) + ")";
            if (texts[id].line != 0 && english[id].line != 0 && texts[id].msgid != english[id].msgid) {
                diag.Add(where, "msgid differs from the English file's");
            }
            std::string error;
            const auto bytes = EncodeText(texts[id].utf8, info.codePage, sources.variables.ids, error);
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
    if (database.image.size() > kMaxImageSize) {
        diag.Add("texts", std::to_string(database.image.size()) + " bytes of text database, more than the " +
                              std::to_string(kMaxImageSize) + " the flash holds");
        return {};
    }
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
