// Charts, labels and settings of the emulator windows.
#include "EmulatorWidgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>

#include "LiveWindow.h"

namespace {

// Builds the emulator windows' widgets from tables passed in by the caller: a table entry becomes
// a chart line, a value label or an edit row. AddSample and Refresh fetch the present values from
// the entries, and typed text goes back through ApplyEmulatorEdit when a button is clicked. The
// widgets keep views of the entries or pointers to them, not copies, so the tables must live as
// long as the widgets. EmulatorWindow prepares its timer but does not start it.
constexpr int kSpacing = 2;
constexpr double kCurveTickInterval = 5;  // degrees

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

EmulatorWindow::EmulatorWindow(const char* name, const char* caption, int intervalMs, QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(Utf8(caption));
    UpdateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    // The timer is both a member and a child. Members are destroyed before the QWidget base, so it
    // has left the child list by then and is not deleted twice.
    UpdateTimer.setParent(this);
    UpdateTimer.setInterval(intervalMs);
    connect(&UpdateTimer, &BeatTimer::timeout, this, &EmulatorWindow::UpdateTimerTimer);
}

void EmulatorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

EmulatorChart::EmulatorChart(const char* name, const char* title, std::span<const EmulatorSeries> series, Axis bottom,
                             Axis left, std::optional<Axis> right)
    : series(series)
{
    setObjectName(QString::fromLatin1(name));
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->setTitle(Utf8(title));
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->setAlignment(Qt::AlignBottom);
    bottomAxis = AddAxis(bottom, Qt::AlignBottom);
    QValueAxis* leftAxis = AddAxis(left, Qt::AlignLeft);
    QValueAxis* rightAxis = right ? AddAxis(*right, Qt::AlignRight) : nullptr;
    for (const EmulatorSeries& one : series) {
        auto* line = Named(new QLineSeries(chart), one.name);
        line->setName(Utf8(one.title));
        line->setColor(QColor::fromRgb(one.colour));
        chart->addSeries(line);
        line->attachAxis(bottomAxis);
        // Attaching works only after addSeries above. A series flagged for the right axis falls
        // back to the left one when no right axis was given.
        line->attachAxis(one.rightAxis && rightAxis ? rightAxis : leftAxis);
        line->blockSignals(true);  // hidden until shown
        // Keeps the order of the table, as AddSample pairs lines and entries by index.
        lines.push_back(line);
    }
}

void EmulatorChart::showEvent(QShowEvent* event)
{
    for (QLineSeries* line : lines) {
        line->blockSignals(false);
        // Points added while signals were blocked never reached the chart, and unblocking does not
        // resend them. Replacing the points with themselves emits one signal for the whole line.
        line->replace(line->points());
    }
    QChartView::showEvent(event);
}

void EmulatorChart::hideEvent(QHideEvent* event)
{
    QChartView::hideEvent(event);
    for (QLineSeries* line : lines) {
        line->blockSignals(true);
    }
}

QValueAxis* EmulatorChart::AddAxis(const Axis& axis, Qt::Alignment side)
{
    auto* values = new QValueAxis(chart());
    values->setTitleText(Utf8(axis.title));
    values->setRange(axis.minimum, axis.maximum);
    values->setReverse(axis.reversed);
    values->setLabelFormat(QStringLiteral("%g"));
    chart()->addAxis(values, side);
    return values;
}

void EmulatorChart::Clear()
{
    for (QLineSeries* line : lines) {
        line->clear();
    }
}

void EmulatorChart::AddSample(uint32_t x)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]->append(x, series[i].value());
    }
}

void EmulatorChart::ShowPoints(std::vector<QPointF> points)
{
    // Stable, so points with the same x keep the order they came in.
    std::stable_sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    lines.front()->replace(QList<QPointF>(points.begin(), points.end()));
    // A single point, or points that all share one x, would give an axis of no width, so the
    // former range stays. Points at 30, 7 and 22 give the range 7 to 30, with ticks counted from
    // the anchor 0: 10, 15, 20, 25 and 30.
    if (!points.empty() && points.front().x() < points.back().x()) {
        bottomAxis->setRange(points.front().x(), points.back().x());
        bottomAxis->setTickType(QValueAxis::TicksDynamic);
        bottomAxis->setTickAnchor(0);
        bottomAxis->setTickInterval(kCurveTickInterval);
    }
}

EmulatorLabels::EmulatorLabels(std::span<const EmulatorLabelGroup> groups, int columns, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int placed = 0;
    for (const EmulatorLabelGroup& group : groups) {
        auto* box = new QGroupBox(Utf8(group.heading));
        box->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
        auto* rows = new QFormLayout(box);
        rows->setVerticalSpacing(kSpacing);
        for (const EmulatorLabel& label : group.labels) {
            auto* value = Named(new QLabel, label.name);
            // Reserves the width of a clock time, so the layout does not shift as shorter values
            // change.
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")));
            rows->addRow(Utf8(label.caption), value);
            labels.emplace_back(&label, value);
        }
        // Fills each row from the left: with 3 columns the fifth box has placed 4 and goes to row
        // 1, column 1. columns must not be 0.
        grid->addWidget(box, placed / columns, placed % columns, Qt::AlignTop);
        ++placed;
    }
}

void EmulatorLabels::Refresh()
{
    for (const auto& [label, value] : labels) {
        value->setText(EmulatorLabelText(*label));
    }
}

EmulatorSettings::EmulatorSettings(const QString& title, std::span<const EmulatorEdit> edits, QWidget* parent)
    : QGroupBox(title, parent), refusal(Named(new QLabel, "Refusal"))
{
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(kSpacing);
    for (const EmulatorEdit& setting : edits) {
        // Read before the row's widgets go in, as adding them raises the count.
        const int row = grid->rowCount();
        auto* edit = Named(new QLineEdit, setting.edit);
        if (setting.maxLength > 0) {
            edit->setMaxLength(setting.maxLength);
        }
        editBoxes.insert(edit->objectName(), edit);
        auto* push = Named(new QPushButton(QStringLiteral("OK")), setting.button);
        // setting refers to the table entry itself, so it stays valid after the loop. When no
        // error text comes back, the empty string clears an earlier refusal.
        connect(push, &QPushButton::clicked, this,
                [this, &setting, edit] { refusal->setText(ApplyEmulatorEdit(setting, edit->text()).value_or(QString())); });
        grid->addWidget(new QLabel(Utf8(setting.caption)), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(push, row, 2);
    }
    refusal->setStyleSheet(QStringLiteral("color: red"));
    refusal->setWordWrap(true);
    grid->addWidget(refusal, grid->rowCount(), 0, 1, 3);
}

// Gives null for a name that has no edit box.
QLineEdit* EmulatorSettings::Edit(const char* name) const
{
    return editBoxes.value(QString::fromLatin1(name));
}
