// The firmware-internals window's controls, bound to the rows of the internals model.
#include "TMixForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "CheckLog.h"
#include "PanelWidgets.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "hostcore/firmware_internals.h"

namespace {

constexpr int kRefreshMs = 1000;
constexpr int kValueColumns = 3;
constexpr int kSpacing = 2;
constexpr int kDoneButtonsPerRow = 2;
// Room for the widest value most labels show.
constexpr const char* kValueRoom = "Not connected";
// The largest unsigned 32-bit value; its ten digits set the least width of the input fields.
constexpr const char* kEditRoom = "4294967295";

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// A value label with room for a typical value, so that the columns do not move as the values
// change; a longer value widens it.
class ValueLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // The layout never makes the label narrower than this. A short text such as "0" gets the width
    // of kValueRoom, while a text wider than that keeps its own width.
    QSize minimumSizeHint() const override
    {
        const QSize hint = QLabel::minimumSizeHint();
        return {std::max(hint.width(), fontMetrics().horizontalAdvance(QString::fromLatin1(kValueRoom))), hint.height()};
    }
};

// The check window's assertion log is held off while the firmware's timers are read, and put
// back as it was.
class AssertLogHeld {
public:
    // Remembers the earlier state instead of assuming it was on, so a log the user has switched
    // off stays off afterwards. TestForm must exist by then.
    AssertLogHeld() : was(TestForm->AssertsEnabled) { TestForm->AssertsEnabled = false; }
    ~AssertLogHeld() { TestForm->AssertsEnabled = was; }
    AssertLogHeld(const AssertLogHeld&) = delete;
    AssertLogHeld& operator=(const AssertLogHeld&) = delete;

private:
    bool was;
};

// A button that writes a variable when the user clicks it: what `value` makes of its state.
template <class Button>
Button* VariableSwitch(Button* button, uint16_t id, std::function<int32_t(bool checked)> value)
{
    // clicked comes from the user's clicks and not from setChecked, so Refresh can set a button
    // without writing the variable back. The button is also the connection's context, which ends
    // the connection with it.
    QObject::connect(button, &Button::clicked, button, [id, value](bool checked) { VARIABLE_Set(id, value(checked)); });
    return button;
}

}  // namespace

TMixForm::TMixForm(QWidget* owner) : LiveWindow("MixForm", "MixForm", kRefreshMs, "UpdateTimer", owner)
{
    auto* side = new QWidget;
    // Keeps the side column from growing past its preferred width; extra width goes to the value
    // columns, which have the stretch.
    side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(kSpacing);
    sideLayout->addWidget(BuildLamps());
    sideLayout->addWidget(BuildSwitches());
    sideLayout->addWidget(BuildSettings());
    sideLayout->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildValues(), 1);
    layout->addWidget(side);
    resize(819, 676);
}

// The value labels in columns, in the order of the model's rows.
QWidget* TMixForm::BuildValues()
{
    auto* box = new QWidget;
    auto* columns = new QHBoxLayout(box);
    columns->setContentsMargins(0, 0, 0, 0);
    std::vector<const InternalsLabel*> rows;
    for (const auto table : {INTERNALS_ALWAYS, INTERNALS_RUNNING}) {
        for (const InternalsLabel& label : table) {
            rows.push_back(&label);
        }
    }
    // Rounded up so that there are never more than three columns. With 50 rows, (50 + 2) / 3 = 17
    // gives columns of 17, 17 and 16; rounding down to 16 would start a fourth.
    const size_t perColumn = (rows.size() + kValueColumns - 1) / kValueColumns;
    QFormLayout* column = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % perColumn == 0) {
            column = new QFormLayout;
            column->setVerticalSpacing(kSpacing);
            column->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            columns->addLayout(column, 1);
        }
        auto* value = Named(new ValueLabel(InternalsInitialText(*rows[i])), rows[i]->name);
        // Kept by object name, which is how ShowLabels finds the label again. A row shown there
        // must therefore have been built here.
        values.insert(value->objectName(), value);
        column->addRow(Utf8(rows[i]->caption), value);
    }
    return box;
}

QWidget* TMixForm::BuildLamps()
{
    auto* box = new QGroupBox(QStringLiteral("Tillskott"));
    auto* rows = new QFormLayout(box);
    rows->setVerticalSpacing(kSpacing);
    for (const InternalsLamp& lamp : INTERNALS_LAMPS) {
        auto* shape = Named(new ShapeWidget(ShapeWidget::Shape::Circle, LIVE_LAMP_OFF, nullptr), lamp.name);
        shape->setFixedSize(12, 12);
        // Paired with its variable for Refresh, which sets the colour; until then the lamp shows
        // as off.
        lamps.emplace_back(shape, lamp.variable);
        rows->addRow(Utf8(lamp.caption), shape);
    }
    return box;
}

// Switches that write a variable at once: the heating season, additional heat allowed and
// blocked, and the compressor's quick start.
QWidget* TMixForm::BuildSwitches()
{
    auto* box = new QGroupBox(QStringLiteral("Aktiv:"));
    // The radio buttons and the quick start write a fixed value whatever their own state; only the
    // check boxes pass theirs on.
    const auto on = [](bool) { return 1; };
    const auto off = [](bool) { return 0; };
    const auto ticked = [](bool checked) { return checked ? 1 : 0; };
    // The two radio buttons are kept as members because Refresh sets them from the variable. The
    // layout makes both children of the box, and as siblings they exclude each other.
    RadioButton_VarmesasongAktiv_on = VariableSwitch(
        Named(new QRadioButton(QStringLiteral("Ja")), "RadioButton_VarmesasongAktiv_on"), ID_HEATING_SEASON_ACTIVE, on);
    RadioButton_VarmesasongAktiv_off = VariableSwitch(
        Named(new QRadioButton(QStringLiteral("Nej")), "RadioButton_VarmesasongAktiv_off"), ID_HEATING_SEASON_ACTIVE,
        off);
    auto* allow = VariableSwitch(Named(new QCheckBox(QStringLiteral("Tillskott tillåt")), "CheckBox1"),
                                 ID_ADDITIONAL_ALLOW, ticked);
    auto* block = VariableSwitch(Named(new QCheckBox(QStringLiteral("Tillskott blockerat")), "CheckBox2"),
                                 ID_ADDITIONAL_BLOCKED, ticked);
    auto* quickStart = VariableSwitch(
        Named(new QPushButton(QStringLiteral("Komp_SnabbStart")), "Button_KompSnabbStart"), ID_COMPRESSOR_QUICKSTART, on);
    auto* layout = new QGridLayout(box);
    layout->addWidget(RadioButton_VarmesasongAktiv_on, 0, 0);
    layout->addWidget(RadioButton_VarmesasongAktiv_off, 0, 1);
    layout->addWidget(allow, 1, 0);
    layout->addWidget(block, 1, 1);
    layout->addWidget(quickStart, 2, 0, 1, 2);
    return box;
}

QWidget* TMixForm::BuildSettings()
{
    auto* box = new QGroupBox(QStringLiteral("Inställningar"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(kSpacing);
    for (const InternalsEdit& setting : INTERNALS_EDITS) {
        auto* edit = Named(new QLineEdit, setting.edit);
        edits.emplace_back(&setting, edit);
        // The lambda runs long after the loop has ended. It refers to the table's own entry and
        // holds a copy of the edit's pointer, so neither depends on the loop variables.
        AddSettingRow(grid, setting.caption, edit, setting.button,
                      [&setting, edit] { return ApplyInternalsEdit(setting, edit->text()); });
    }
    // This row and the change-over row stand outside the table because each has its own apply
    // function; the latter also needs the board chosen in the list.
    auto* minutes = Named(new QLineEdit, "Edit3");
    AddSettingRow(grid, "Blockering tidsstyrning", minutes, "Button4",
                  [minutes] { return ApplyTemperatureLimitMinutes(minutes->text()); });

    auto* changeOver = Named(new QLineEdit, "Ed_Change_over");
    BoardBox = Named(new QListWidget, "BoardBox");
    for (const char* item : INTERNALS_BOARD_ITEMS) {
        BoardBox->addItem(Utf8(item));
    }
    BoardBox->setMaximumHeight(60);
    AddSettingRow(grid, "Change over:", changeOver, "Button9", [this, changeOver] {
        const int item = BoardBox->currentRow();
        // currentRow is -1 while nothing is chosen, which is passed on as no board. The first item
        // is row 0 and counts as a choice.
        return ApplyChangeOverDelay(changeOver->text(), item >= 0 ? std::optional<int>(item) : std::nullopt);
    });
    // rowCount is the index of the next free row, so each part is added below what is already
    // there and the order of the calls is the order on screen.
    grid->addWidget(BoardBox, grid->rowCount(), 1, 1, 2);

    grid->addWidget(BuildDoneButtons(), grid->rowCount(), 0, 1, 3);
    Refusal = Named(new QLabel, "Refusal");
    Refusal->setStyleSheet(QStringLiteral("color: red"));
    Refusal->setWordWrap(true);
    grid->addWidget(Refusal, grid->rowCount(), 0, 1, 3);
    return box;
}

// The "Klar" buttons, each beside the caption of the timer it makes done.
QWidget* TMixForm::BuildDoneButtons()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kSpacing);
    int cell = 0;
    for (const InternalsTimerButton& done : INTERNALS_TIMER_BUTTONS) {
        auto* push = Named(new QPushButton(QStringLiteral("Klar")), done.button);
        // Refers to the entry in the table, not to a copy made by the loop, so it still holds when
        // the button is clicked.
        connect(push, &QPushButton::clicked, this, [&done] { TIMER_SetDone(done.timer); });
        const int row = cell / kDoneButtonsPerRow;
        // Each cell takes two grid columns, caption and button. Cell 3 gives row 3 / 2 = 1 and
        // column 3 % 2 * 2 = 2, with its button in column 3.
        const int column = cell % kDoneButtonsPerRow * 2;
        grid->addWidget(new QLabel(Utf8(done.caption)), row, column);
        grid->addWidget(push, row, column + 1);
        ++cell;
    }
    return box;
}

// Adds a caption, an input and an OK button as the grid's next row. The function given is kept and
// run at each click; it returns the reason for a refusal, or nothing when the value was taken.
void TMixForm::AddSettingRow(QGridLayout* grid, const char* caption, QWidget* input, const char* button,
                             std::function<std::optional<QString>()> apply)
{
    // Read once, before anything is added, because the first addWidget raises the count. An empty
    // grid already counts one row, so the first setting stands in row 1.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(Utf8(caption)), row, 0);
    input->setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromLatin1(kEditRoom)) + 8);
    grid->addWidget(input, row, 1);
    auto* push = Named(new QPushButton(QStringLiteral("OK")), button);
    connect(push, &QPushButton::clicked, this, [this, apply] { ShowOutcome(apply()); });
    grid->addWidget(push, row, 2);
}

void TMixForm::ShowOutcome(const std::optional<QString>& refusal)
{
    // One label serves all the rows: an accepted value clears the refusal left by an earlier one.
    Refusal->setText(refusal.value_or(QString()));
}

// Fills the marked fields from their variables when the window is shown. Refresh leaves the fields
// alone, so a value being typed is not overwritten every second.
void TMixForm::FormShow()
{
    for (const auto& [setting, edit] : edits) {
        if (setting->filledOnShow) {
            edit->setText(QString::number(VARIABLE_Get(setting->variable)));
        }
    }
}

void TMixForm::ShowLabels(std::span<const InternalsLabel> labels)
{
    for (const InternalsLabel& label : labels) {
        // A label without a text to show keeps the one it has.
        if (const std::optional<QString> text = ReadInternalsLabel(label)) {
            values.value(QString::fromLatin1(label.name))->setText(*text);
        }
    }
}

void TMixForm::Refresh()
{
    ShowLabels(INTERNALS_ALWAYS);
    // With the firmware not running, the remaining labels, the lamps and the radio buttons keep
    // what they last showed.
    if (!InternalsRunning()) {
        return;
    }
    // Must stand before the running labels are read. It lasts to the end of the method and so
    // covers the lamps as well.
    const AssertLogHeld held;
    ShowLabels(INTERNALS_RUNNING);
    for (const auto& [shape, id] : lamps) {
        shape->SetColour(LiveLampColour(VARIABLE_Get(id) != 0));
    }
    const bool active = variable.HEATING_SEASON_ACTIVE != 0;
    // A checked radio button ignores setChecked(false) while it excludes others. When the season
    // ends, this line therefore changes nothing and the next one, by checking "Nej", clears "Ja".
    RadioButton_VarmesasongAktiv_on->setChecked(active);
    RadioButton_VarmesasongAktiv_off->setChecked(!active);
}
