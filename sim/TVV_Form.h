// The hot-water emulator window: a chart of the tank temperature against unit E21's start and
// stop temperatures and the demand, the requests and limits of the four units, the extra hot
// water and the peak program; the boost's stop temperature and time can be typed in and the
// peak program's warm-keeping cut short. Once the main window starts its timer it samples
// every second, shown or not.
#pragma once

#include "EmulatorWidgets.h"
#include "hostcore/hot_water_emulator.h"

class TVV_Form final : public EmulatorWindow {
    Q_OBJECT

public:
    explicit TVV_Form(QWidget* owner);

    void StartUpdateTimer() { UpdateTimer.start(); }

    void UpdateTimerTimer() override;
    void Button1Click();

protected:
    void FormShow() override;

private:
    void UpdateChart(uint32_t x);

    HotWaterSampleCounter samples;
    EmulatorChart* Chart1;
    EmulatorLabels* labels;
    EmulatorSettings* settings;
};
