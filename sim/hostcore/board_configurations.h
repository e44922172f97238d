// The board configurations as data: per plant set-up the boxes of board panels beside the front
// panel (name, caption, board, variant, address, presets) and how they stand in columns and
// rows, and the calculator that places them from the panels' sizes and sizes the main window's
// client area to hold them. No widgets.
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The simulated boards that have a panel.
enum class BoardKind { BigBase, SmallOptional, KDM4471, KDM5238, SLN317C, IOBK27, FWR5238 };

// The panel's class name, "TIOB_BigBase" and so on.
const char* BoardClassName(BoardKind kind);

// The digital inputs of those numbers (1 for Di1) as a mask, bit n for Di n + 1.
constexpr uint16_t BoardInputs(std::initializer_list<int> numbers)
{
    uint16_t mask = 0;
    for (int number : numbers) {
        mask |= static_cast<uint16_t>(1u << (number - 1));
    }
    return mask;
}

// Positions of the sliders Ai1.. (the sliders beyond `sliders` keep theirs) and the digital
// inputs switched on (bit n for Di n + 1). `powerGuard` clears FWREnabled.
struct BoardPreset {
    std::array<int16_t, 9> positions;
    int sliders;
    uint16_t inputsOn;
    bool powerGuard = false;
};

// How the boxes of a configuration stand: one box by its name ("D" is the display's group
// box), or parts side by side (Across, top-aligned) or one under the other (Down, left-aligned),
// each part a gap from the one before. Built from the boxes' real sizes, parts never overlap.
struct Arrangement {
    enum class Flow { Box, Across, Down };

    // A box by its name, so that a list of parts reads as the names of the boxes.
    Arrangement(const char* box) : flow(Flow::Box), box(box) {}
    static Arrangement Across(std::vector<Arrangement> parts) { return {Flow::Across, std::move(parts)}; }
    static Arrangement Down(std::vector<Arrangement> parts) { return {Flow::Down, std::move(parts)}; }

    Flow flow;
    const char* box = nullptr;
    std::vector<Arrangement> parts;

private:
    Arrangement(Flow flow, std::vector<Arrangement> parts) : flow(flow), parts(std::move(parts)) {}
};

struct BoxLayout {
    const char* name;
    const char* caption;
    BoardKind kind;
    int variant;          // -1: the panel's own
    bool variantChange;   // the panel applies the variant (ComboBox1Change)
    int address;          // -1: the panel's own ("0")
    const BoardPreset* preset;
    const char* label16;  // the analog output's caption, or null
    int heightMargin;     // the box is the panel's height + this tall
};

struct BoardSetup {
    int number;
    const char* itemName;  // the menu item, "VVCE1" and so on
    const char* caption;
    std::vector<BoxLayout> boxes;  // in the order they are built
    Arrangement arrangement;       // where they stand, beside and below the display's box
};

constexpr int BOARD_CONFIGURATION_COUNT = 11;
constexpr int BOARD_CONFIGURATION_NONE = 255;

// The configurations 0..10 in order.
const std::vector<BoardSetup>& BoardConfigurations();
// The configuration of that number; null for any other number.
const BoardSetup* FindBoardConfiguration(int number);

// Where a panel sits in its box, and how much wider than the panel a box is.
constexpr QPoint BOX_PANEL_PLACE{3, 14};
constexpr int BOX_WIDTH_MARGIN = 6;
constexpr int BOX_HEIGHT_MARGIN = 16;
// Between two boxes, and between the last box and the client area's edge.
constexpr int BOX_GAP = 2;

struct PlacedBox {
    const BoxLayout* entry;
    QRect bounds;
};
struct ConfigurationLayout {
    std::vector<PlacedBox> boxes;  // in the order they are built
    QSize clientSize;              // what holds the display's box and every box
};

// The boxes of `configuration` arranged from the display's group box `display` on, each as
// large as its panel (`panelSize`) and its margins.
ConfigurationLayout LayOutConfiguration(const BoardSetup& configuration, QRect display,
                                        const std::function<QSize(BoardKind)>& panelSize);
// "None": no boxes, the client area just holds the display.
QSize ClientSizeWithoutBoards(QRect display);
