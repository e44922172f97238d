// The main window's boards: the board configurations beside the front panel, the extra-board
// cards on their own window, and the standard set-up in the settings file.
#include <QActionGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <map>

#include "BoardBoxes.h"
#include "FrontPanel.h"
#include "TMainFrm.h"
#include "TOptionalFrm.h"
#include "WindowPlacement.h"
#include "hostcore/brand_choice.h"
#include "core/sysvar/variable_access.h"
#include "firmware.h"
#include "ui/access_screen.h"

namespace {

// Side in pixels of the collapse button and of the close buttons. The indent of the card captions
// is worked from it too: 14 + 4 = 18 pixels.
constexpr int BUTTON_SIZE = 14;
constexpr int CLOSE_BUTTON_MARGIN = 4;
constexpr int CAPTION_GAP = 4;
constexpr uint8_t BRAND_BYTE = 0xFF;
const char* const TAG = "tag";

// Configurations 1 and 4 store the change only while the controller is on.
bool StoresOnlyWhileOn(int configuration)
{
    return configuration == 1 || configuration == 4;
}

// The card as it comes: off the bus but for the power guard; the VYR card fitted to the plant.
PanelSettings CardSettings(const CardKind& kind, BoardPreset& vyrPreset)
{
    PanelSettings settings;
    // The other fields keep the defaults of PanelSettings. The two kinds handled below replace the
    // whole struct, so startsOnBus has no effect on them.
    settings.onBus = kind.startsOnBus;
    if (kind.board == BoardKind::SmallOptional) {
        settings = {0, true, 2, nullptr, nullptr, false};
    } else if (kind.board == BoardKind::BigBase) {
        // The present configuration and connection flags are read once, as the card is added, to
        // choose its variant, address, inputs and third slider.
        const VyrCardSetup setup = FitVyrCard({variable.CONFIGURATION, variable.KDM4471_1_CONNECTED != 0,
                                               variable.IOB37702_1_LW_CONNECTED != 0,
                                               variable.IOB37702_2_LW_CONNECTED != 0,
                                               variable.IOB37702_1_AW_COMP_CONNECTED != 0,
                                               variable.IOB37702_2_AW_COMP_CONNECTED != 0});
        vyrPreset = {{}, static_cast<int>(VYR_CARD_SLIDERS.size()), setup.inputsOn};
        std::copy(VYR_CARD_SLIDERS.begin(), VYR_CARD_SLIDERS.end(), vyrPreset.positions.begin());
        // Has to follow the copy, which would otherwise overwrite the third position with the
        // standard one.
        vyrPreset.positions[2] = static_cast<int16_t>(setup.ai3);
        // The settings only point to vyrPreset. The caller owns it and must keep it alive for as
        // long as it uses the settings; this is why it is passed in and not made here.
        settings = {setup.variant, true, setup.address, &vyrPreset, nullptr, false};
    }
    return settings;
}

}  // namespace

QString TMainFrm::SettingsFolder()
{
    return ::SettingsFolder(QCoreApplication::applicationDirPath());
}

// Reads the settings file anew at each call. A problem is reported once and then only remembered,
// so three reads in a row with the same problem give one dialog. A read without a problem clears
// the memory, and the same problem is then reported again if it comes back.
StandardSetup TMainFrm::ReadStandardSetup()
{
    const SettingsReading reading = ReadSettings(SettingsFolder());
    const QString problem = reading.problem.value_or(QString());
    if (!problem.isEmpty() && problem != reportedSettingsProblem) {
        prompts.ReportError(problem);
    }
    reportedSettingsProblem = problem;
    return reading.setup;
}

void TMainFrm::ApplyStartSettings()
{
    const StandardSetup setup = ReadStandardSetup();
    // UI_BRAND is one byte wide, so only the low eight bits of the chosen brand are kept.
    variable.UI_BRAND = static_cast<uint8_t>(BrandAtStart(setup.ui).brand & BRAND_BYTE);
    UI_customer_access_code = setup.customerAccessCode;
}

void TMainFrm::BuildBoardMenus(QMenu* configuration)
{
    QMenu* boards = configuration->addMenu(QStringLiteral("Board configuration"));
    boards->setObjectName(QStringLiteral("Konfigurationer1"));
    configurationItems = new QActionGroup(this);
    for (const BoardSetup& entry : BoardConfigurations()) {
        QAction* item = boards->addAction(QString::fromUtf8(entry.caption));
        item->setObjectName(QLatin1String(entry.itemName));
        item->setCheckable(true);
        configurationItems->addAction(item);
        // The number is captured by value, so the connection does not depend on the loop's entry.
        connect(item, &QAction::triggered, this, [this, number = entry.number] { ConfigurationClick(number); });
    }
    boards->addSeparator();
    QAction* none = boards->addAction(QStringLiteral("None"));
    none->setObjectName(QStringLiteral("None1"));
    none->setCheckable(true);
    // "None" joins the group of the configurations, so marking one of them takes the mark from the
    // others.
    configurationItems->addAction(none);
    connect(none, &QAction::triggered, this, &TMainFrm::None1Click);

    QMenu* cards = configuration->addMenu(QStringLiteral("Board"));
    cards->setObjectName(QStringLiteral("Kort1"));
    for (size_t i = 0; i < CARD_KINDS.size(); ++i) {
        const CardKind& kind = CARD_KINDS[i];
        QAction* item = cards->addAction(QString::fromUtf8(kind.itemCaption));
        item->setObjectName(QLatin1String(kind.itemName));
        // The shortcuts count up from Ctrl+Alt+1: the third kind, i = 2, gets Ctrl+Alt+3. The
        // digit keys last for nine kinds.
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + static_cast<int>(i))));
        connect(item, &QAction::triggered, this, [this, &kind] { AddCard(kind); });
    }
}

// Sets the controller's configuration, then replaces the boxes on the canvas and fits the window
// to them. A number without an entry returns before anything is changed, so the old boards and the
// old mark stay.
void TMainFrm::ConfigurationClick(int configuration)
{
    const BoardSetup* entry = FindBoardConfiguration(configuration);
    if (entry == nullptr) {
        return;
    }
    ConfigurationIndex = configuration;
    variable.CONFIGURATION = static_cast<uint8_t>(configuration);
    // The variable itself is set in either case; only the handling of the change is conditional.
    // Configuration 4 chosen with HW_SYSTEM_ON at 0 sets CONFIGURATION to 4 and skips this call.
    if (!StoresOnlyWhileOn(configuration) || variable.HW_SYSTEM_ON == 1) {
        VARIABLE_HandleChange(ID_CONFIGURATION);
    }
    RemoveIOFrames();
    // Needed when the call does not come from the menu, as from SetupBasicConfiguration. Setting
    // the mark emits toggled but not triggered, so this method is not entered again.
    findChild<QAction*>(QLatin1String(entry->itemName))->setChecked(true);

    std::vector<QGroupBox*> boxes;
    // One panel size for each kind: emplace keeps the first and ignores later boxes of the same
    // kind.
    std::map<BoardKind, QSize> panelSizes;
    for (const BoxLayout& box : entry->boxes) {
        boxes.push_back(MakeBoardBox(canvas, QLatin1String(box.name), QString::fromUtf8(box.caption), box.kind,
                                     SettingsOf(box), box.heightMargin));
        panelSizes.emplace(box.kind, PanelOf(boxes.back())->size());
    }
    // The layout needs the real panel sizes, so the boxes are made first and placed afterwards.
    // Its boxes come in the order of entry->boxes, which lets the loop below pair them by index.
    const ConfigurationLayout layout =
        LayOutConfiguration(*entry, panel->geometry(), [&panelSizes](BoardKind kind) { return panelSizes[kind]; });
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setGeometry(layout.boxes[i].bounds);
        // A widget added to a parent that is already visible stays hidden until it is shown.
        boxes[i]->show();
    }
    FitBoards(layout.clientSize);
}

void TMainFrm::None1Click()
{
    RemoveIOFrames();
    findChild<QAction*>(QStringLiteral("None1"))->setChecked(true);
    FitBoards(ClientSizeWithoutBoards(panel->geometry()));
}

void TMainFrm::SetupBasicConfiguration(int configuration)
{
    if (configuration == BOARD_CONFIGURATION_NONE) {
        None1Click();
    } else {
        ConfigurationClick(configuration);
    }
}

// Only the first seven characters count: "IOFrame10" goes, a shorter name never does.
void TMainFrm::RemoveIOFrames()
{
    // findChildren returns a list of its own, so deleting a child does not disturb the loop. Only
    // direct children are taken: a deeper match would already be gone with its parent when its
    // turn came.
    for (QWidget* child : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().startsWith(QLatin1String("IOFrame"))) {
            delete child;
        }
    }
}

void TMainFrm::FitBoards(QSize content)
{
    // The canvas gets its size before the window is fitted, and centring comes last because it
    // depends on the window's final size.
    canvas->setFixedSize(content);
    FitToScreen(*this, content, menuBar()->sizeHint().height());
    CentreOnWorkArea(*this);
}

int TMainFrm::ScreenWidth() const
{
    return screen()->geometry().width();
}

// Makes a card, lets cardRow give it a number and a place, and then shows it. With the row full
// the call does nothing.
void TMainFrm::AddCard(const CardKind& kind)
{
    if (Cards.size() == CardRow::SLOTS) {
        return;
    }
    // The window is shown once the card is placed and the window sized, so that its first
    // show puts it whole on the screen.
    if (Cards.empty()) {
        MakeCollapseButton();
    }
    // Must live until the box is made, since the card's settings may point to it.
    BoardPreset vyrPreset{};
    // Made without name or caption: both depend on the number from cardRow, and cardRow needs the
    // finished card's size first.
    QGroupBox* card =
        MakeBoardBox(OptionalFrm->Canvas(), QString(), QString(), kind.board, CardSettings(kind, vyrPreset));
    // The check for a full row above is what allows the result to be used without testing it.
    const int slot = *cardRow.Add(kind, card->size(), ScreenWidth());
    const CardRow::Card& placed = cardRow.Cards()[static_cast<size_t>(slot)];
    card->setObjectName(CardRow::Name(placed));
    card->setTitle(CardRow::Caption(placed));
    card->setProperty(TAG, placed.number);
    MakeCloseButton(card, placed.number);
    // Cards and cardRow hold the same cards in the same order. PlaceCards pairs them by index, so
    // a card must be added to or removed from both.
    Cards.push_back(card);
    PlaceCards();
    CentreOnWorkArea(*OptionalFrm);
    // Puts the card beneath the collapse button, which covers the corner of the first card.
    card->lower();
    card->show();
    OptionalFrm->show();
}

// Once, the first time a card is added; it stays on the window.
void TMainFrm::MakeCollapseButton()
{
    if (CollapseButton != nullptr) {
        return;
    }
    CollapseButton = new QGroupBox(OptionalFrm->Canvas());
    CollapseButton->setObjectName(QStringLiteral("CollapseButton"));
    CollapseButton->setGeometry(0, 0, BUTTON_SIZE, BUTTON_SIZE);
    auto* button = new QToolButton(CollapseButton);
    button->setObjectName(QStringLiteral("CollapseSpeedButton"));
    button->setGeometry(0, 0, BUTTON_SIZE, BUTTON_SIZE);
    button->setToolTip(QStringLiteral("Tryck för att förminska kortrad"));
    button->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    connect(button, &QToolButton::clicked, this, &TMainFrm::CollapseButtonClick);
    CollapseButton->raise();
    CollapseButton->show();
    // The button stands over the top left corner of the first card: every card's caption begins
    // right of it.
    OptionalFrm->Canvas()->setStyleSheet(
        QStringLiteral("QGroupBox::title { subcontrol-origin: margin; left: %1px; }").arg(BUTTON_SIZE + CAPTION_GAP));
}

// The button carries the card's number and not its slot, because a slot changes when a card before
// it is removed.
void TMainFrm::MakeCloseButton(QGroupBox* card, int number)
{
    auto* button = new QToolButton(card);
    button->setObjectName(QStringLiteral("DestroyButton"));
    button->setProperty(TAG, number);
    button->setToolTip(QStringLiteral("Tryck för att stänga detta kort"));
    button->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // At the right end of the caption: on a card 200 pixels wide, x is 200 - 14 - 4 = 182.
    button->setGeometry(card->width() - BUTTON_SIZE - CLOSE_BUTTON_MARGIN, 0, BUTTON_SIZE, BUTTON_SIZE);
    connect(button, &QToolButton::clicked, this, [this, number] { DestroyButtonClick(number); });
}

// Moves the cards to the bounds worked out by cardRow and fits the window round them. To be called
// after each change to the row.
void TMainFrm::PlaceCards()
{
    const std::vector<CardRow::Card>& placed = cardRow.Cards();
    for (size_t slot = 0; slot < Cards.size(); ++slot) {
        Cards[slot]->setGeometry(placed[slot].bounds);
    }
    OptionalFrm->Canvas()->setFixedSize(cardRow.ClientSize());
    FitToScreen(*OptionalFrm, cardRow.ClientSize());
}

// The card goes once its close button's click is done with.
void TMainFrm::DestroyButtonClick(int number)
{
    const auto found = std::find_if(Cards.begin(), Cards.end(),
                                    [number](const QGroupBox* card) { return card->property(TAG).toInt() == number; });
    // A number no longer in the row, as from a second click on a card already on its way out, is
    // ignored.
    if (found == Cards.end()) {
        return;
    }
    QGroupBox* card = *found;
    Cards.erase(found);
    // Hidden at once, since deleteLater keeps the card until control is back in the event loop.
    // Deleting it here would destroy the button whose signal is still being handled.
    card->hide();
    card->deleteLater();
    cardRow.Remove(number, ScreenWidth());
    if (Cards.empty()) {
        OptionalFrm->hide();
    } else {
        PlaceCards();
    }
}

void TMainFrm::CollapseButtonClick()
{
    // Toggled first: the tip and the icon below tell what the next click will do.
    cardRow.ToggleCollapsed();
    auto* button = CollapseButton->findChild<QToolButton*>();
    button->setToolTip(cardRow.Collapsed() ? QStringLiteral("Tryck för att förstora kortrad")
                                           : QStringLiteral("Tryck för att förminska kortrad"));
    button->setIcon(style()->standardIcon(cardRow.Collapsed() ? QStyle::SP_TitleBarUnshadeButton
                                                              : QStyle::SP_TitleBarShadeButton));
    PlaceCards();
}

void TMainFrm::Kort2Click()
{
    OptionalFrm->show();
}

void TMainFrm::SaveAsStandardClick()
{
    StandardSetup setup;
    setup.configuration = ConfigurationIndex;
    setup.ui = variable.UI_BRAND;
    for (size_t slot = 0; slot < setup.extraBoards.size(); ++slot) {
        // The card's object name is the stored entry, which CardKindOfEntry turns back into a kind
        // on reload. With two cards, slots 0 and 1 get names and the rest SETTINGS_NO_CARD.
        setup.extraBoards[slot] =
            slot < Cards.size() ? Cards[slot]->objectName() : QString::fromLatin1(SETTINGS_NO_CARD);
    }
    if (const std::optional<QString> error = SaveSettings(SettingsFolder(), setup)) {
        prompts.ReportError(*error);
    }
}

void TMainFrm::ReloadStandardConfClick()
{
    const StandardSetup setup = ReadStandardSetup();
    for (const QString& entry : setup.extraBoards) {
        // Entries that name no known kind, such as those of empty slots, are passed over.
        if (const CardKind* kind = CardKindOfEntry(entry)) {
            AddCard(*kind);
        }
    }
    // The mark follows the brand the controller has now; the brand in the file is not applied
    // here.
    MarkBrand(variable.UI_BRAND);
    SetupBasicConfiguration(setup.configuration);
}
