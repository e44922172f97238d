// The firmware-internals window: once a second, timers, flags, signals and counters of the
// running controller that its menus do not show; and edit boxes and buttons that overwrite a
// few settings or cut a timer short. A typed value the target cannot hold is refused with
// the reason shown in the window.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "LiveWindow.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class ShapeWidget;
struct InternalsEdit;
struct InternalsLabel;

class TMixForm final : public LiveWindow {
    Q_OBJECT

public:
    explicit TMixForm(QWidget* owner);

    void Refresh() override;

protected:
    // The edit boxes of the settings show the settings' values.
    void FormShow() override;

private:
    QWidget* BuildValues();
    QWidget* BuildLamps();
    QWidget* BuildSwitches();
    QWidget* BuildSettings();
    QWidget* BuildDoneButtons();
    // A caption, an edit box and its "OK" button, which applies the box and shows the outcome.
    void AddSettingRow(QGridLayout* grid, const char* caption, QWidget* input, const char* button,
                       std::function<std::optional<QString>()> apply);
    void ShowLabels(std::span<const InternalsLabel> labels);
    void ShowOutcome(const std::optional<QString>& refusal);

    QHash<QString, QLabel*> values;
    std::vector<std::pair<ShapeWidget*, uint16_t>> lamps;
    std::vector<std::pair<const InternalsEdit*, QLineEdit*>> edits;
    QRadioButton* RadioButton_VarmesasongAktiv_on = nullptr;
    QRadioButton* RadioButton_VarmesasongAktiv_off = nullptr;
    QListWidget* BoardBox = nullptr;
    QLabel* Refusal = nullptr;
};
