// The extra-board cards: their kinds, the eight slots they fill without gaps, their numbers and
// names, and where each card and the cards' window go as cards are added, closed, collapsed and
// restored. No widgets: the window mirrors what this computes.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board_configurations.h"

struct CardKind {
    const char* itemName;     // the menu item, "Extrashunt1" and so on
    const char* itemCaption;  // its caption; Ctrl+Alt+1.. in table order
    const char* baseName;     // the card's name is this followed by its number
    const char* baseCaption;  // likewise its caption
    BoardKind board;
    bool startsOnBus;
};

// The seven kinds, in the order of the menu.
extern const std::array<CardKind, 7> CARD_KINDS;

// The kind of card a settings file's slot entry names: a kind's base name followed by a card
// number 0..7, whatever the slot; none for anything else ("No Card", "0").
const CardKind* CardKindOfEntry(const QString& entry);

// The VYR card fitted to the plant: its variant, the inputs switched on (bit n for Di n + 1), the
// third slider, and its address.
struct VyrCardSetup {
    int variant;
    uint16_t inputsOn;
    int ai3;
    int address;
};
struct PlantBoards {
    int configuration;
    bool softStarter1;  // KDM4471_1_CONNECTED
    bool liquidWater1;  // IOB37702_1_LW_CONNECTED
    bool liquidWater2;
    bool compressor1;   // IOB37702_1_AW_COMP_CONNECTED
    bool compressor2;
};
VyrCardSetup FitVyrCard(const PlantBoards& plant);
// The VYR card's sliders after its variant is applied: Ai1, Ai2, then Ai4..Ai9.
extern const std::array<int, 9> VYR_CARD_SLIDERS;

class CardRow {
public:
    static constexpr int SLOTS = 8;
    // The cards' window as it is designed, before any card sizes it.
    static constexpr QSize DESIGN_CLIENT_SIZE{383, 243};
    // Collapsed, row n of the cards stands at n times this.
    static constexpr int COLLAPSED_TOP = 85;
    static constexpr int COLLAPSED_HEIGHT = 84;

    struct Card {
        const CardKind* kind;
        int number;
        QRect bounds;    // where it shows: its place, or its row's strip while collapsed
        QRect laidOut;   // its place among the cards at its whole size
    };

    // A card of `kind` as large as `size` into the first empty slot, placed after the others,
    // wrapping to a new row where the screen (its whole width) ends; the window then holds
    // every card. Returns its slot; none when all eight slots are taken.
    std::optional<int> Add(const CardKind& kind, QSize size, int screenWidth);
    // Closes the card of that number; the later cards move down a slot and all are laid out
    // again. False when no card has the number.
    bool Remove(int number, int screenWidth);
    // Shrinks every card to a strip, each row of cards to a place of its own, or gives each card
    // back its place. Cards added or closed while collapsed take their places among the others,
    // so that every card comes back whole and none covers another.
    void ToggleCollapsed();

    const std::vector<Card>& Cards() const { return cards; }
    bool Collapsed() const { return collapsed; }
    QSize ClientSize() const { return clientSize; }

    static QString Name(const Card& card);
    static QString Caption(const Card& card);

private:
    int LowestFreeNumber() const;
    // Each card shows at its place, or collapsed in the strip of its row.
    void ShowCards();
    // The window reaches to the right of the widest row and down to the lowest card.
    void FitToCards();

    std::vector<Card> cards;
    bool collapsed = false;
    QSize clientSize = DESIGN_CLIENT_SIZE;
};
