// The captions of the base board's 32 labels: the form's own, and the set each variant shows.
#pragma once

#include <optional>
#include <string_view>

// The labels top to bottom: the twelve relays and the analog output, the ten digital inputs,
// the nine temperatures.
constexpr int BIGBASE_LABELS = 32;
constexpr int BIGBASE_ANALOG_OUTPUT_LABEL = 12;
constexpr int BIGBASE_FIRST_DIGITAL_LABEL = 13;
constexpr int BIGBASE_FIRST_TEMPERATURE_LABEL = 23;

// Set 0 is the form's own captions; the variants' sets follow.
constexpr int BIGBASE_FORM_CAPTIONS = 0;
constexpr int BIGBASE_CAPTION_SETS = 12;

// The caption of `label` in `set`, UTF-8; empty for a blank label.
const char* BigBaseCaption(int set, int label);

// The set variant `item` shows; the real-estate variant has one per address text "0".."3".
// Nothing when the variant or that text has no set: the captions stay as they are.
std::optional<int> BigBaseCaptionSet(int item, std::string_view addressText);
