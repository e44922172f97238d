// The base boards of each board configuration, as a table.
#include "BaseBoardFittings.h"

#include <initializer_list>
#include <string>

namespace {

// Picks the base boards of a configuration from one constant table and applies a chosen row to a
// board core. BaseBoardsOf tests one bit of each row's mask and returns pointers into the table,
// which stay valid for the whole run and are not the caller's to free. FitBaseBoard then feeds the
// row's address, variant and preset to the board through the board's own change methods. Rows
// share presets, so editing a preset changes the boards of every row that points to it.
constexpr int CONFIGURATION_COUNT = 11;

// Di numbers count from 1 and bits from 0: Inputs({10}) gives 0x0200. A number must lie between 1
// and 16 to fit the mask; a repeated one changes nothing.
constexpr uint16_t Inputs(std::initializer_list<int> numbers)
{
    uint16_t mask = 0;
    for (int number : numbers) {
        mask |= static_cast<uint16_t>(1u << (number - 1));
    }
    return mask;
}

// Unlike Inputs, the number is the bit itself, without the step down by one: Configurations({7,
// 8}) gives 0x0180. Sixteen bits hold configurations 0 to 15.
constexpr uint16_t Configurations(std::initializer_list<int> numbers)
{
    uint16_t mask = 0;
    for (int number : numbers) {
        mask |= static_cast<uint16_t>(1u << number);
    }
    return mask;
}

// Sets bits 0, 1, 2, 5, 7 and 9, which is 0x02A7.
constexpr uint16_t HEAT_PUMP_INPUTS = Inputs({1, 2, 3, 6, 8, 10});

constexpr BaseBoardPreset LW_HEAT{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset LW_EXT{{317, -21, 497, 202, 503, 201, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset AW_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset AW_COMP_EXT{{0, 0, -50, 0, 750, 0, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset AW_COMP_FIXED{{781, 318, 250, 109, -54, 0, 250, 212, 100}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset AW_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, Inputs({10})};
// Only seven positions are listed and the slider count is 7, so the two zeros that fill up the
// array are not applied and Ai8 and Ai9 keep their positions.
constexpr BaseBoardPreset AW_HEAT_FIXED{{323, -51, 619, 201, 0, 318, 250}, 7, 0};
constexpr BaseBoardPreset RE_COMP_FIRST{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset RE_COMP_OTHER{{578, 588, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BaseBoardPreset RE_COMP_OTHER_EXT{{578, 588, 497, 497, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
// The positions of AW_COMP, but with Di10 off.
constexpr BaseBoardPreset AWRE_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, Inputs({1, 2, 3, 6, 8})};
constexpr BaseBoardPreset AWRE_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, 0};

// BaseBoardsOf keeps this order, so the rows of one configuration must stand left to right.
// Configuration 8 shares its first row with 7 and has its own second one, two boards in all, while
// 7 gets four. The variant is an index into BigBaseBoard::VARIANTS: 4 selects board type 33.
const BaseBoardFitting FITTINGS[] = {
    {Configurations({1}), "IOFrame1", "IOB37702 - Värmesystem", 0, 0, &LW_HEAT},
    {Configurations({2}), "IOFrame1", "IOB37702 - Värmesystem", 1, 0, &LW_EXT},
    {Configurations({3}), "IOFrame1", "IOB37702 - Värmesystem", 2, 0, &LW_HEAT},
    {Configurations({4}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP},
    {Configurations({4}), "IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, 0, &AW_HEAT},
    {Configurations({5}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP_EXT},
    {Configurations({5}), "IOFrame2", "IOB37702 - Värmesystem", 5, 0, &AW_HEAT, "SV1"},
    {Configurations({6}), "IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, 0, &AW_COMP_FIXED},
    {Configurations({6}), "IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, 0, &AW_HEAT_FIXED},
    {Configurations({7, 8}), "IOFrame0", "IOB37702 - Kompressor 1", 3, 0, &RE_COMP_FIRST},
    {Configurations({7}), "IOFrame1", "IOB37702 - Kompressor 2", 3, 1, &RE_COMP_OTHER},
    {Configurations({7}), "IOFrame2", "IOB37702 - Kompressor 3", 3, 2, &RE_COMP_OTHER},
    {Configurations({7}), "IOFrame3", "IOB37702 - Kompressor 4", 3, 3, &RE_COMP_OTHER},
    {Configurations({8}), "IOFrame1", "IOB37702 - Kompressor 2", 3, 1, &RE_COMP_OTHER_EXT},
    {Configurations({9, 10}), "IOFrame0", "IOB37702 - Kompressor 1", 7, 0, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame1", "IOB37702 - Kompressor 2", 7, 1, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame2", "IOB37702 - Kompressor 3", 7, 2, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame3", "IOB37702 - Kompressor 4", 7, 3, &AWRE_COMP},
    {Configurations({9, 10}), "IOFrame10", "IOB37702 - Värme 1", 8, 0, &AWRE_HEAT},
    {Configurations({9, 10}), "IOFrame11", "IOB37702 - Värme 2", 8, 1, &AWRE_HEAT},
};

}  // namespace

std::vector<const BaseBoardFitting*> BaseBoardsOf(int configuration)
{
    std::vector<const BaseBoardFitting*> boards;
    // Must come before the shift below, which is undefined for a negative count or one as wide as
    // the type. Configuration 0 passes and simply matches no row.
    if (configuration < 0 || configuration >= CONFIGURATION_COUNT) {
        return boards;
    }
    for (const BaseBoardFitting& fitting : FITTINGS) {
        // For the mask 0x0180, shifting by 8 leaves 1 and the row is taken; shifting by 9 leaves
        // 0.
        if (((fitting.configurations >> configuration) & 1) != 0) {
            boards.push_back(&fitting);
        }
    }
    return boards;
}

void FitBaseBoard(BigBaseBoard& board, const BaseBoardFitting& fitting)
{
    board.BoardAddressChange(std::to_string(fitting.address));
    board.ComboBox1Change(fitting.variant);
    for (int slider = 0; slider < fitting.preset->sliders; ++slider) {
        board.TrackBarChange(static_cast<uint16_t>(slider), fitting.preset->positions[slider]);
    }
    for (int input = 0; input < BigBaseBoard::DIGITAL_INPUTS; ++input) {
        // Every input is set, on or off, so nothing remains from an earlier fitting. Input 9 is
        // register 31 and takes bit 9, which is set in HEAT_PUMP_INPUTS.
        board.CheckBoxClick(static_cast<uint16_t>(BigBaseBoard::FIRST_DIGITAL_INPUT + input),
                            ((fitting.preset->inputsOn >> input) & 1) != 0);
    }
}
