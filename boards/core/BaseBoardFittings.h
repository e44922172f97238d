// The base I/O boards each board configuration is fitted with: the variant, address and preset
// inputs of each board, and how a board core takes them. The desktop's board panels and the
// headless long run fit their boards from this one table.
#pragma once

#include <cstdint>
#include <vector>

#include "BigBaseBoard.h"

// Slider positions of Ai1.. (tenths of a degree; the sliders beyond `sliders` keep theirs) and
// the digital inputs switched on (bit n for Di n + 1).
struct BaseBoardPreset {
    int16_t positions[BigBaseBoard::TEMPERATURE_INPUTS];
    int sliders;
    uint16_t inputsOn;
};

// One base board of the configurations in `configurations` (bit c for configuration c), with the
// name and caption of the box the desktop shows it in.
struct BaseBoardFitting {
    uint16_t configurations;
    const char* name;
    const char* caption;
    int variant;
    int address;
    const BaseBoardPreset* preset;
    const char* label16 = nullptr;  // the analog output's caption, where the configuration gives one
};

// The boards of `configuration`, left to right; none for a configuration without base boards
// (0, 255 or any unknown number).
std::vector<const BaseBoardFitting*> BaseBoardsOf(int configuration);

// A board core set up as the fitting says: address first (the real-estate variant takes its
// captions from it), then variant, sliders and digital inputs.
void FitBaseBoard(BigBaseBoard& board, const BaseBoardFitting& fitting);
