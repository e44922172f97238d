// The operating-times window's labels and month table.
#include "TDrifttiderForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <span>

#include "control/statistics.h"
#include "hostcore/operating_times.h"

namespace {

// Shows operating figures in two columns of labels above a month table. kTotals and kShortTime
// describe the rows, AddGroups turns them into form rows, and Value makes each label and records
// it in `values` under its object name. Refresh takes one reading, finds the labels through that
// hash and the month cells by position, so the constructor must have built everything before it
// runs.
constexpr int kRefreshMs = 1000;
constexpr int kMonthColumnWidth = 60;
constexpr int kMonthRowHeight = 18;
constexpr int kCellPadding = 12;

// One value group: a heading (or none), and the captions and labels of its total, heating
// and hot-water values.
struct ValueGroup {
    // Null adds no heading row, so the group reads on below the one before it: in kTotals the
    // frequency and start rows stand under "Kompressor:".
    const char* heading;
    // Captions and labels pair by index: in the second group of kTotals, captions[1] "RAD:" stands
    // beside labels[1] "Label_Hz_RAD".
    const char* captions[3];
    const char* labels[3];
};

// The label names are the keys by which Refresh finds the labels, so a name changed here must
// change in what ReadOperatingTimes returns too.
constexpr ValueGroup kTotals[] = {
    {"Kompressor:", {"Totalt:", "RAD:", "VV:"}, {"Label_Komp", "Label_KompRadTimer", "Label_KompVVTimer"}},
    {nullptr, {"Medelfrekvens:", "RAD:", "VV:"}, {"Label_Hz", "Label_Hz_RAD", "Label_Hz_VV"}},
    {nullptr,
     {"Starter:", "Starter mot RAD:", "Starter mot VV:"},
     {"Label_Starter", "Label_StarterRAD", "Label_StarterVV"}},
    {"Elpatron:", {"Toltalt:", "RAD:", "VV:"}, {"Label_Elkassett", "Label_ElkassettRAD", "Label_ElkassettVV"}},
};

// No group has a heading here, since BuildShortTime puts one above them all, in the reset button's
// row.
constexpr ValueGroup kShortTime[] = {
    {nullptr, {"Totalt:", "RAD:", "VV:"}, {"Label_KT_Komp", "Label_KT_KompRadTimer", "Label_KT_KompVVTimer"}},
    {nullptr, {"Medelfrekvens:", "RAD:", "VV:"}, {"Label_KT_Hz", "Label_KT_Hz_RAD", "Label_KT_Hz_VV"}},
    {nullptr,
     {"Starter:", "Starter mot RAD:", "Starter mot VV:"},
     {"Label_KT_Starter", "Label_KT_StarterRAD", "Label_KT_StarterVV"}},
    {nullptr,
     {"Toltalt:", "RAD:", "VV:"},
     {"Label_KT_Elkassett", "Label_KT_ElkassettRAD", "Label_KT_ElkassettVV"}},
};

QLabel* Heading(const char* text, const char* colour)
{
    auto* heading = new QLabel(QString::fromUtf8(text));
    heading->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(QLatin1String(colour)));
    return heading;
}

// The groups' rows, each value label made by `value`.
void AddGroups(QFormLayout* rows, std::span<const ValueGroup> groups, const std::function<QLabel*(const char*)>& value)
{
    for (const ValueGroup& group : groups) {
        if (group.heading) {
            // A row with a single widget spans both the caption and the value column.
            rows->addRow(Heading(group.heading, "blue"));
        }
        // Three rows a group: the four groups of kTotals give 12 value rows, and two headings make
        // it 14.
        for (int part = 0; part < 3; ++part) {
            rows->addRow(QString::fromUtf8(group.captions[part]), value(group.labels[part]));
        }
    }
}

}  // namespace

TDrifttiderForm::TDrifttiderForm(QWidget* owner)
    : LiveWindow("DrifttiderForm", "Drifttider", kRefreshMs, "UpdateTimer", owner)
{
    MonthGrid = BuildMonthGrid();
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuildTotals(), 0, 0);
    layout->addWidget(BuildShortTime(), 0, 1);
    layout->addWidget(Heading("Månadsstatistik:", "red"), 1, 0, 1, 2);
    layout->addWidget(MonthGrid, 2, 0, 1, 2);
    resize(617, 250);
}

// The hash holds one label for each name, so names must be unique across both columns: a second
// insert would replace the first, whose label would then get no more text.
QLabel* TDrifttiderForm::Value(const char* name)
{
    auto* label = Named(new QLabel, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values.insert(label->objectName(), label);
    return label;
}

QWidget* TDrifttiderForm::BuildTotals()
{
    auto* box = new QWidget;
    auto* rows = new QFormLayout(box);
    rows->addRow(QStringLiteral("Totalt regler:"), Value("Label_ReglerTimer"));
    AddGroups(rows, kTotals, [this](const char* name) { return Value(name); });
    return box;
}

QWidget* TDrifttiderForm::BuildShortTime()
{
    auto* box = new QWidget;
    auto* rows = new QFormLayout(box);
    auto* reset = Named(new QPushButton(QStringLiteral("Nollställ")), "Button_ResetKomp");
    connect(reset, &QPushButton::clicked, this, &TDrifttiderForm::Button_ResetKompClick);
    rows->addRow(Heading("Korttidsmätningar:", "red"), reset);
    AddGroups(rows, kShortTime, [this](const char* name) { return Value(name); });
    return box;
}

QTableWidget* TDrifttiderForm::BuildMonthGrid()
{
    // Row 0 and column 0 hold the headings in place of the hidden headers, which leaves two months
    // of nine values.
    auto* grid = Named(new QTableWidget(3, 10), "MonthGrid");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Wider where the window font needs it for the headings.
    const int columnWidth = std::max(kMonthColumnWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(
                                                            OPERATING_TIMES_MONTH_ROWS[0])) + kCellPadding);
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->verticalHeader()->setDefaultSectionSize(kMonthRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // item() returns null for a cell never set, so the items must exist before the
            // headings below and Refresh write to them.
            grid->setItem(row, column, new QTableWidgetItem);
        }
    }
    // Columns 1 to 9 take headings 0 to 8, and the corner cell stays blank.
    for (int column = 1; column < grid->columnCount(); ++column) {
        grid->item(0, column)->setText(QString::fromUtf8(OPERATING_TIMES_MONTH_COLUMNS[column - 1]));
    }
    for (int row = 1; row < grid->rowCount(); ++row) {
        grid->item(row, 0)->setText(QString::fromUtf8(OPERATING_TIMES_MONTH_ROWS[row - 1]));
    }
    // With the scroll bars off, a cell outside this size could not be reached, so it covers all
    // cells and the frame on both sides: at the least width, 10 * 60 = 600 by 3 * 18 = 54, plus
    // the frame.
    grid->setFixedSize(grid->columnCount() * columnWidth + 2 * grid->frameWidth(),
                       grid->rowCount() * kMonthRowHeight + 2 * grid->frameWidth());
    return grid;
}

void TDrifttiderForm::Button_ResetKompClick()
{
    STATISTICS_ResetST();
    // Shows the reset values at once instead of at the next timer refresh, so it must follow the
    // reset.
    Refresh();
}

void TDrifttiderForm::Refresh()
{
    const OperatingTimes times = ReadOperatingTimes();
    for (const auto& [name, text] : times.labels) {
        // value() gives a null pointer for an unknown name, so each name in the reading needs a
        // label made by Value.
        values.value(QString::fromLatin1(name))->setText(text);
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 9; ++column) {
            // A cell without a value keeps the text it had.
            if (const std::optional<QString>& cell = times.months[row][column]) {
                // Skips the heading row and column: months[1][8] goes to row 2, column 9, the last
                // cell.
                MonthGrid->item(row + 1, column + 1)->setText(*cell);
            }
        }
    }
}
