// The heating-curve emulator window: the heating curve against the outdoor temperature, a time
// chart of the switching differential over simulated seconds, the regulation's values, and
// controls that move the curve and type in temperatures and regulator settings. Its timer
// runs whether shown or not: hidden, it draws nothing but still lets the compressor's actual
// speed follow its set speed.
#pragma once

#include <cstdint>

#include "EmulatorWidgets.h"
#include "hostcore/heating_curve_emulator.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;

class TRADForm final : public EmulatorWindow {
    Q_OBJECT

public:
    explicit TRADForm(QWidget* owner);

    // Simulated seconds counted by the main window's tick timer.
    void AddSeconds(uint32_t seconds) { timeChart.Seconds += seconds; }
    uint32_t Seconds() const { return timeChart.Seconds; }

    void UpdateTimerTimer() override;
    void Bar_Left_YChange(int position);
    void Bar_Right_YChange(int position);
    void PunktBarChange(int position);
    void PunkterClick();
    void RumBlockering_ONClick();
    void RumBlockering_OFFClick();

protected:
    void FormShow() override;

private:
    void UpdateView();
    void UpdateTimeChart();
    void UpdateCurveChart();
    QWidget* BuildCurveControls();

    HeatingTimeChartClock timeChart;
    bool CurveChartToggle = false;
    EmulatorChart* Chart1;
    EmulatorChart* RAD_KoppDiff;
    EmulatorLabels* labels;
    EmulatorSettings* settings;
    QSlider* Bar_Left_Y = nullptr;
    QSlider* Bar_Right_Y = nullptr;
    QListWidget* Punkter = nullptr;
    QSlider* PunktBar = nullptr;
    QLabel* Label_Punkt = nullptr;
    QCheckBox* KompvarvEmulation;
};
