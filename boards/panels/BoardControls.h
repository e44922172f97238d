// The controls every board panel is built from (lamps, captions, value boxes, sliders, gauges
// and the tight columns that hold them) and how a register shows on them.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_map>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QWidget;
class ShapeWidget;

constexpr int BOARD_LED_SIZE = 12;
constexpr int BOARD_VALUE_WIDTH = 44;
constexpr int BOARD_SLIDER_WIDTH = 110;
constexpr int BOARD_GAUGE_FULL = 100;

// A board lamp's colour, given as the boards' tools store colours (0x00BBGGRR).
QColor BoardColour(uint32_t colour);
// "<prefix><index + 1><suffix>": the name of the board's control number index + 1.
QString BoardControlName(const char* prefix, int index, const char* suffix = "");
// A value in the user's locale with `decimals` decimals, as the panels' boxes show it.
QString BoardDecimals(double value, int decimals);

// A caption with its UTF-8 text.
QLabel* MakeBoardCaption(const char* text, QWidget* parent);
// Holds `caption` at the width of the widest of `texts`, so that no text it shows resizes the panel.
void FitBoardCaption(QLabel* caption, const QStringList& texts);
// A board's square lamp of `size` pixels, grey.
ShapeWidget* MakeBoardLed(int size, const QString& name, QWidget* parent);
// Output lamp number index + 1 ("Do<n>_LED").
ShapeWidget* MakeBoardOutputLed(int index, QWidget* parent);
// A read-only box for a value the board shows.
QLineEdit* MakeBoardValueBox(const QString& name, QWidget* parent);
QSlider* MakeBoardSlider(const QString& name, int minimum, int maximum, QWidget* parent);
// A board's gauge of an analogue output, 0..`maximum`, filled green.
QProgressBar* MakeBoardGauge(const QString& name, QWidget* parent, int maximum = BOARD_GAUGE_FULL);
// A gauge with its value box beside it.
QHBoxLayout* MakeBoardGaugeRow(QProgressBar* gauge, QLineEdit* box);
// The grid of one column of a board's controls, rows packed tight.
QGridLayout* MakeBoardColumn(QWidget* column);

// A value box showing `text`; an unchanged text is left alone, as setting it lays it out anew.
void ShowBoardText(QLineEdit* box, const QString& text);

// The numbers a panel's value boxes show, as BoardDecimals writes them. Writing a number in the
// user's locale is slow, and a board's step shows the same numbers over and over: a value a box
// shows already is not written again.
class BoardNumbers {
public:
    void Show(QLineEdit* box, double value, int decimals);
    // Another text was written into the box.
    void Forget(const QLineEdit* box) { shown.erase(box); }

private:
    std::unordered_map<const QLineEdit*, double> shown;
};
// An output lamp: green while its register is non-zero, grey otherwise.
void ShowBoardOutput(ShapeWidget* led, int value);
// A gauge and its box: values beyond the gauge fill it; the box shows the register as it is.
void ShowBoardGauge(QProgressBar* gauge, QLineEdit* box, uint16_t value);
