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
#include "BoardPanel.h"
#include "ShapeWidget.h"

namespace {

constexpr int GAUGE_WIDTH = 80;
constexpr int GAUGE_HEIGHT = 12;

}  // namespace

QString Numbered(const char* prefix, int index, const char* suffix)
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(index + 1).arg(QLatin1String(suffix));
}

QLabel* CaptionLabel(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

QLineEdit* ValueBox(const QString& name, int width, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFixedWidth(width);
    return box;
}

QGridLayout* ColumnGrid(QWidget* column)
{
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    return grid;
}

QSlider* MakeSlider(const QString& name, int minimum, int maximum, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setFixedWidth(SLIDER_WIDTH);
    return slider;
}

QProgressBar* MakeGauge(const QString& name, int maximum, QWidget* parent)
{
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setRange(0, maximum);
    gauge->setTextVisible(false);
    gauge->setFixedSize(GAUGE_WIDTH, GAUGE_HEIGHT);
    gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #00ff00; }"));
    return gauge;
}

QHBoxLayout* GaugeRow(QProgressBar* gauge, QLineEdit* box)
{
    auto* row = new QHBoxLayout;
    row->addWidget(gauge);
    row->addWidget(box);
    row->addStretch();
    return row;
}

QLabel* WideCaption(std::initializer_list<const char*> texts, QWidget* parent)
{
    auto* caption = CaptionLabel(*texts.begin(), parent);
    int width = 0;
    for (const char* text : texts) {
        width = std::max(width, caption->fontMetrics().horizontalAdvance(QString::fromUtf8(text)));
    }
    caption->setMinimumWidth(width);
    return caption;
}

ShapeWidget* OutputLamp(int index, QWidget* parent)
{
    return MakeBoardLed(OUTPUT_LED_SIZE, Numbered("Do", index, "_LED"), parent);
}

void ShowOutput(ShapeWidget* lamp, uint16_t value)
{
    lamp->SetColour(BoardColour(value != 0 ? BOARD_COLOUR_GREEN : BOARD_COLOUR_GREY));
}

void ShowGauge(QProgressBar* gauge, QLineEdit* box, uint16_t value)
{
    gauge->setValue(std::min<int>(value, gauge->maximum()));
    box->setText(QString::number(value));
}

QString Decimals(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}
