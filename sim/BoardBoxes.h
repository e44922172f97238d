// The board panels in their group boxes: which panel class each board has (a table), the
// settings a configuration or a card gives the panel, and the box around it.
#pragma once

#include <QString>

#include "hostcore/board_configurations.h"

class QGroupBox;
class QWidget;

// What a panel is set to as it is made; -1 and null leave the panel's own.
struct PanelSettings {
    int variant = -1;
    bool variantChange = false;  // the panel applies the variant (ComboBox1Change)
    int address = -1;
    const BoardPreset* preset = nullptr;
    const char* label16 = nullptr;
    bool onBus = true;  // the Enabled box
};

// The settings of a configuration's box.
PanelSettings SettingsOf(const BoxLayout& box);

// A group box named `name` with `caption` on `parent`, holding the panel of `kind` at its place
// with `settings` applied, as large as the panel and its margins (`heightMargin` below). A board
// whose panel is not yet built shows its class and address instead.
QGroupBox* MakeBoardBox(QWidget* parent, const QString& name, const QString& caption, BoardKind kind,
                        const PanelSettings& settings, int heightMargin = BOX_HEIGHT_MARGIN);

// The panel inside a box made by MakeBoardBox.
QWidget* PanelOf(const QGroupBox* box);

