// Menu sources for the tests: the names they may use and the lines every source needs.
#pragma once

#include <string>
#include <vector>

#include "menu_compiler.h"

// The controller's own names, read from the catalogues in firmware/data.
const MenuNames& CatalogueNames();

// Test texts T0..T39 (IDs 3000..3039) besides the catalogue's names; the enumeration pairs
// P0A/P0B..P15A/P15B are texts 3 + 2n and 4 + 2n, as in the controller's menu.
constexpr uint16_t kFirstTestText = 3000;
MenuNames TestNames();

// The 16 caption rows followed by the body.
std::string WithCaptions(const std::string& body);

// Joins errors into one text for a failure message.
std::string Lines(const std::vector<std::string>& errors);
