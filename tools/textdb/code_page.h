// UTF-8 decoding and encoding into the single-byte code pages of the languages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "languages.h"

// The code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(const std::string& text);

// The byte of a code point in a code page; nullopt when the code page has no such character
// or the character is a control character no screen can show.
std::optional<unsigned char> EncodeChar(char32_t codePoint, CodePage page);

// The character a byte stands for in a code page; nullopt for control and unassigned bytes.
std::optional<char32_t> DecodeByte(unsigned char byte, CodePage page);

// "U+00E9 'é'": how an error names a character.
std::string DescribeChar(char32_t codePoint);
