// The eight languages of the text database in image order, with their single-byte code pages.
#pragma once

#include <array>
#include <cstddef>

enum class CodePage { Latin1, Latin2, Cyrillic1251 };

struct CodePageInfo {
    const char* converterName;  // as the C library's converters know it
    const char* name;           // as errors name it
};

// By CodePage.
inline constexpr CodePageInfo kCodePages[] = {
    {"ISO-8859-1", "ISO 8859-1"},
    {"ISO-8859-2", "ISO 8859-2"},
    {"CP1251", "Windows-1251"},
};

inline constexpr const CodePageInfo& InfoOf(CodePage page) { return kCodePages[static_cast<int>(page)]; }

struct LanguageInfo {
    const char* code;  // ISO 639-1, also the PO file's base name
    const char* name;  // name string as stored: code, a blank, the language's own name (UTF-8 here)
    CodePage codePage;
};

inline constexpr std::array<LanguageInfo, 8> kLanguages = {{
    {"sv", "sv Svenska", CodePage::Latin1},
    {"de", "de Deutsch", CodePage::Latin1},
    {"en", "en English", CodePage::Latin1},
    {"fr", "fr Fran\u00E7ais", CodePage::Latin1},
    {"it", "it Italiano", CodePage::Latin1},
    {"ru", "ru \u0420\u0443\u0441\u0441\u043A\u0438\u0439", CodePage::Cyrillic1251},
    {"pl", "pl Polski", CodePage::Latin2},
    {"cs", "cs \u010Ce\u0161tina", CodePage::Latin2},
}};

inline constexpr std::size_t kLanguageCount = kLanguages.size();
inline constexpr std::size_t kEnglish = 2;  // its msgid is the English text every language translates
inline constexpr std::size_t kTextCount = 3763;
