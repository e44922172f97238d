// The board configurations as data: per plant set-up the boxes of board panels beside the front
// panel (name, caption, board, variant, address, presets, place) and the main window's client
// size, and the calculator that places them from the panels' sizes. No widgets.
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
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

// One term of a place or size: `factor` times an edge of a box named in the configuration, or
// of the display's group box when `box` is "D".
enum class Edge { Left, Top, Width, Height, Right, Bottom };
struct Term {
    const char* box;
    Edge edge;
    int factor = 1;
};
// A constant plus up to four terms; right and bottom are left + width and top + height.
struct Measure {
    int constant;
    std::array<Term, 4> terms{};
    int count = 0;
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
    Measure left;
    Measure top;
};

struct BoardSetup {
    int number;
    const char* itemName;  // the menu item, "VVCE1" and so on
    const char* caption;
    std::vector<BoxLayout> boxes;
    std::optional<Measure> clientWidth;  // none: the window keeps its size and scrolls
    std::optional<Measure> clientHeight;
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

struct PlacedBox {
    const BoxLayout* entry;
    QRect bounds;
};
struct ConfigurationLayout {
    std::vector<PlacedBox> boxes;      // in the order they are built
    std::optional<QSize> clientSize;   // none: the window keeps its size
};

// The boxes of `configuration` placed beside the display's group box `display`, each as large
// as its panel (`panelSize`) and its margins.
ConfigurationLayout LayOutConfiguration(const BoardSetup& configuration, QRect display,
                                        const std::function<QSize(BoardKind)>& panelSize);
// "None": no boxes, the client area just holds the display.
QSize ClientSizeWithoutBoards(QRect display);
