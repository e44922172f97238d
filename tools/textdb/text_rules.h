// Turning a source text into the bytes the controller stores, and the rules every stored text
// keeps so that every screen can show it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "languages.h"

using VariableIds = std::map<std::string, uint16_t>;  // "ID_<NAME>" -> variable ID

inline constexpr char kCaptionSeparator[] = "\\r";  // between caption and value: backslash and r
constexpr unsigned kMaxTextBytes = 99;  // what TEXT_GetString hands out, placeholders 4 bytes each

// Encodes a UTF-8 source text into its code page, resolving the placeholders "@ID_<NAME>@"
// (a variable) and "@DYN:<n>@" (dynamic text n) into '@', the 16-bit value LE, '@'.
// On failure the error says why; nothing is returned.
std::optional<std::string> EncodeText(const std::string& utf8, CodePage page, const VariableIds& variables,
                                      std::string& error);

// The rules one encoded text keeps on its own; one line per broken rule.
std::vector<std::string> CheckText(const std::string& bytes, CodePage page);

// The rules the eight languages of one text keep together; one line per broken rule.
std::vector<std::string> CheckAcrossLanguages(const std::array<std::string, kLanguageCount>& bytes);
