// The controls the board panels are built from: output lamps, gauges, value boxes, sliders and
// the tight grids that hold them, and how a register shows on them.
#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QWidget;
class ShapeWidget;

constexpr int OUTPUT_LED_SIZE = 12;
constexpr int VALUE_WIDTH = 44;
constexpr int SLIDER_WIDTH = 110;
constexpr int GAUGE_FULL = 100;

// "<prefix><index + 1><suffix>": the name of control number index + 1.
QString Numbered(const char* prefix, int index, const char* suffix = "");
QLabel* CaptionLabel(const char* text, QWidget* parent);

// A read-only box for a value.
QLineEdit* ValueBox(const QString& name, int width, QWidget* parent);
// A column of controls, its rows packed tight.
QGridLayout* ColumnGrid(QWidget* column);
QSlider* MakeSlider(const QString& name, int minimum, int maximum, QWidget* parent);
// A green bar gauge from 0 to `maximum`.
QProgressBar* MakeGauge(const QString& name, int maximum, QWidget* parent);
// A gauge with its value box beside it.
QHBoxLayout* GaugeRow(QProgressBar* gauge, QLineEdit* box);
// A caption label wide enough for the widest of the `texts` it may show; it shows the first.
QLabel* WideCaption(std::initializer_list<const char*> texts, QWidget* parent);

// Output lamp number index + 1 ("Do<n>_LED"), grey.
ShapeWidget* OutputLamp(int index, QWidget* parent);
// An output lamp: green while its register is non-zero, grey otherwise.
void ShowOutput(ShapeWidget* lamp, uint16_t value);
// A gauge and its box: values beyond the gauge fill it; the box shows the value as it is.
void ShowGauge(QProgressBar* gauge, QLineEdit* box, uint16_t value);
// A value in the user's locale with `decimals` decimals, as the sliders' boxes show it.
QString Decimals(double value, int decimals);
