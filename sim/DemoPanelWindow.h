// The front-panel demo windows: a picture of the controller as it hangs on the wall, with the
// live display and status LED on it and its keys and knob clickable. They hold no controller
// logic: keys, knob, wheel and keyboard go to the main window's front panel, so a demo panel
// acts exactly like the main one. A picture that cannot be read leaves the window empty but
// working, with the reason shown.
#pragma once

#include <QWidget>

#include "BeatTimer.h"
#include "hostcore/demo_panels.h"

class FrontPanel;
class LcdScreen;
class LcdView;
class PanelIndicators;
class QLabel;
class ShapeWidget;

class DemoPanelWindow : public QWidget {
    Q_OBJECT

public:
    // `owner` is the main window, whose caption the window takes and which it shows on close;
    // the picture is read from `picturePath`.
    DemoPanelWindow(const DemoPanelLayout& layout, const QString& picturePath, FrontPanel& panel,
                    const LcdScreen& screen, const PanelIndicators& indicators, QWidget* owner);

    void RepaintDisplay();
    void Timer1Timer();
    // Why the picture could not be shown; empty when it is.
    QString PictureError() const { return pictureError; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ShowPicture(const DemoPanelLayout& layout, const QString& path);
    void BuildKeys(const DemoPanelLayout& layout);
    void BuildKnob(const DemoPanelLayout& layout);

    FrontPanel& panel;
    const PanelIndicators& indicators;
    QLabel* Image1;
    LcdView* Image8;
    ShapeWidget* Shape1;
    BeatTimer Timer1;
    QString pictureError;
};

// The first branded panel.
class TDemoForm final : public DemoPanelWindow {
    Q_OBJECT

public:
    TDemoForm(FrontPanel& panel, const LcdScreen& screen, const PanelIndicators& indicators, QWidget* owner);
};

// The second branded panel, with the knob's push button.
class TMorvaneDemoForm final : public DemoPanelWindow {
    Q_OBJECT

public:
    TMorvaneDemoForm(FrontPanel& panel, const LcdScreen& screen, const PanelIndicators& indicators, QWidget* owner);
};
