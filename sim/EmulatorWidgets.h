// What the two emulator windows are built of: a window whose update timer runs whether it is
// shown or not, a chart of line series fed one sample at a time, value labels under their
// headings, and edit boxes whose "OK" buttons write a typed number into the controller.
#pragma once

#include <QChartView>
#include <QGroupBox>
#include <QHash>
#include <QPointF>

#include <optional>
#include <span>
#include <vector>

#include "BeatTimer.h"
#include "hostcore/emulator_values.h"

class QLabel;
class QLineEdit;
class QLineSeries;
class QValueAxis;

// A window of its own on top of `owner`, hidden until shown, with its update timer "UpdateTimer"
// (not started).
class EmulatorWindow : public QWidget {
    Q_OBJECT

public:
    EmulatorWindow(const char* name, const char* caption, int intervalMs, QWidget* owner);

    virtual void UpdateTimerTimer() = 0;

protected:
    // Each time the program shows the window (not when the window system restores it).
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* event) override;

    BeatTimer UpdateTimer;
};

class EmulatorChart final : public QChartView {
public:
    struct Axis {
        const char* title;
        double minimum;
        double maximum;
        bool reversed = false;
    };

    // Series with a right axis flag are drawn against `right`, the others against `left`.
    EmulatorChart(const char* name, const char* title, std::span<const EmulatorSeries> series, Axis bottom, Axis left,
                  std::optional<Axis> right = std::nullopt);

    void Clear();
    // One point at x in every series: the series' value now.
    void AddSample(uint32_t x);
    // The first series shows these points, in the order of x as a line is drawn; the bottom
    // axis spans them.
    void ShowPoints(std::vector<QPointF> points);

    QLineSeries* Series(int index) const { return lines.at(static_cast<size_t>(index)); }
    int SeriesCount() const { return static_cast<int>(lines.size()); }

protected:
    // While the chart is hidden its series take their points without telling it, which would
    // lay every line out again for each point; shown, it lays them out once.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QValueAxis* AddAxis(const Axis& axis, Qt::Alignment side);

    std::span<const EmulatorSeries> series;
    std::vector<QLineSeries*> lines;
    QValueAxis* bottomAxis = nullptr;
};

// Value labels, a group box for each heading, in rows of `columns` boxes.
class EmulatorLabels final : public QWidget {
public:
    EmulatorLabels(std::span<const EmulatorLabelGroup> groups, int columns, QWidget* parent = nullptr);

    // The labels show what the controller holds now.
    void Refresh();

private:
    std::vector<std::pair<const EmulatorLabel*, QLabel*>> labels;
};

// A caption, an edit box and its "OK" button for each setting; a refused value is shown in
// red under them, and a value written clears it.
class EmulatorSettings final : public QGroupBox {
public:
    EmulatorSettings(const QString& title, std::span<const EmulatorEdit> edits, QWidget* parent = nullptr);

    QLineEdit* Edit(const char* name) const;
    QLabel* Refusal() const { return refusal; }

private:
    QHash<QString, QLineEdit*> editBoxes;
    QLabel* refusal;
};
