// The communication window's panels and grid.
#include "TCommunication_Form.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "PanelWidgets.h"
#include "hostcore/communication_monitor.h"

namespace {

// Builds two stream panels and a grid once, then rewrites their contents from one reading at each
// refresh. BuildStreamPanel stores the widgets it makes in the StreamView passed to it, and
// Refresh writes through those pointers, so both panels and the grid must exist before the first
// Refresh. A grid row's number is also the index of its cache slot.
constexpr int kRefreshMs = 100;
// Least widths, one for each heading in BuildGrid, which indexes this array by column.
constexpr int kColumnWidths[] = {180, 35, 40};
constexpr int kRowHeight = 16;
constexpr int kCellPadding = 12;

}  // namespace

TCommunication_Form::TCommunication_Form(QWidget* owner)
    : LiveWindow("Communication_Form", "Communication Form", kRefreshMs, "Timer1", owner)
{
    auto* title = Named(new QLabel(QStringLiteral("Communication")), "Communication");
    title->setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold, true));
    auto* panels = new QHBoxLayout;
    // The strings follow the order of StreamNames, so "compensating" names the period label and
    // "Amount" the perRotation one.
    panels->addWidget(BuildStreamPanel(
        {"Main Communication Loop", "Label15", "compensating", "LED1", "Amount", "Sent"}, outputs));
    panels->addWidget(
        BuildStreamPanel({"Mixing Valve Loop", "Label16", "Label4", "LED2", "Label11", "Label12"}, broadcasts));
    StringGrid = BuildGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(panels);
    // Only the grid has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(StringGrid, 1);
    resize(392, 559);
}

QWidget* TCommunication_Form::BuildStreamPanel(const StreamNames& names, StreamView& view)
{
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* heading = Named(new QLabel(QString::fromLatin1(names.heading)), names.headingName);
    heading->setFont(QFont(QStringLiteral("DejaVu Serif"), 10, QFont::Bold));
    view.period = Named(new QLabel, names.period);
    // The lamp starts in the off colour and keeps it until the first Show.
    view.flag = Named(new ShapeWidget(ShapeWidget::Shape::Circle, LIVE_LAMP_OFF, nullptr), names.flag);
    view.flag->setFixedSize(12, 12);
    view.perRotation = Named(new QLabel, names.perRotation);
    view.steps = Named(new QLabel, names.steps);
    auto* rows = new QFormLayout(panel);
    rows->addRow(heading);
    rows->addRow(QStringLiteral("Compensating factor:"), view.period);
    rows->addRow(QStringLiteral("Skicka periodiskt meddelande:"), view.flag);
    rows->addRow(QStringLiteral("Antal meddelanden att skicka:"), view.perRotation);
    rows->addRow(QStringLiteral("Antal skickade meddelanden:"), view.steps);
    return panel;
}

QTableWidget* TCommunication_Form::BuildGrid()
{
    const QStringList headings{QStringLiteral("Variabel"), QStringLiteral("Position"), QStringLiteral("Värde")};
    // One row for each output slot; Refresh indexes the cache by row, so the cache needs at least
    // this many entries.
    auto* grid = Named(new QTableWidget(MAX_NUMBER_OF_OUTPUT_MESSAGES, headings.size()), "StringGrid");
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < grid->columnCount(); ++column) {
        // Wider where the window font needs it for the heading (and so for the values).
        const int needed = fontMetrics().horizontalAdvance(headings[column]) + kCellPadding;
        // In the last column, a heading 20 pixels wide needs 32 and the column keeps its 40; one
        // of 60 needs 72 and gets it.
        grid->setColumnWidth(column, std::max(kColumnWidths[column], needed));
        for (int row = 0; row < grid->rowCount(); ++row) {
            // Every cell gets its item here because item() returns null for a cell never set, and
            // Refresh uses the result unchecked.
            grid->setItem(row, column, new QTableWidgetItem);
        }
    }
    // The names take what room the window gives them.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

// Const covers the pointers, not the widgets they point to; BuildStreamPanel must have filled all
// four.
void TCommunication_Form::StreamView::Show(const CommunicationStreamState& state) const
{
    period->setText(QString::number(state.period));
    perRotation->setText(QString::number(state.per_rotation));
    steps->setText(QString::number(state.steps));
    flag->SetColour(LiveLampColour(state.flag));
}

void TCommunication_Form::Refresh()
{
    // Read once, so the panels and the grid show the same reading.
    const CommunicationMonitor monitor = ReadCommunicationMonitor();
    outputs.Show(monitor.outputs);
    broadcasts.Show(monitor.broadcasts);
    for (int row = 0; row < StringGrid->rowCount(); ++row) {
        const CommunicationOutputSlot& slot = monitor.cache[static_cast<size_t>(row)];
        StringGrid->item(row, 0)->setText(slot.variable);
        // Positions count from 0, as the cache index does.
        StringGrid->item(row, 1)->setText(QString::number(row));
        StringGrid->item(row, 2)->setText(QString::number(slot.cached));
    }
}
