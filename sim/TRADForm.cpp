// The heating-curve emulator window's controls, bound to the heating-curve emulator model.
#include "TRADForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "LiveWindow.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "hostcore/compressor_speed_emulation.h"

namespace {

// Builds the window from two charts, a block of labels, a block of edit boxes and the curve
// controls, then runs on one repeating timer. Each tick redraws what is visible from the
// controller's variables and, while the check box is ticked, moves the emulated compressor speed.
// Input goes the other way: slider handlers write straight into the same variables, with no apply
// step. The break-point list and the bar share one row index, which picks both the curve point
// shown and the variable written.
constexpr int kUpdateIntervalMs = 500;
constexpr int kEndYMinimum = 100;
constexpr int kEndYMaximum = 1080;
// The start positions only place the handles. They are set before the sliders are connected, so
// building the window does not change the controller's curve.
constexpr int kLeftYStart = 200;
constexpr int kRightYStart = 552;
// Break-point offsets are in tenths: the bar runs from -35.0 to 50.0 as the label prints it.
constexpr int kBreakPointMinimum = -350;
constexpr int kBreakPointMaximum = 500;
constexpr int kLabelColumns = 2;

// One series is enough here: its points arrive as a whole curve through ShowPoints, not sample by
// sample as in the time chart.
const EmulatorSeries kCurveSeries[] = {{"Series1", "Kurva", 0xFF0000FF, nullptr}};

QSlider* Slider(const char* name, int minimum, int maximum, int position)
{
    auto* slider = Named(new QSlider(Qt::Horizontal), name);
    // The range must come first. A new slider runs from 0 to 99 and clamps its value, so a start
    // of 200 set before the range would end up as 99.
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    return slider;
}

}  // namespace

TRADForm::TRADForm(QWidget* owner)
    : EmulatorWindow("RADForm", "RAD EMULATOR - PRO VERSION 2.1", kUpdateIntervalMs, owner),
      Chart1(new EmulatorChart("Chart1", "RAD - Styrningskurva", kCurveSeries, {"Utetempreatur(GT2)", -35, 20, true},
                               {"Framledningstemperatur(GTf)", 0, 120})),
      RAD_KoppDiff(new EmulatorChart("RAD_KoppDiff", "RAD - Kopplingsdifferens", HEATING_TIME_SERIES,
                                     {"Tid", 0, EMULATOR_CHART_LAST_X}, {"GTf", 0, 100}, EmulatorChart::Axis{"Hz", 0, 100})),
      labels(new EmulatorLabels(HEATING_LABEL_GROUPS, kLabelColumns)),
      settings(new EmulatorSettings(QStringLiteral("Inställningar"), HEATING_EDITS)),
      KompvarvEmulation(Named(new QCheckBox(QStringLiteral("Emulera Kompressor ärvarv")), "KompvarvEmulation"))
{
    Chart1->setMinimumSize(409, 433);
    RAD_KoppDiff->setMinimumSize(617, 433);
    RAD_KoppDiff->chart()->legend()->setAlignment(Qt::AlignRight);  // ten titles do not fit below
    KompvarvEmulation->setChecked(true);
    settings->Edit("EditGT1_Value")->setText(QStringLiteral("0"));

    auto* charts = new QHBoxLayout;
    // The stretch factors repeat the minimum widths, so extra width is shared between the charts
    // in the same 409 to 617 proportion.
    charts->addWidget(Chart1, 409);
    charts->addWidget(RAD_KoppDiff, 617);
    auto* side = new QVBoxLayout;
    side->addWidget(settings);
    side->addWidget(KompvarvEmulation);
    side->addStretch();
    auto* controls = new QHBoxLayout;
    // The slider, list and label pointers are null until this call creates them.
    controls->addWidget(BuildCurveControls(), 0, Qt::AlignTop);
    controls->addWidget(labels, 0, Qt::AlignTop);
    controls->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(charts, 1);
    layout->addLayout(controls);
    UpdateTimer.start();
}

// The curve's end points and break points.
QWidget* TRADForm::BuildCurveControls()
{
    auto* box = new QGroupBox;
    Bar_Left_Y = Slider("Bar_Left_Y", kEndYMinimum, kEndYMaximum, kLeftYStart);
    Bar_Right_Y = Slider("Bar_Right_Y", kEndYMinimum, kEndYMaximum, kRightYStart);
    Punkter = Named(new QListWidget, "Punkter");
    Punkter->setMaximumHeight(120);
    PunktBar = Slider("PunktBar", kBreakPointMinimum, kBreakPointMaximum, 0);
    Label_Punkt = Named(new QLabel, "Label_Punkt");
    // Connected only after the start positions are set, so those first value changes reach no
    // handler.
    connect(Bar_Left_Y, &QSlider::valueChanged, this, &TRADForm::Bar_Left_YChange);
    connect(Bar_Right_Y, &QSlider::valueChanged, this, &TRADForm::Bar_Right_YChange);
    connect(PunktBar, &QSlider::valueChanged, this, &TRADForm::PunktBarChange);
    // The list reports clicks only. FormShow's setCurrentRow therefore selects a row without
    // moving the bar or changing the label.
    connect(Punkter, &QListWidget::itemClicked, this, &TRADForm::PunkterClick);

    auto* rows = new QFormLayout(box);
    rows->addRow(QStringLiteral("Vänster Y:"), Bar_Left_Y);
    rows->addRow(QStringLiteral("Höger Y:"), Bar_Right_Y);
    rows->addRow(QStringLiteral("Brytpunkt"), Punkter);
    rows->addRow(QStringLiteral("Justering:"), PunktBar);
    rows->addRow(QString(), Label_Punkt);
    // Shown as designed, with nothing behind them.
    rows->addRow(QStringLiteral("=> RAD_GTf_Behov:"), Named(new QLabel, "RAD_GTf_Behov"));
    rows->addRow(QStringLiteral(",GTf Status:"), Named(new QLabel, "GTf_Status"));
    rows->addRow(QStringLiteral("Behov block:"), Named(new QLabel, "Label_BehovBlockTimer"));
    return box;
}

// Refills the edit boxes and the list at every show, so text typed earlier but not applied is
// replaced by the controller's present values.
void TRADForm::FormShow()
{
    settings->Edit("EditGT1_Value")->setText(TenthsText(variable.SENSORS_E11_T1_TEMP));
    // Without this, each further show would append the points again and the row numbers would no
    // longer match the break points.
    Punkter->clear();
    for (const curve_point& point : HeatingCurvePoints()) {
        Punkter->addItem(TenthsText(point.x));
    }
    // Gives the bar a break point to act on before the first click. With an empty list the current
    // row stays -1 and PunktBarChange does nothing.
    Punkter->setCurrentRow(0);
    settings->Edit("Ed_PConst")->setText(TenthsText(variable.HEATING_REGULATOR_P));
    settings->Edit("Ed_IConst")->setText(TenthsText(variable.HEATING_REGULATOR_I));
    settings->Edit("Ed_GRADMIN_MAX")->setText(QString::number(variable.HEATING_DEGREE_MINUTE_MAX));
}

void TRADForm::UpdateTimerTimer()
{
    if (!variable.SETUP_COMPLETED) {
        return;
    }
    UpdateView();
    // Kept outside UpdateView, which returns early for a hidden window; the compressor emulation
    // must go on then too.
    if (KompvarvEmulation->isChecked()) {
        EmulateCompressorWorkingFrequency();
    }
}

void TRADForm::UpdateView()
{
    // While hidden, neither the time chart's clock is asked for its next second nor the curve
    // toggle flipped; only the count of simulated seconds goes on growing.
    if (!isVisible()) {
        return;
    }
    UpdateTimeChart();
    UpdateCurveChart();
    labels->Refresh();
}

void TRADForm::UpdateTimeChart()
{
    const std::optional<uint32_t> x = timeChart.NextSecond();
    // This tests whether there is a second to plot, not its value: second 0 is a valid sample and
    // passes.
    if (!x) {
        return;
    }
    // Second 0 begins a new round of the chart. The old samples go before the new one is added, or
    // it would be wiped with them.
    if (*x == 0) {
        RAD_KoppDiff->Clear();
    }
    RAD_KoppDiff->AddSample(*x);
}

// Redrawn at every second call, once a second.
void TRADForm::UpdateCurveChart()
{
    // The toggle starts false, so the first visible tick draws, the second skips and the third
    // draws again.
    CurveChartToggle = !CurveChartToggle;
    if (!CurveChartToggle) {
        return;
    }
    Chart1->ShowPoints(HeatingCurveChartPoints());
}

void TRADForm::Bar_Left_YChange(int position)
{
    // The slider's range of 100 to 1080 fits int16_t, so the cast loses nothing.
    variable.HEATING_CURVE_LEFT_Y_LOCAL = static_cast<int16_t>(position);
}

void TRADForm::Bar_Right_YChange(int position)
{
    variable.HEATING_CURVE_RIGHT_Y_LOCAL = static_cast<int16_t>(position);
}

// The break point chosen in the list takes the bar's position as its offset. The label shows
// the offset just set: the controller builds the curve's points from it only at its next pass.
void TRADForm::PunktBarChange(int position)
{
    const int k = Punkter->currentRow();
    // The row is -1 when nothing is selected. The upper check is against the table of variables,
    // as that is what the row indexes here.
    if (k < 0 || k >= static_cast<int>(HEATING_BREAK_POINT_VARIABLES.size())) {
        return;
    }
    const uint16_t breakPoint = HEATING_BREAK_POINT_VARIABLES[static_cast<size_t>(k)];
    VARIABLE_Set(breakPoint, position);
    // Read back from the variable, so the label shows the value actually stored; a stored 25 reads
    // as 2.5.
    Label_Punkt->setText(TenthsText(VARIABLE_Get(breakPoint)));
}

// Choosing a break point shows its offset on the bar without writing it back.
void TRADForm::PunkterClick()
{
    const int k = Punkter->currentRow();
    const std::span<const curve_point> points = HeatingCurvePoints();
    // The list was filled at the last show, while the points are fetched anew, so the row is
    // checked against their present number.
    if (k < 0 || k >= static_cast<int>(points.size())) {
        return;
    }
    // Holds the bar's signals until the method returns. Otherwise setValue would call
    // PunktBarChange, and an offset beyond the bar's range would be written back clamped.
    const QSignalBlocker quiet(PunktBar);
    PunktBar->setValue(points[static_cast<size_t>(k)].y);
    // Taken from the point, not from the bar, which clamps to its own range.
    Label_Punkt->setText(TenthsText(points[static_cast<size_t>(k)].y));
}

void TRADForm::RumBlockering_ONClick()
{
    variable.ROOM_BLOCK = 1;
}

void TRADForm::RumBlockering_OFFClick()
{
    variable.ROOM_BLOCK = 0;
}
