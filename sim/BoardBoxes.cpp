// The board panels in their group boxes.
#include "BoardBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <iterator>

#include "TFWR5238.h"
#include "TIOBK27.h"
#include "TIOB_BigBase.h"
#include "TIOB_SmallOptional.h"
#include "TKDM4471.h"
#include "TKDM5238.h"
#include "TSLN317C.h"

namespace {

using PanelMaker = BoardPanel* (*)(QWidget* box);

// Gives every panel class a creating function of the same type, so that they can stand in one
// table; the new panel is returned as its BoardPanel base.
template <class Panel>
BoardPanel* Make(QWidget* box)
{
    return new Panel(box);
}

// The panel class of each kind of board, in the order of BoardKind.
const PanelMaker PANEL_MAKERS[] = {
    Make<TIOB_BigBase>, Make<TIOB_SmallOptional>, Make<TKDM4471>, Make<TKDM5238>,
    Make<TSLN317C>,     Make<TIOBK27>,            Make<TFWR5238>,
};
// This compares the number of entries with the last kind, FWR5238. It does not notice two entries
// in the wrong order, so a new kind needs its maker at the matching place.
static_assert(std::size(PANEL_MAKERS) == static_cast<size_t>(BoardKind::FWR5238) + 1,
              "every kind of board has its panel");

// One for each bit of the 16-bit mask.
constexpr int MAX_INPUTS = 16;
// Name of the dynamic property by which MakeBoardBox marks the panel and PanelOf finds it again.
const char* const PANEL_NAME = "BoardPanel";

// The panel's digital inputs Di1.. as `mask` says (bit n for Di n + 1), where it has them.
void SetInputs(QWidget* panel, uint16_t mask)
{
    for (int number = 1; number <= MAX_INPUTS; ++number) {
        // Inputs are looked up by object name, so a panel with fewer of them just skips the rest.
        // Those it has are also cleared: a mask of 5 checks Di1 and Di3 and unchecks the others.
        if (auto* input = panel->findChild<QCheckBox*>(QStringLiteral("Di%1").arg(number))) {
            input->setChecked(((mask >> (number - 1)) & 1) != 0);
        }
    }
}

// The panel's slider Ai<number>, where it has one.
void SetSlider(QWidget* panel, int number, int position)
{
    if (auto* slider = panel->findChild<QSlider*>(QStringLiteral("Ai%1").arg(number))) {
        slider->setValue(position);
    }
}

// The address first: the real-estate variant takes its captions from it.
void Apply(BoardPanel& panel, const PanelSettings& settings)
{
    if (settings.address >= 0) {
        panel.BoardAddress->setText(QString::number(settings.address));
    }
    if (settings.variant >= 0) {
        panel.ComboBox1->setCurrentIndex(settings.variant);
    }
    // The variant must be selected before this call, which applies it.
    if (settings.variantChange) {
        panel.ComboBox1Change();
    }
    // Set after ComboBox1Change, so that this caption stays even if applying the variant writes
    // its own.
    if (settings.label16 != nullptr) {
        if (auto* label = panel.findChild<QLabel*>(QStringLiteral("Label16"))) {
            label->setText(QString::fromUtf8(settings.label16));
        }
    }
    if (const BoardPreset* preset = settings.preset) {
        // Positions count from 0, the slider names from 1: positions[0] goes to Ai1.
        for (int slider = 0; slider < preset->sliders; ++slider) {
            SetSlider(&panel, slider + 1, preset->positions[slider]);
        }
        SetInputs(&panel, preset->inputsOn);
        if (auto* guard = panel.findChild<QCheckBox*>(QStringLiteral("FWREnabled")); guard && preset->powerGuard) {
            guard->setChecked(false);
        }
    }
    // True leaves the box as the panel made it; it is not checked here.
    if (!settings.onBus) {
        panel.Enabled->setChecked(false);
    }
}

}  // namespace

PanelSettings SettingsOf(const BoxLayout& box)
{
    // The values follow the field order of PanelSettings; the last one is onBus, so a
    // configuration's boards start on the bus.
    return {box.variant, box.variantChange, box.address, box.preset, box.label16, true};
}

QGroupBox* MakeBoardBox(QWidget* parent, const QString& name, const QString& caption, BoardKind kind,
                        const PanelSettings& settings, int heightMargin)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // The kind is used as an index without a check, so it must be one of the table's kinds.
    BoardPanel* panel = PANEL_MAKERS[static_cast<size_t>(kind)](box);
    Apply(*panel, settings);
    panel->setProperty(PANEL_NAME, true);
    panel->move(BOX_PANEL_PLACE);
    // Measured after Apply, so that a size changed by the settings is taken into account. The
    // box's position is left to the caller.
    box->resize(panel->width() + BOX_WIDTH_MARGIN, panel->height() + heightMargin);
    return box;
}

QWidget* PanelOf(const QGroupBox* box)
{
    // Only the box's direct children are looked at, not the controls inside the panel. A widget
    // without the mark returns an invalid property, which reads as false; with no marked child the
    // result is null.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(PANEL_NAME).toBool()) {
            return child;
        }
    }
    return nullptr;
}
