// The main window's life cycle, timers, menu and mouse wheel.
#include "TMainFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWheelEvent>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "CheckLog.h"
#include "CheckRunImages.h"
#include "DemoPanelWindow.h"
#include "FirmwarePowerCycle.h"
#include "FrontPanel.h"
#include "TCommunication_Form.h"
#include "TDrifttiderForm.h"
#include "TMixForm.h"
#include "TOptionalFrm.h"
#include "TRADForm.h"
#include "TTestForm.h"
#include "TVV_Form.h"
#include "WindowPlacement.h"
#include "core/sysvar/variable_access.h"
#include "firmware.h"
#include "hostcore/time_factor.h"

namespace {

constexpr int kUpdateIntervalMs = 250;
// The heating-curve window's seconds start at a random part of ten seconds.
constexpr uint32_t kCurveMillisRange = 10000;

// A notice that the user reads while working on: it opens beside the main window, not over its
// panels, and goes on working, as the main window does.
class Notice final : public QMessageBox {
public:
    explicit Notice(QWidget* owner)
        : QMessageBox(QMessageBox::Information, QStringLiteral("Orvo 100"), QString(), QMessageBox::Ok, owner)
    {
        setObjectName(QStringLiteral("SettingsNotice"));
        setModal(false);
    }

protected:
    // The message box takes its size as it is shown, and would open over the main window.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) {
            PlaceBeside(*this, *parentWidget());
        }
    }
};

}  // namespace

TMainFrm::TMainFrm(TickClock& clock, QWidget* parent)
    : QMainWindow(parent),
      MixForm(new TMixForm(this)),
      DrifttiderForm(new TDrifttiderForm(this)),
      Communication_Form(new TCommunication_Form(this)),
      OptionalFrm(new TOptionalFrm(this)),
      RADForm(new TRADForm(this)),
      VV_Form(new TVV_Form(this)),
      host(FrontPanel::DISPLAY_BOX.width()),
      pump([] { SYSTEM_MainLoopPass(); }),
      tickPump(clock, [] { RTI_Dispatch(); }),
      curveSeconds(QRandomGenerator::global()->bounded(kCurveMillisRange))
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Orvo 100 Wux simulator"));

    canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("Canvas"));
    panel = new FrontPanel(host.LCDBitmap, canvas);
    DemoForm = new TDemoForm(*panel, host.LCDBitmap, host.Indicators, this);
    MorvaneDemoForm = new TMorvaneDemoForm(*panel, host.LCDBitmap, host.Indicators, this);
    // The auxiliary windows open whole on their screens and come back where they were closed.
    const std::initializer_list<QWidget*> laidOut = {MixForm, DrifttiderForm, Communication_Form, RADForm, VV_Form};
    for (QWidget* window : laidOut) {
        FitLaidOutWindow(*window);
    }
    const std::initializer_list<QWidget*> sizedByOwner = {OptionalFrm, DemoForm, MorvaneDemoForm};
    for (QWidget* window : sizedByOwner) {
        KeepWindowPlace(*window);
    }
    canvas->setFixedSize(panel->size());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(canvas);
    setCentralWidget(scroll);
    BuildMenu();
    resize(255, 458);
    setMinimumHeight(344);
    // The layout gives the window its size limits now, before the window system's window is
    // made, which would otherwise be told them as it is shown.
    layout()->activate();

    // The tick timer is the beat that the program's other timers ride.
    static_assert(RTI_TIMER_INTERVAL_MS == BeatTimer::BEAT_MS);
    RTI_Timer.setObjectName(QStringLiteral("RTI_Timer"));
    RTI_Timer.setInterval(RTI_TIMER_INTERVAL_MS);
    connect(&RTI_Timer, &BeatTimer::timeout, this, &TMainFrm::RTI_TimerTimer);
    UpdateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    UpdateTimer.setInterval(kUpdateIntervalMs);
    connect(&UpdateTimer, &BeatTimer::timeout, this, &TMainFrm::UpdateTimerTimer);
    RTI_Timer.start();
    UpdateTimer.start();

    // The wheel turns the knob wherever the pointer is over the front panel.
    qApp->installEventFilter(this);
    // Closing with Alt+F4 writes the images back, as closing the window does; on a desktop
    // the window manager usually takes the key for that itself.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this, &QWidget::close);
}

void TMainFrm::SetCheckWindow(TTestForm* window)
{
    checkWindow = window;
    FitLaidOutWindow(*window);
    connect(window, &TTestForm::RunStarting, this, [this] { pump.Suspend(); });
    connect(window, &TTestForm::RunFinished, this, [this] { pump.Resume(); });
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown) {
        shown = true;
        FormShow();
    }
}

void TMainFrm::FormShow()
{
    RTI_tick_period = static_cast<uint32_t>(RTI_Timer.interval() / 2);
    setWindowTitle(QStringLiteral("Orvo 100 - Wux V%1.%2.%3")
                       .arg(VARIABLE_GetDefault(ID_PROGRAM_GENERATION))
                       .arg(VARIABLE_GetDefault(ID_PROGRAM_VERSION))
                       .arg(VARIABLE_GetDefault(ID_PROGRAM_REVISION)));
    CentreOnWorkArea(*this);

    ApplyStartSettings();
    FirmwarePowerCycle();
    if (QFileInfo::exists(QStringLiteral("RunTests"))) {
        RunStartUpChecks();
    }
    BuildLanguageMenu();
    ReloadStandardConfClick();
    variable.HW_SYSTEM_ON = 1;
    panel->ShowPower();
    VV_Form->StartUpdateTimer();
    pump.Start();
    emit StartedUp();
}

// The checks write the images as they please: they work on images of their own. The checks
// may also leave the controller powered, so it is switched off before the user's images come
// back, and switching it on loads them.
void TMainFrm::RunStartUpChecks()
{
    {
        const CheckRunImages images(StartingImages::AsLoaded);
        if (checkWindow) {
            checkWindow->show();
            checkWindow->FormActivate();
        }
        if (SYSTEM_powered != 0) {
            variable.HW_SYSTEM_ON = 0;
            SYSTEM_MainLoopPass();
        }
    }
    ApplyStartSettings();
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (running) {
        FormClose();
    }
    event->accept();
    emit Closed();
}

// The images are written as the program ends, when no window is left to show what the write
// reports (a failure and its cause): that goes to the standard error as well, with every image
// left unsaved, whether told before or not.
void TMainFrm::FormClose()
{
    StopRunning();
    const int shown = TestForm->MessageCount;
    EXTEEPROM_Close();
    for (const std::string& line : TestForm->MessageLinesAfter(shown)) {
        std::fprintf(stderr, "orvo-sim: %s\n", line.c_str());
    }
    for (const UnsavedImage& image : EXTEEPROM_Unsaved()) {
        std::fprintf(stderr, "orvo-sim: %s\n", image.text.c_str());
        imagesLost = imagesLost || image.failure;
    }
}

void TMainFrm::Exit1Click()
{
    StopRunning();
    emit ExitRequested();
}

void TMainFrm::StopRunning()
{
    running = false;
    pump.Stop();
    RTI_Timer.stop();
    UpdateTimer.stop();
}

void TMainFrm::RTI_TimerTimer()
{
    ApplyBrandMenu();
    RADForm->AddSeconds(curveSeconds.Count(RTI_Timer.interval(), panel->TimeFactor()));
    tickPump.OnTimer();
    if (host.LCDBitmap.TakeChanged()) {
        panel->RepaintDisplay();
        DemoForm->RepaintDisplay();
        MorvaneDemoForm->RepaintDisplay();
    }
    if (host.Indicators.TakeChanged()) {
        panel->ShowIndicators(host.Indicators);
    }
}

void TMainFrm::UpdateTimerTimer()
{
    panel->ShowAccessLevel();
    panel->ShowPower();
    host.Indicators.Update();
    TellSettingsReplaced();
}

void TMainFrm::TellSettingsReplaced()
{
    if (const std::optional<SettingsReplacement> replacement = host.TakeSettingsReplacement()) {
        Tell(SettingsReplacementNotice(*replacement));
    }
}

// What the notice says while it is open stays there: a new message goes below it.
void TMainFrm::Tell(const QString& message)
{
    auto* notice = findChild<QMessageBox*>(QStringLiteral("SettingsNotice"), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new Notice(this);
    }
    notice->setText(notice->isVisible() ? notice->text() + QStringLiteral("\n\n") + message : message);
    notice->show();
    notice->raise();
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && FormMouseWheel(static_cast<QWheelEvent*>(event))) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Over the front panel, its edges included, the wheel turns the knob; elsewhere it does what it
// always does.
bool TMainFrm::FormMouseWheel(QWheelEvent* event)
{
    const QPoint at = panel->parentWidget()->mapFromGlobal(event->globalPosition().toPoint());
    const QRect box = panel->geometry();
    const bool inside = at.x() >= box.x() && at.x() <= box.x() + box.width() && at.y() >= box.y() &&
                        at.y() <= box.y() + box.height();
    if (!inside) {
        return false;
    }
    panel->TurnWheel(event->angleDelta().y());
    event->accept();
    return true;
}
