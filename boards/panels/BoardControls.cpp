// Building the board panels' controls and showing registers on them.
#include "BoardControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

#include "BoardCore.h"
#include "ShapeWidget.h"

QColor BoardColour(uint32_t colour)
{
    // The lowest byte is red and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
    // 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString BoardControlName(const char* prefix, int index, const char* suffix)
{
    // Indexes count from 0 and names from 1: "Do", 0 and "_LED" give "Do1_LED". The chained arg
    // calls fill the lowest marker left, so a prefix must not hold a "%" followed by a digit.
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(index + 1).arg(QLatin1String(suffix));
}

QString BoardDecimals(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

QLabel* MakeBoardCaption(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

void FitBoardCaption(QLabel* caption, const QStringList& texts)
{
    // A little room beyond the text, as a label's own margin would leave.
    constexpr int MARGIN = 4;
    int width = 0;
    for (const QString& text : texts) {
        width = std::max(width, caption->fontMetrics().horizontalAdvance(text));
    }
    // The width is measured in the font the caption has now; a font set later is not followed.
    caption->setFixedWidth(width + MARGIN);
}

ShapeWidget* MakeBoardLed(int size, const QString& name, QWidget* parent)
{
    auto* led = new ShapeWidget(ShapeWidget::Shape::Rectangle, BoardColour(BOARD_COLOUR_GREY), parent);
    led->setObjectName(name);
    led->setFixedSize(size, size);
    return led;
}

ShapeWidget* MakeBoardOutputLed(int index, QWidget* parent)
{
    return MakeBoardLed(BOARD_LED_SIZE, BoardControlName("Do", index, "_LED"), parent);
}

QLineEdit* MakeBoardValueBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFixedWidth(BOARD_VALUE_WIDTH);
    return box;
}

QSlider* MakeBoardSlider(const QString& name, int minimum, int maximum, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // A new slider stands at 0 and moves here only if the range leaves 0 out. No caller is
    // connected yet, so callers show the first position themselves.
    slider->setRange(minimum, maximum);
    slider->setFixedWidth(BOARD_SLIDER_WIDTH);
    return slider;
}

QProgressBar* MakeBoardGauge(const QString& name, QWidget* parent, int maximum)
{
    constexpr int WIDTH = 80;
    constexpr int HEIGHT = 12;
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setRange(0, maximum);
    gauge->setTextVisible(false);
    gauge->setFixedSize(WIDTH, HEIGHT);
    gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #00ff00; }"));
    return gauge;
}

QHBoxLayout* MakeBoardGaugeRow(QProgressBar* gauge, QLineEdit* box)
{
    auto* row = new QHBoxLayout;
    row->addWidget(gauge);
    row->addWidget(box);
    row->addStretch();
    return row;
}

QGridLayout* MakeBoardColumn(QWidget* column)
{
    // Handing the column to the grid installs the grid as its layout, and the column then owns it.
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    return grid;
}

void ShowBoardText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) {
        box->setText(text);
    }
}

void BoardNumbers::Show(QLineEdit* box, double value, int decimals)
{
    // Only the value is compared: the same number asked for with other decimals leaves the box as
    // it is. Text written past this class must be followed by Forget, or the box keeps that text
    // until the number changes.
    const auto found = shown.find(box);
    if (found != shown.end() && found->second == value) {
        return;
    }
    ShowBoardText(box, BoardDecimals(value, decimals));
    shown[box] = value;
}

void ShowBoardOutput(ShapeWidget* led, int value)
{
    // Negative values light the lamp too. SetColour repaints only on a change, so calling this at
    // every step costs little.
    led->SetColour(BoardColour(value != 0 ? BOARD_COLOUR_GREEN : BOARD_COLOUR_GREY));
}

void ShowBoardGauge(QProgressBar* gauge, QLineEdit* box, uint16_t value)
{
    // QProgressBar ignores a value outside its range, so without the cap the bar would stay at its
    // last reading. With a maximum of 100, a register of 120 fills the bar while the box shows
    // 120.
    gauge->setValue(std::min<int>(value, gauge->maximum()));
    ShowBoardText(box, QString::number(value));
}
