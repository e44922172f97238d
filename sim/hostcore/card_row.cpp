// Where the extra-board cards go.
#include "card_row.h"

#include <algorithm>
#include <utility>

const std::array<CardKind, 7> CARD_KINDS = {{
    {"Extrashunt1", "ZD1/ZD2", "IOB2741", "IOB2741 - Lilla tillval - ", BoardKind::SmallOptional, false},
    {"Storavyrkortet1", "VYR", "IOB37702", "IOB37702 - Stora vyr - ", BoardKind::BigBase, false},
    {"IOBK271", "IOBK27", "IOK27", "IOBK27 - I/O kort - ", BoardKind::IOBK27, false},
    {"Mjukstyrningskort1", "KDM4471", "KDM4471", "KDM4471 - Mjukstyrningskort - ", BoardKind::KDM4471, false},
    {"KDM52381", "KDM5238", "KDM5238", "KDM5238 - Mjukstyrningskort - ", BoardKind::KDM5238, false},
    {"FWR52381", "FWR5238 Power guard", "FWR5238", "FWR5238 - Effektvaktskort - ", BoardKind::FWR5238, true},
    {"RumsgivareSLN317C1", "SLN317C Room sensor", "SLN317C", "SLN317C - Rumsgivare - ", BoardKind::SLN317C, false},
}};

const std::array<int, 9> VYR_CARD_SLIDERS = {317, -21, 0, 202, 781, 318, 250, 212, 100};

namespace {

constexpr int GAP = 2;
// The cards' window is this much wider than its widest row.
constexpr int WINDOW_WIDTH_MARGIN = 6;

bool IsLiquidWater(int configuration)
{
    static constexpr int LIQUID_WATER[] = {0, 1, 2, 3, 7, 8};
    return std::find(std::begin(LIQUID_WATER), std::end(LIQUID_WATER), configuration) != std::end(LIQUID_WATER);
}

// The tops of the rows the cards stand in, from the top down.
std::vector<int> RowTops(const std::vector<CardRow::Card>& cards)
{
    std::vector<int> tops;
    for (const CardRow::Card& card : cards) {
        tops.push_back(card.laidOut.y());
    }
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    return tops;
}

// Where a card of `size` goes after the cards placed before it: beside the last one, at its top
// (the first card at the top left), or, where the screen (its whole width) ends, in a new row at
// the left right below the lowest card, so that rows neither overlap nor leave a gap where an
// earlier row was taller.
QRect PlaceNext(const std::vector<CardRow::Card>& placed, QSize size, int screenWidth)
{
    if (placed.empty()) {
        return {QPoint(0, 0), size};
    }
    const QRect& last = placed.back().laidOut;
    const QPoint beside(last.x() + last.width() + GAP, last.y());
    if (screenWidth >= beside.x() + size.width()) {
        return {beside, size};
    }
    int bottom = 0;
    for (const CardRow::Card& card : placed) {
        bottom = std::max(bottom, card.laidOut.y() + card.laidOut.height());
    }
    return {QPoint(0, bottom + GAP), size};
}

}  // namespace

// An air/water plant gets the outdoor compressor board whether or not it has its first one
// already: the address then makes the card its second.
VyrCardSetup FitVyrCard(const PlantBoards& plant)
{
    VyrCardSetup setup = IsLiquidWater(plant.configuration) ? VyrCardSetup{plant.softStarter1 ? 0 : 1,
                                                                            BoardInputs({1, 2, 3, 6, 8}), 497, 0}
                                                            : VyrCardSetup{4, BoardInputs({1, 2, 3, 8}), 50, 0};
    if (plant.liquidWater1 || plant.compressor1) {
        setup.address = 1;
    }
    if (plant.liquidWater2 || plant.compressor2) {
        setup.address = 2;
    }
    return setup;
}

// A card keeps the number it was given when a card before it closes, so its saved name need
// not end in its slot: any card number is accepted, and files that end in the slot still load.
const CardKind* CardKindOfEntry(const QString& entry)
{
    for (const CardKind& kind : CARD_KINDS) {
        const QString base = QString::fromLatin1(kind.baseName);
        if (entry.size() == base.size() + 1 && entry.startsWith(base) && entry.back() >= u'0' &&
            entry.back() < QChar(u'0' + CardRow::SLOTS)) {
            return &kind;
        }
    }
    return nullptr;
}

QString CardRow::Name(const Card& card)
{
    return QString::fromLatin1(card.kind->baseName) + QString::number(card.number);
}

QString CardRow::Caption(const Card& card)
{
    return QString::fromUtf8(card.kind->baseCaption) + QString::number(card.number);
}

int CardRow::LowestFreeNumber() const
{
    for (int number = 0;; ++number) {
        if (std::none_of(cards.begin(), cards.end(), [number](const Card& card) { return card.number == number; })) {
            return number;
        }
    }
}

// The window reaches to the right of the widest row and down to the lowest card.
std::optional<int> CardRow::Add(const CardKind& kind, QSize size, int screenWidth)
{
    const int slot = static_cast<int>(cards.size());
    if (slot == SLOTS) {
        return std::nullopt;
    }
    const QRect place = PlaceNext(cards, size, screenWidth);
    cards.push_back(Card{&kind, LowestFreeNumber(), place, place});
    ShowCards();
    return slot;
}

// The cards after the closed one are laid out again as they would be added.
bool CardRow::Remove(int number, int screenWidth)
{
    const auto found =
        std::find_if(cards.begin(), cards.end(), [number](const Card& card) { return card.number == number; });
    if (found == cards.end()) {
        return false;
    }
    cards.erase(found);
    std::vector<Card> placed;
    for (Card card : cards) {
        card.laidOut = PlaceNext(placed, card.laidOut.size(), screenWidth);
        placed.push_back(card);
    }
    cards = std::move(placed);
    ShowCards();
    return true;
}

void CardRow::ToggleCollapsed()
{
    collapsed = !collapsed;
    ShowCards();
}

// Collapsed, the rows become strips one below the other in their order, the first at the top;
// the window reaches down to the lowest card.
void CardRow::ShowCards()
{
    const std::vector<int> rowTops = RowTops(cards);
    for (Card& card : cards) {
        card.bounds = card.laidOut;
        if (collapsed) {
            const auto row = std::lower_bound(rowTops.begin(), rowTops.end(), card.laidOut.y()) - rowTops.begin();
            card.bounds.moveTop(static_cast<int>(row) * COLLAPSED_TOP);
            card.bounds.setHeight(COLLAPSED_HEIGHT);
        }
    }
    FitToCards();
}

void CardRow::FitToCards()
{
    if (cards.empty()) {
        return;
    }
    QRect extent;
    for (const Card& card : cards) {
        extent |= card.bounds;
    }
    clientSize = QSize(extent.x() + extent.width() + GAP + WINDOW_WIDTH_MARGIN, extent.y() + extent.height() + GAP);
}
