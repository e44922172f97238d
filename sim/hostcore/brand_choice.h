// The brand of the controller's straps as the menu chooses it: the menu's items, the brand a
// start gives the straps, and what the user is told when a choice differs from that brand. A
// brand chosen is the controller's at once; its factory settings replace the stored ones at the
// controller's next power-up, and a start keeps the brand of the stored settings.
#pragma once

#include <QString>

#include <array>
#include <optional>

#include "core/value_codes.h"

struct BrandItem {
    const char* name;     // the menu item
    const char* caption;  // also the brand's name in what the user is told
    int brand;            // UI_BRAND; 0 for "None", which leaves UI_BRAND as it is
};

constexpr std::array<BrandItem, 4> BRAND_ITEMS = {{
    {"UI_Qzo", "Qzo", BRAND_QZO},
    {"UI_Morvane", "Morvane", BRAND_MORVANE},
    {"UI_Halvorn", "Halvorn", BRAND_HALVORN},
    {"None2", "None", BRAND_NONE},
}};

struct StartBrand {
    int brand;
    bool ofStoredSettings;  // else the standard set-up's, where the images hold no settings of a brand
};

// The brand the program starts with if it is started now: the brand the stored settings belong
// to, so that a start never replaces them, else `standardBrand` (a new folder). Read from the
// images where the controller keeps them loaded, else from the image files.
StartBrand BrandAtStart(int standardBrand);

// What the user is told when a choice in the menu changes the controller's brand from `before`
// to `chosen`, given the brand a start would take: when the chosen brand's settings come and
// what a start before then does, or, back at the start's brand, that the earlier choice is
// dropped. Nothing when the brand stays as it was.
std::optional<QString> BrandChoiceNotice(int before, int chosen, StartBrand start);
