// The hot-water emulator window's controls, bound to the hot-water emulator model.
#include "TVV_Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "LiveWindow.h"
#include "core/sysvar/sysvar.h"

namespace {

// Binds a sampled chart, a block of labels and two editable settings to the hot-water model. Each
// tick takes the next sample number and plots it, then refreshes the labels if the controller is
// configured and on. The timer is not started here: nothing is sampled until StartUpdateTimer is
// called.
constexpr int kUpdateIntervalMs = 1000;
constexpr uint8_t kNotConfigured = 255;
constexpr int kLabelColumns = 6;

}  // namespace

TVV_Form::TVV_Form(QWidget* owner)
    : EmulatorWindow("VV_Form", "VV Emulator", kUpdateIntervalMs, owner),
      Chart1(new EmulatorChart("Chart1", "Varmvatten", HOT_WATER_SERIES, {"Tid", 0, EMULATOR_CHART_LAST_X},
                               {"Temperaturer", 40, 70})),
      labels(new EmulatorLabels(HOT_WATER_LABEL_GROUPS, kLabelColumns)),
      settings(new EmulatorSettings(QStringLiteral("XVV"), HOT_WATER_EDITS))
{
    Chart1->setMinimumSize(600, 300);

    auto* zero = Named(new QPushButton(QStringLiteral("Nolla")), "Button1");
    connect(zero, &QPushButton::clicked, this, &TVV_Form::Button1Click);
    auto* controls = new QHBoxLayout;
    controls->addWidget(settings);
    controls->addWidget(zero, 0, Qt::AlignBottom);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart1, 1);
    layout->addWidget(labels);
    layout->addLayout(controls);
}

// Each show overwrites the two boxes with the stored settings: the stop temperature in tenths, the
// time as a whole number.
void TVV_Form::FormShow()
{
    settings->Edit("Ed_XVV_stopp_temp")->setText(TenthsText(variable.XDHW_STOP_TEMP));
    settings->Edit("Ed_XVV_Tid")->setText(QString::number(variable.XDHW_TIME));
}

// The chart samples on; the labels keep their last texts while the controller is off or not
// configured.
void TVV_Form::UpdateTimerTimer()
{
    // Comes before the configuration check, so the sample counter advances on every tick.
    UpdateChart(samples.Next());
    if (variable.CONFIGURATION != kNotConfigured && variable.HW_SYSTEM_ON) {
        labels->Refresh();
    }
}

void TVV_Form::UpdateChart(uint32_t x)
{
    // Sample 0 opens a new round, so the old curves are cleared before it is added.
    if (x == 0) {
        Chart1->Clear();
    }
    Chart1->AddSample(x);
}

void TVV_Form::Button1Click()
{
    EndPeakWarmKeeping();
}
