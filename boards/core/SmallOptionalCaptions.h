// The captions of the small optional board panel's labels Label4..Label24 for the four
// variants that relabel it.
#pragma once

constexpr int SMALLOPTIONAL_FIRST_LABEL = 4;  // Label4
constexpr int SMALLOPTIONAL_LABELS = 21;      // Label4..Label24
constexpr int SMALLOPTIONAL_CAPTION_SETS = 4; // the variants extra shunt, pool, heat source, cooling

// The caption of Label<number> for variant `item`, UTF-8; null where the variant leaves the
// label as it is (and for any label or item outside the table).
const char* SmallOptionalCaption(int item, int number);
