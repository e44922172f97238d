// The demo panels' picture, live display and LED, and their keys, knob, wheel and keyboard.
#include "DemoPanelWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>

#include "FrontPanel.h"
#include "PanelWidgets.h"
#include "firmware.h"
#include "hostcore/indicators.h"
#include "hostcore/jpeg_picture.h"

namespace {

constexpr int kTimer1IntervalMs = 100;
constexpr QColor kLedAtStart{0, 255, 0};

// The letter keys and the front-panel keys they stand for.
struct LetterKey {
    int key;
    int tag;
};
constexpr LetterKey kLetterKeys[] = {
    {Qt::Key_Z, 1}, {Qt::Key_X, 2}, {Qt::Key_C, 3}, {Qt::Key_V, 4}, {Qt::Key_B, 5},
};

// Returns no value for any other key, which lets the key handlers pass that key on to QWidget.
std::optional<int> LetterKeyTag(int key)
{
    for (const LetterKey& letter : kLetterKeys) {
        if (letter.key == key) {
            return letter.tag;
        }
    }
    return std::nullopt;
}

QString PicturePath(const DemoPanelLayout& layout)
{
    // The leading colon makes this a path into the Qt resources built into the program, not a file
    // on disk.
    return QStringLiteral(":/demo/%1").arg(QLatin1String(layout.picture));
}

}  // namespace

DemoPanelWindow::DemoPanelWindow(const DemoPanelLayout& layout, const QString& picturePath, FrontPanel& panel,
                                 const LcdScreen& screen, const PanelIndicators& indicators, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      panel(panel),
      indicators(indicators),
      Image1(new QLabel(this)),
      Image8(new LcdView(screen, this)),
      Shape1(new ShapeWidget(ShapeWidget::Shape::Circle, kLedAtStart, this))
{
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFixedSize(layout.client);
    // Lets the window take the keyboard focus by click or Tab, which the letter and arrow keys
    // need.
    setFocusPolicy(Qt::StrongFocus);
    // The picture label is made before the keys and the knob; Qt puts later children on top, so
    // they lie above the picture and get the mouse.
    ShowPicture(layout, picturePath);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setGeometry(layout.display);
    BuildKeys(layout);
    BuildKnob(layout);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(QRect(layout.led, QSize(DEMO_LED_SIZE, DEMO_LED_SIZE)));

    // The timer is only prepared here; showEvent starts it and hideEvent stops it.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setParent(this);
    Timer1.setInterval(kTimer1IntervalMs);
    connect(&Timer1, &BeatTimer::timeout, this, &DemoPanelWindow::Timer1Timer);
}

// A picture that cannot be read is reported in the window, which otherwise works as always.
void DemoPanelWindow::ShowPicture(const DemoPanelLayout& layout, const QString& path)
{
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), layout.pictureSize));
    const JpegPicture picture = LoadJpeg(path);
    if (picture.image.isNull()) {
        // The text is kept as well as shown. Returning below leaves the label without a pixmap,
        // while the constructor goes on to build the keys, the knob and the display.
        pictureError = picture.error;
        qWarning("Demo panel picture: %s", qUtf8Printable(pictureError));
        Image1->setText(pictureError);
        Image1->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        Image1->setWordWrap(true);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture.image));
}

void DemoPanelWindow::BuildKeys(const DemoPanelLayout& layout)
{
    // Image1 is the picture, so the keys count from Image2. Five keys end at Image6; a sixth would
    // take the knob's name, Image7.
    int number = 2;
    for (const DemoKey& key : layout.keys) {
        auto* image = new KnobImage(this);
        image->setObjectName(QStringLiteral("Image%1").arg(number++));
        image->setGeometry(QRect(key.at, QSize(DEMO_KEY_SIZE, DEMO_KEY_SIZE)));
        image->setToolTip(QString::fromUtf8(key.hint));
        image->setCursor(Qt::PointingHandCursor);
        // Copied so that the handlers hold the number itself and do not depend on the loop's
        // reference to the layout.
        const int tag = key.tag;
        connect(image, &KnobImage::MouseDown, this, [this, tag] { this->panel.TastaturButtonDown(tag); });
        connect(image, &KnobImage::MouseUp, this, [this, tag] { this->panel.TastaturButtonUp(tag); });
    }
}

void DemoPanelWindow::BuildKnob(const DemoPanelLayout& layout)
{
    auto* knob = new KnobImage(this);
    knob->setObjectName(QStringLiteral("Image7"));
    knob->setGeometry(layout.knob);
    knob->setCursor(Qt::PointingHandCursor);
    // The knob's mouse signals go straight to the front panel's own handlers, so both windows turn
    // the same knob.
    connect(knob, &KnobImage::MouseDown, &panel, &FrontPanel::RattImageMouseDown);
    connect(knob, &KnobImage::MouseUp, &panel, &FrontPanel::RattImageMouseUp);
    // Without a rectangle for it in the layout the panel gets no separate push button, and no
    // Image9 exists.
    if (!layout.knobButton) {
        return;
    }
    auto* push = new KnobImage(this);
    push->setObjectName(QStringLiteral("Image9"));
    push->setGeometry(*layout.knobButton);
    push->setToolTip(QStringLiteral("OK[Enter]"));
    push->setCursor(Qt::PointingHandCursor);
    // Pressing the knob bypasses the front panel and calls the firmware's keyboard functions
    // directly. The state is changed first and the notification follows, so that whoever is
    // notified finds the new state; the release below keeps the same order.
    connect(push, &KnobImage::MouseDown, this, [] {
        KEYBOARD_PressKnob();
        KEYBOARD_NotifyChange();
    });
    connect(push, &KnobImage::MouseUp, this, [] {
        KEYBOARD_ReleaseKnob();
        KEYBOARD_NotifyChange();
    });
}

void DemoPanelWindow::RepaintDisplay()
{
    Image8->update();
}

void DemoPanelWindow::Timer1Timer()
{
    // Reads the indicators through the reference given to the constructor, so they must live as
    // long as this window.
    Shape1->SetColour(QColor(indicators.SysLed.red, indicators.SysLed.green, indicators.SysLed.blue));
}

// The LED follows the status LED only while it can be seen: a hidden window does not wake the
// program ten times a second.
void DemoPanelWindow::showEvent(QShowEvent* event)
{
    // The title is taken over again at every show, so it replaces the layout's caption and follows
    // a change of the owner's title.
    if (parentWidget()) {
        setWindowTitle(parentWidget()->windowTitle());
    }
    // Called once by hand, because the first tick comes only after 100 ms and the LED would show
    // its old colour until then.
    Timer1Timer();
    Timer1.start();
    QWidget::showEvent(event);
}

void DemoPanelWindow::hideEvent(QHideEvent* event)
{
    Timer1.stop();
    QWidget::hideEvent(event);
}

void DemoPanelWindow::closeEvent(QCloseEvent* event)
{
    // Closing the demo panel brings its owner window back, in case that was hidden meanwhile.
    if (parentWidget()) {
        parentWidget()->show();
    }
    QWidget::closeEvent(event);
}

// The letter keys press and release the front-panel keys; the window system's auto-repeat,
// which sends a release and a press again while a key is held, is ignored, or a held z would
// switch the controller on and off. The arrows turn the knob, a step for every press.
void DemoPanelWindow::keyPressEvent(QKeyEvent* event)
{
    // A repeated letter press is dropped here and not handed to QWidget. Holding z thus gives one
    // TastaturButtonDown(1), and letting it go one TastaturButtonUp(1).
    if (const std::optional<int> tag = LetterKeyTag(event->key())) {
        if (!event->isAutoRepeat()) {
            panel.TastaturButtonDown(*tag);
        }
    } else if (event->key() == Qt::Key_Up) {
        // The arrows stand for mouse buttons on the knob: up for the right one, down for the left
        // one. Auto-repeat is not filtered here, so a held arrow keeps turning.
        panel.RattImageMouseDown(Qt::RightButton);
    } else if (event->key() == Qt::Key_Down) {
        panel.RattImageMouseDown(Qt::LeftButton);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void DemoPanelWindow::keyReleaseEvent(QKeyEvent* event)
{
    const std::optional<int> tag = LetterKeyTag(event->key());
    // A repeated release of a letter key meets neither condition and is swallowed; only keys
    // without a tag go on to QWidget.
    if (tag && !event->isAutoRepeat()) {
        panel.TastaturButtonUp(*tag);
    } else if (!tag) {
        QWidget::keyReleaseEvent(event);
    }
}

// The wheel turns the front panel's knob.
void DemoPanelWindow::wheelEvent(QWheelEvent* event)
{
    // Qt gives the angle in eighths of a degree, usually 120 for one notch, with the sign telling
    // the direction; the value is passed on unscaled.
    panel.TurnWheel(event->angleDelta().y());
    // Accepting the event keeps it from also being offered to the parent widget.
    event->accept();
}

// Adds nothing to the base class but the choice of layout and, derived from the same layout, the
// picture.
TDemoForm::TDemoForm(FrontPanel& panel, const LcdScreen& screen, const PanelIndicators& indicators, QWidget* owner)
    : DemoPanelWindow(HALVORN_DEMO_PANEL, PicturePath(HALVORN_DEMO_PANEL), panel, screen, indicators, owner)
{
}

// Differs from TDemoForm only in its layout constant. Both arguments must name the same layout, or
// the picture would not match the places of the keys.
TMorvaneDemoForm::TMorvaneDemoForm(FrontPanel& panel, const LcdScreen& screen, const PanelIndicators& indicators,
                                   QWidget* owner)
    : DemoPanelWindow(MORVANE_DEMO_PANEL, PicturePath(MORVANE_DEMO_PANEL), panel, screen, indicators, owner)
{
}
